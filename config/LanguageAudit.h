#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/ConfigTypes.h"

/// Tells whether a text on screen belongs to the current language: a check for scripts and tests
/// after a language switch. A shown text is accepted when some text of the current record yields it
/// (its "{0}" placeholders standing for anything); it is refused when it is a key shown raw, when
/// only a text of the other record yields it, or when it carries the other language's script
/// (Chinese characters among English texts, a Latin word among Chinese ones).
class LanguageAudit {
  public:
    /// `chinese` says which script the current record is written in.
    LanguageAudit(const Config::Language& current, const Config::Language& other, bool chinese);

    /// Why `shown` does not belong to the current language, or nothing when it does.
    std::optional<std::string> problem(std::string_view shown) const;

  private:
    /// A record text cut at its placeholders: the literal pieces in order.
    struct Pattern {
        std::vector<std::string> pieces;
        bool open = false;     // begins with a placeholder
        bool openEnd = false;  // ends with a placeholder
        bool matches(std::string_view text) const;
    };
    static Pattern patternOf(std::string_view text);
    bool yieldedBy(const std::vector<Pattern>& patterns, std::string_view text) const;

    std::vector<Pattern> current_, otherOnly_;
    std::vector<std::string> keys_;
    bool chinese_;
};
