/*
 * Wraps text greedily: it is cut into pieces that must stay whole, and each piece joins the
 * current line until the measured width would be exceeded. Line breaks in the text are kept.
 */
#include "ui/guide/TextWrap.h"

#include <vector>

#include "engine/ui/TextMeasurer.h"

namespace {

bool continuationByte(unsigned char c) {
    // UTF-8 continuation bytes start with the bits 10, so 0xB8 is one and 0xE4 is not.
    return (c & 0xC0) == 0x80;
}

/// Pieces that may not be split: a word with its following spaces, a single wide character, or a
/// line break.
std::vector<std::string> pieces(const std::string& text) {
    std::vector<std::string> out;
    std::string word;
    auto flush = [&] {
        if (!word.empty()) out.push_back(std::move(word));
        // A moved-from string has no guaranteed content, so it is emptied explicitly.
        word.clear();
    };
    for (std::size_t i = 0; i < text.size();) {
        std::size_t len = 1;
        while (i + len < text.size() && continuationByte(static_cast<unsigned char>(text[i + len]))) ++len;
        const std::string ch = text.substr(i, len);
        i += len;
        if (ch == "\n") {
            flush();
            out.push_back(ch);
        } else if (len >= 3) {  // CJK and other wide characters break anywhere
            flush();
            out.push_back(ch);
        } else if (ch == " ") {
            word += ch;
            flush();
        } else {
            word += ch;
        }
    }
    flush();
    return out;
}

std::string trimmedRight(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

}  // namespace

std::string wrapText(const std::string& text, float fontSize, float width) {
    const engine::TextMeasurer& measurer = engine::TextMeasurer::active();
    std::string out, line;
    for (const std::string& piece : pieces(text)) {
        if (piece == "\n") {
            out += trimmedRight(line) + "\n";
            line.clear();
            continue;
        }
        const std::string candidate = line + piece;
        // Trailing spaces don't count towards the width. At one unit per character and width 10,
        // "hello world" measures 11 and breaks before "world". A piece too wide by itself still
        // gets a line, uncut.
        if (!line.empty() && measurer.measure(trimmedRight(candidate), fontSize).x > width) {
            out += trimmedRight(line) + "\n";
            line = piece;
        } else {
            line = candidate;
        }
    }
    return out + trimmedRight(line);
}
