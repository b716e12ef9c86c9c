/*
 * Turns the text of an automation script into a list of steps; nothing is executed here. `parse`
 * goes line by line and gives each one to `parseLine`, which picks the step kind by the first word
 * and checks the arguments that follow. The helpers report a problem as a text, with an empty text
 * meaning success, and `parse` puts the script name and line number in front of it. The first bad
 * line ends the parse and no partial script is returned.
 */
#include "app/automation/AutomationScript.h"

#include "app/NumberText.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace {

std::string trim(const std::string& s) {
    // The carriage return is in the set so that scripts with Windows line ends parse the same.
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    const auto last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

std::string unquote(std::string s) {
    // Takes off one outer pair and knows no escapes; the size check leaves a lone quote as it is.
    if (s.size() >= 2 && s.front() == '"' && s.back() == '"') return s.substr(1, s.size() - 2);
    return s;
}

/// Splits off the first word; `rest` keeps everything after it, trimmed.
std::string firstWord(const std::string& text, std::string& rest) {
    // Expects text without leading blanks, since one would make the first word empty. Callers pass
    // a trimmed line or an already trimmed rest.
    const auto space = text.find_first_of(" \t");
    if (space == std::string::npos) {
        rest.clear();
        return text;
    }
    rest = trim(text.substr(space + 1));
    return text.substr(0, space);
}

/// "+1d", "-3h", "+90m", "+30s": a signed whole amount and its unit, in milliseconds.
std::optional<std::int64_t> parseClockShift(const std::string& text) {
    // The shortest valid form is three characters: sign, one digit, unit.
    if (text.size() < 3 || (text.front() != '+' && text.front() != '-')) return std::nullopt;
    const char unit = text.back();
    const std::int64_t unitMs = unit == 'd'   ? 86'400'000
                                : unit == 'h' ? 3'600'000
                                : unit == 'm' ? 60'000
                                : unit == 's' ? 1'000
                                              : 0;
    if (unitMs == 0) return std::nullopt;
    const std::string digits = text.substr(1, text.size() - 2);
    // Six digits at most keep both the conversion and the product in range: 999999d is
    // 86,399,913,600,000 ms. For "-3h" the digits are "3", which makes 10,800,000 and is negated
    // below.
    if (digits.empty() || digits.size() > 6 || digits.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    const std::int64_t ms = std::stoll(digits) * unitMs;
    return text.front() == '-' ? -ms : ms;
}

/// "play SECONDS [tapping PATH...] [until PATH]".
std::string parsePlay(const std::string& args, ScriptStep& step) {
    step.kind = ScriptStep::Kind::Play;
    std::istringstream words(args);
    std::string word;
    words >> word;
    // With no arguments `word` stays empty, which is refused as a number too.
    const auto seconds = parseFiniteNumber(word);
    if (!seconds || *seconds < 0) return "play needs a number of seconds, got '" + word + "'";
    step.seconds = *seconds;
    // Remembers which keyword the next words belong to. "play 30 tapping A B until C" gives 30
    // seconds, the tap paths A and B, and C as the end. The keywords are tested first, so a node
    // called just "tapping" or "until" cannot be named here.
    enum { None, Tapping, Until } reading = None;
    while (words >> word) {
        if (word == "tapping") {
            reading = Tapping;
        } else if (word == "until") {
            if (!step.until.empty()) return "play takes one 'until'";
            reading = Until;
        } else if (reading == Tapping) {
            step.tapping.push_back(word);
        } else if (reading == Until && step.until.empty()) {
            step.until = word;
        } else {
            return "play SECONDS [tapping NODE_PATH...] [until NODE_PATH], not '" + word + "'";
        }
    }
    if (reading == Tapping && step.tapping.empty()) return "play tapping needs a node path";
    if (reading == Until && step.until.empty()) return "play until needs a node path";
    return {};
}

/// Parses one non-empty line into `step`; returns an empty text or what is wrong.
std::string parseLine(const std::string& line, ScriptStep& step) {
    std::string rest;
    const std::string verb = firstWord(line, rest);
    // Shared by the steps that take exactly one path. Blanks separate words, so a path containing
    // one is refused.
    auto needsPath = [&](ScriptStep::Kind kind) -> std::string {
        if (rest.empty() || rest.find_first_of(" \t") != std::string::npos)
            return verb + " needs one node path";
        step.kind = kind;
        step.path = rest;
        return {};
    };
    if (verb == "wait") {
        step.kind = ScriptStep::Kind::Wait;
        const auto seconds = parseFiniteNumber(rest);
        if (!seconds || *seconds < 0) return "wait needs a number of seconds, got '" + rest + "'";
        step.seconds = *seconds;
        return {};
    }
    if (verb == "play") return parsePlay(rest, step);
    if (verb == "tap") return needsPath(ScriptStep::Kind::Tap);
    if (verb == "drag") {
        std::istringstream words(rest);
        std::string dx, dy, extra;
        words >> step.path >> dx >> dy >> extra;
        const auto x = parseFiniteNumber(dx), y = parseFiniteNumber(dy);
        // Missing words leave `dx` or `dy` empty and fail as numbers, while `extra` catches a
        // fourth word.
        if (step.path.empty() || !x || !y || !extra.empty()) return "drag needs NODE_PATH DX DY";
        step.kind = ScriptStep::Kind::Drag;
        step.dx = *x;
        step.dy = *y;
        return {};
    }
    if (verb == "press") return needsPath(ScriptStep::Kind::Press);
    if (verb == "release") return needsPath(ScriptStep::Kind::Release);
    if (verb == "screenshot") {
        if (rest.empty()) return "screenshot needs a file name";
        step.kind = ScriptStep::Kind::Screenshot;
        // The whole rest of the line is the name, so it may contain blanks with or without quotes.
        step.path = unquote(rest);
        return {};
    }
    if (verb == "clock") {
        const auto shift = parseClockShift(rest);
        if (!shift)
            return "clock needs a signed amount with a unit d, h, m or s (+1d, -3h), got '" + rest + "'";
        step.kind = ScriptStep::Kind::Clock;
        step.clockMs = *shift;
        return {};
    }
    if (verb == "state") {
        if (!rest.empty()) return "state takes nothing after it";
        step.kind = ScriptStep::Kind::State;
        return {};
    }
    if (verb == "yang") {
        std::string count;
        const std::string goal = firstWord(rest, count);
        if (goal != "clear" && goal != "fail" && goal != "pass")
            return "yang needs clear, fail or pass, got '" + rest + "'";
        step.kind = ScriptStep::Kind::MiniGame;
        // The goal travels in `value`, and the optional tap count below in `seconds`, the field
        // that wait and play use for time.
        step.value = goal;
        if (!count.empty()) {
            const auto picks = parseFiniteNumber(count);
            if (!picks || *picks < 1 || *picks != static_cast<double>(static_cast<int>(*picks)))
                return "yang " + goal + " takes a whole number of taps after it, got '" + count + "'";
            step.seconds = *picks;
        }
        return {};
    }
    if (verb == "dump") {
        step.kind = ScriptStep::Kind::Dump;
        // The rest is taken unchecked, so a dump without a path is accepted and leaves `path`
        // empty.
        step.path = rest;
        return {};
    }
    if (verb == "expect") {
        std::string language;
        // "expect texts zh"; a node named "texts" still takes "expect texts text VALUE".
        if (firstWord(rest, language) == "texts" && language.find_first_of(" \t") == std::string::npos) {
            if (language != "en" && language != "zh")
                return "expect texts needs en or zh, got '" + language + "'";
            step.kind = ScriptStep::Kind::ExpectTexts;
            step.value = language;
            return {};
        }
        std::string afterPath;
        // Two splits take the line apart: "expect A/B text Hello you" gives the path "A/B", the
        // check "text" and the value "Hello you".
        step.path = firstWord(rest, afterPath);
        std::string value;
        const std::string what = firstWord(afterPath, value);
        if (what == "exists" && !step.path.empty()) {
            if (!value.empty()) return "expect exists takes nothing after it";
            step.kind = ScriptStep::Kind::ExpectExists;
            return {};
        }
        if (step.path.empty() || what.empty())
            return "expect needs NODE_PATH text|active|children VALUE or NODE_PATH exists";
        if (what == "text") {
            step.kind = ScriptStep::Kind::ExpectText;
            // The value was trimmed on the way, so quotes are the way to expect blanks at either
            // end. With nothing after "text" the expected text is empty.
            step.value = unquote(value);
            return {};
        }
        if (what == "active") {
            step.kind = ScriptStep::Kind::ExpectActive;
            if (value != "true" && value != "false")
                return "expect active needs true or false, got '" + value + "'";
            step.active = value == "true";
            return {};
        }
        if (what == "children") {
            const auto count = parseFiniteNumber(value);
            // The upper bound keeps the cast to int below in range. The floor comparison refuses
            // 2.5 but lets "3.0" through as 3.
            if (!count || *count < 0 || *count > 1e6 || *count != std::floor(*count))
                return "expect children needs a whole number, got '" + value + "'";
            step.kind = ScriptStep::Kind::ExpectChildren;
            step.count = static_cast<int>(*count);
            return {};
        }
        return "expect can check 'text', 'active', 'children' or 'exists', not '" + what + "'";
    }
    return "unknown step '" + verb + "'";
}

}  // namespace

std::optional<AutomationScript> AutomationScript::parse(const std::string& text, const std::string& name,
                                                        std::string& error) {
    AutomationScript script;
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        // Counted before blank and comment lines are skipped, so messages give the line as an
        // editor shows it.
        ++lineNo;
        std::string line = trim(raw);
        // A "#" starts a comment only at the beginning of a line; further on it is part of the
        // step.
        if (line.empty() || line.front() == '#') continue;
        // A fresh step for each line, so no field of an earlier one carries over.
        ScriptStep step{};
        step.line = lineNo;
        if (std::string problem = parseLine(line, step); !problem.empty()) {
            error = name + ":" + std::to_string(lineNo) + ": " + problem;
            return std::nullopt;
        }
        script.steps.push_back(std::move(step));
    }
    return script;
}

// Looks only at the parsed steps, so it can be asked before anything runs; an empty script answers
// false.
bool AutomationScript::takesScreenshots() const {
    return std::any_of(steps.begin(), steps.end(),
                       [](const ScriptStep& step) { return step.kind == ScriptStep::Kind::Screenshot; });
}
