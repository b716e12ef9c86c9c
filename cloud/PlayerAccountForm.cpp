/*
 * Edits and checks the name and password as UTF-8 text. Typed events go through apply, which
 * changes the focused field and returns true only for Enter in the password field with a pair that
 * check accepts. Lengths and deletions go by code points, found by skipping continuation bytes, so
 * limits, backspace and the masked text agree on what one character is.
 */
#include "cloud/PlayerAccountForm.h"

namespace {
bool nameCharacter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '.' || c == '-';
}
}  // namespace

// Counts the bytes that are not of the form 10xxxxxx, as each code point has one such lead byte:
// "é" is C3 A9 and counts as 1.
std::size_t PlayerAccountForm::length(std::string_view text) {
    std::size_t n = 0;
    for (char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
    return n;
}

// Pops continuation bytes until a lead byte has gone too: for "aé" it removes A9, then C3, and
// stops with "a" left.
void PlayerAccountForm::dropLast(std::string& text) {
    while (!text.empty()) {
        const auto byte = static_cast<unsigned char>(text.back());
        text.pop_back();
        if ((byte & 0xC0) != 0x80) break;
    }
}

bool PlayerAccountForm::apply(const engine::TextInput::Event& event) {
    using Kind = engine::TextInput::Event::Kind;
    std::string& target = focus == Field::Name ? name : password;
    switch (event.kind) {
        case Kind::Text: {
            const std::size_t limit = focus == Field::Name ? kNameMax : kPasswordMax;
            // Whole characters only, and never past the field's limit.
            std::string_view rest = event.text;
            while (!rest.empty() && length(target) < limit) {
                // The first byte is taken whatever it is, so the loop always advances; the
                // continuation bytes after it join the same character. With 30 characters in the
                // name, typing "abcd" adds "ab" and drops the rest at 32.
                std::size_t n = 1;
                while (n < rest.size() && (static_cast<unsigned char>(rest[n]) & 0xC0) == 0x80) ++n;
                target.append(rest.substr(0, n));
                rest.remove_prefix(n);
            }
            return false;
        }
        case Kind::Backspace:
            dropLast(target);
            return false;
        case Kind::Tab:
            focus = focus == Field::Name ? Field::Password : Field::Name;
            return false;
        case Kind::Enter:
            // Enter in the name field only moves on, so sending takes an Enter in the password
            // field.
            if (focus == Field::Name) {
                focus = Field::Password;
                return false;
            }
            return problem().empty();
        case Kind::Escape:
            return false;
    }
    return false;
}

// The length is tested first, in code points, then the name byte by byte. Three "é" pass the
// length test but fail as NameCharacters, since no byte of a multi-byte character is in the
// allowed set. The password's upper limit is kept by apply while typing and is not tested here.
PlayerAccountForm::Problem PlayerAccountForm::check() const {
    if (length(name) < kNameMin || length(name) > kNameMax) return Problem::NameLength;
    for (char c : name)
        if (!nameCharacter(c)) return Problem::NameCharacters;
    if (length(password) < kPasswordMin) return Problem::PasswordLength;
    return Problem::None;
}

std::string PlayerAccountForm::problem() const {
    switch (check()) {
        case Problem::NameLength:
            return "The name needs " + std::to_string(kNameMin) + " to " + std::to_string(kNameMax) +
                   " characters.";
        case Problem::NameCharacters:
            return "The name may hold letters, digits, \".\", \"_\" and \"-\" only.";
        case Problem::PasswordLength:
            return "The password needs at least " + std::to_string(kPasswordMin) + " characters.";
        case Problem::None:
            break;
    }
    return "";
}

std::string PlayerAccountForm::maskedPassword() const {
    std::string dots;
    for (std::size_t i = 0; i < length(password); ++i) dots += "\u2022";
    return dots;
}
