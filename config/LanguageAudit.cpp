/*
 * Judges whether a text shown on screen belongs to the current language. The constructor turns the
 * texts of both languages into patterns, literal pieces with gaps where placeholders stood, and
 * problem() compares a shown text with them. Texts that no pattern explains are then judged by
 * their script alone.
 */
#include "config/LanguageAudit.h"

#include <algorithm>
#include <cctype>

#include "config/Language.h"

namespace {

/// Whether a UTF-8 text holds a character of the CJK ideographs or their punctuation.
bool hasChinese(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        // The lead byte gives the length of the UTF-8 sequence; a sequence cut off by the end of
        // the text stops the scan.
        std::size_t length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
        if (i + length > text.size()) break;
        char32_t cp = 0;
        // The ranges tested below all lie in three-byte sequences, so other lengths keep cp at 0
        // and match none. E4 B8 AD decodes to 0x4E2D, an ideograph.
        if (length == 3)
            cp = static_cast<char32_t>(((c & 0x0F) << 12) |
                                       ((static_cast<unsigned char>(text[i + 1]) & 0x3F) << 6) |
                                       (static_cast<unsigned char>(text[i + 2]) & 0x3F));
        if ((cp >= 0x4E00 && cp <= 0x9FFF) || (cp >= 0x3000 && cp <= 0x303F) ||
            (cp >= 0xFF00 && cp <= 0xFFEF))
            return true;
        i += length;
    }
    return false;
}

/// The first run of three or more Latin letters, or empty.
std::string latinWord(std::string_view text) {
    std::size_t start = 0, run = 0;
    // Runs one step past the end so that a word closing the text is also noticed: in "Lv 2 Gold"
    // the run "Lv" is too short and "Gold" is returned at the extra step.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        const bool letter = i < text.size() && std::isalpha(static_cast<unsigned char>(text[i]));
        if (letter) {
            if (run++ == 0) start = i;
            continue;
        }
        if (run >= 3) return std::string(text.substr(start, run));
        run = 0;
    }
    return {};
}

/// Literal characters of a pattern that are not spaces: a text made only of placeholders and
/// spaces says nothing about its language.
std::size_t literalCount(const std::vector<std::string>& pieces) {
    // Counts bytes, so a single Chinese character adds 3.
    std::size_t n = 0;
    for (const std::string& piece : pieces)
        n += static_cast<std::size_t>(
            std::count_if(piece.begin(), piece.end(), [](char c) { return c != ' '; }));
    return n;
}

/// Whether the literal pieces of a pattern show a language at all: a Chinese character or a run
/// of two Latin letters. "x2" (a count mark the game also prints by itself) or "+{0}" do not.
bool showsALanguage(const std::vector<std::string>& pieces) {
    for (const std::string& piece : pieces) {
        if (hasChinese(piece)) return true;
        // Both letters must be in the same piece: "a{0}b" shows no language.
        for (std::size_t i = 0; i + 1 < piece.size(); ++i)
            if (std::isalpha(static_cast<unsigned char>(piece[i])) &&
                std::isalpha(static_cast<unsigned char>(piece[i + 1])))
                return true;
    }
    return false;
}

}  // namespace

// "Lv.{0} of {1}" becomes the pieces "Lv." and " of " with open false and openEnd true. Braces
// that hold anything but digits stay literal, and neighbouring placeholders add no empty piece
// between them.
LanguageAudit::Pattern LanguageAudit::patternOf(std::string_view text) {
    Pattern p;
    std::string piece;
    bool lastWasPlaceholder = false;
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] == '{') {
            const std::size_t close = text.find('}', i);
            const bool digits = close != std::string_view::npos && close > i + 1 &&
                                std::all_of(text.begin() + static_cast<std::ptrdiff_t>(i + 1),
                                            text.begin() + static_cast<std::ptrdiff_t>(close), [](char c) {
                                                return std::isdigit(static_cast<unsigned char>(c));
                                            });
            if (digits) {
                if (p.pieces.empty() && piece.empty()) p.open = true;
                if (!piece.empty()) p.pieces.push_back(std::move(piece));
                piece.clear();
                i = close + 1;
                lastWasPlaceholder = true;
                continue;
            }
        }
        piece += text[i++];
        lastWasPlaceholder = false;
    }
    if (!piece.empty()) p.pieces.push_back(std::move(piece));
    p.openEnd = lastWasPlaceholder;
    return p;
}

bool LanguageAudit::Pattern::matches(std::string_view text) const {
    // A pattern made from an empty text has open false and so matches nothing.
    if (pieces.empty()) return open;  // only placeholders: anything
    const std::size_t n = pieces.size();
    std::size_t i = 0, at = 0;
    if (!open) {
        // Without a leading placeholder the first piece must stand at the very start. A text
        // shorter than the piece simply compares unequal.
        if (text.compare(0, pieces[0].size(), pieces[0]) != 0) return false;
        at = pieces[0].size();
        i = 1;
    }
    std::size_t middleEnd = n, limit = text.size();
    if (!openEnd) {
        if (i == n) return at == text.size();  // one piece, fixed at both ends
        const std::string& last = pieces[n - 1];
        if (text.size() < last.size() || text.compare(text.size() - last.size(), last.size(), last) != 0)
            return false;
        limit = text.size() - last.size();
        // The fixed start and end may not share characters: "ab{0}ba" does not match "aba", where
        // the start ends at 2 and the end begins at 1.
        if (limit < at) return false;
        middleEnd = n - 1;
    }
    for (; i < middleEnd; ++i) {
        // Taking the earliest place leaves the most room for the later pieces, so no other place
        // needs trying. For "Lv.{0} of {1}" and "Lv.3 of 9", " of " is found at 4, after "Lv."
        // ended at 3.
        const std::size_t found = text.find(pieces[i], at);
        if (found == std::string_view::npos || found + pieces[i].size() > limit) return false;
        at = found + pieces[i].size();
    }
    return true;
}

LanguageAudit::LanguageAudit(const Config::Language& current, const Config::Language& other, bool chinese)
    : chinese_(chinese) {
    for (const Config::Language::Field& field : Config::Language::fields()) {
        keys_.emplace_back(field.first);
        const std::string& mine = current.*(field.second);
        const std::string& theirs = other.*(field.second);
        if (!mine.empty()) current_.push_back(patternOf(mine));
        // A text that is the same in both languages cannot show that the wrong one is in use.
        if (theirs.empty() || theirs == mine) continue;
        Pattern p = patternOf(theirs);
        // Keeps out patterns that would blame neutral texts: "x{0}" has one literal byte, and
        // "+{0}/{1}" has two but no letters.
        if (literalCount(p.pieces) >= 2 && showsALanguage(p.pieces)) otherOnly_.push_back(std::move(p));
    }
}

bool LanguageAudit::yieldedBy(const std::vector<Pattern>& patterns, std::string_view text) const {
    return std::any_of(patterns.begin(), patterns.end(),
                       [text](const Pattern& p) { return p.matches(text); });
}

std::optional<std::string> LanguageAudit::problem(std::string_view shown) const {
    // A key is accepted when the current language can print the same words, as when the text named
    // "Shop" is itself "Shop".
    if (std::find(keys_.begin(), keys_.end(), shown) != keys_.end() && !yieldedBy(current_, shown))
        return "a text key shown as it is";
    // Comes before the other language's patterns because a shown text may fit both, and the
    // current language then wins.
    if (yieldedBy(current_, shown)) return std::nullopt;
    if (yieldedBy(otherOnly_, shown)) return "a text of the other language";
    if (!chinese_ && hasChinese(shown)) return "Chinese characters among English texts";
    if (chinese_) {
        // Runs of one or two letters, such as "Lv", pass among Chinese texts; three or more are
        // reported.
        const std::string word = latinWord(shown);
        if (!word.empty()) return "the Latin word '" + word + "' among Chinese texts";
    }
    return std::nullopt;
}
