/*
 * Carries out a parsed script against a ScriptHost, one step at a time and in order. run() passes
 * each step to runStep(), which calls the host and returns nullopt on success or a text saying
 * what went wrong. The first such text gets the script name and line in front and ends the run.
 * Timed play and the language check have their own methods, which report in the same way.
 */
#include "app/automation/ScriptRunner.h"

#include <algorithm>
#include <cstdio>

#include "config/Config.h"
#include "config/Language.h"
#include "config/LanguageAudit.h"

namespace {

std::string missing(const std::string& path) {
    return "no node at '" + path + "'";
}

std::string inactive(const std::string& path) {
    return "the node at '" + path + "' is not active: a player could not touch it";
}

}  // namespace

// Needs Config::data to be loaded. Any language other than "zh" is treated as English.
std::optional<std::string> ScriptRunner::checkTexts(const std::string& language) const {
    const bool chinese = language == "zh";
    const Config::Language& wanted = chinese ? Config::data->Language_zh : Config::data->Language;
    const Config::Language& other = chinese ? Config::data->Language : Config::data->Language_zh;
    // Compares addresses, not contents: the table in use must be the wanted object itself. Testing
    // this first gives one clear message instead of a complaint about text after text.
    if (&Config::Language::data() != &wanted)
        return "expected the texts in " + language + ", but the other language is current";
    const LanguageAudit audit(wanted, other, chinese);
    constexpr std::size_t kListed = 3;
    std::string listed;
    std::size_t faults = 0;
    for (const ScriptHost::ShownText& shown : host_.shownTexts()) {
        const auto problem = audit.problem(shown.text);
        if (!problem) continue;
        // Every fault is counted but only the first three are quoted. With five, the message lists
        // three and ends in "(and 2 more)".
        if (++faults <= kListed)
            listed += (faults > 1 ? "; " : "") + ("'" + shown.text + "' at " + shown.path + ": " + *problem);
    }
    if (faults == 0) return std::nullopt;
    std::string message = "expected every shown text in " + language + ", saw " + listed;
    if (faults > kListed) message += " (and " + std::to_string(faults - kListed) + " more)";
    return message;
}

ScriptRunner::Result ScriptRunner::run(const AutomationScript& script, std::FILE* out) {
    for (const ScriptStep& step : script.steps) {
        if (auto failure = runStep(step, out))
            return {false, name_ + ":" + std::to_string(step.line) + ": " + *failure};
    }
    // Also the outcome of a script without steps: a default Result is a success.
    return {};
}

bool ScriptRunner::shown(const std::string& path) const {
    return host_.exists(path) && host_.activeInHierarchy(path);
}

// Looks, taps, then advances by at most half a second. For 1.2 s it advances 0.5, 0.5 and 0.2,
// tapping before each, and looks for `until` four times, the last after time has run out.
std::optional<std::string> ScriptRunner::play(const ScriptStep& step) {
    constexpr double kLook = 0.5;  // how often the player looks for something to tap
    for (double played = 0;; played += kLook) {
        // Tested before the time limit, so a node that shows during the last slice still counts,
        // and one already showing succeeds even with 0 seconds.
        if (!step.until.empty() && shown(step.until)) return std::nullopt;
        if (played >= step.seconds) break;
        // Each path is looked up just before its tap, since an earlier tap may have hidden it. A
        // hidden node or a failed tap is no error here, unlike in a tap step.
        for (const std::string& path : step.tapping)
            if (shown(path)) host_.tap(path);
        host_.advance(std::min(kLook, step.seconds - played));
    }
    if (step.until.empty()) return std::nullopt;
    char seconds[32];
    // %g keeps the number short: "2" where std::to_string would give "2.000000".
    std::snprintf(seconds, sizeof seconds, "%g", step.seconds);
    return "played " + std::string(seconds) + " s waiting for " + step.until + ", it never showed";
}

// Every case returns by itself. Steps that name a node check that it exists first, so a wrong path
// is reported as such and not as a failed expectation.
std::optional<std::string> ScriptRunner::runStep(const ScriptStep& step, std::FILE* out) {
    using K = ScriptStep::Kind;
    switch (step.kind) {
        case K::Wait:
            host_.advance(step.seconds);
            return std::nullopt;
        case K::Play:
            return play(step);
        case K::Tap:
        case K::Press: {
            if (!host_.exists(step.path)) return missing(step.path);
            if (!host_.activeInHierarchy(step.path)) return inactive(step.path);
            // The host can still answer false after both checks, and that is reported as a missing
            // node.
            const bool done = step.kind == K::Tap ? host_.tap(step.path) : host_.press(step.path);
            if (!done) return missing(step.path);
            return std::nullopt;
        }
        case K::Drag:
            if (!host_.exists(step.path)) return missing(step.path);
            if (!host_.activeInHierarchy(step.path)) return inactive(step.path);
            if (!host_.drag(step.path, step.dx, step.dy)) return "cannot drag from " + step.path;
            return std::nullopt;
        case K::Release:
            // No test for activity, unlike press: the node may have been hidden while it was held,
            // and the release must still go through.
            if (!host_.release(step.path)) return missing(step.path);
            return std::nullopt;
        case K::ExpectText: {
            if (!host_.exists(step.path)) return missing(step.path);
            auto text = host_.textOf(step.path);
            // No text at all is kept apart from an empty text, which goes on to the exact
            // comparison below.
            if (!text)
                return "expected text '" + step.value + "' at " + step.path + ", the node shows no text";
            if (*text != step.value)
                return "expected text '" + step.value + "' at " + step.path + ", saw '" + *text + "'";
            return std::nullopt;
        }
        case K::ExpectActive: {
            // A missing node fails even when the script expects "active false"; inactive means
            // present but switched off.
            if (!host_.exists(step.path)) return missing(step.path);
            const bool active = host_.activeInHierarchy(step.path);
            if (active != step.active)
                return std::string("expected ") + step.path + " active " + (step.active ? "true" : "false") +
                       ", saw " + (active ? "true" : "false");
            return std::nullopt;
        }
        case K::ExpectExists:
            // An inactive node passes, as only its presence is asked for.
            if (!host_.exists(step.path)) return missing(step.path);
            return std::nullopt;
        case K::ExpectChildren: {
            if (!host_.exists(step.path)) return missing(step.path);
            const auto count = host_.activeChildCount(step.path);
            if (!count) return "cannot count the children of " + step.path;
            if (*count != step.count)
                return "expected " + std::to_string(step.count) + " active children at " + step.path +
                       ", saw " + std::to_string(*count);
            return std::nullopt;
        }
        case K::ExpectTexts:
            return checkTexts(step.value);
        case K::State:
            // dump() without an indent puts the whole object on one line, and the flush lets a
            // program reading `out` get it at once. The Dump step below indents by 2 and spans
            // several lines.
            std::fprintf(out, "%s\n", host_.state().dump().c_str());
            std::fflush(out);
            return std::nullopt;
        case K::Dump: {
            // An empty path stands for the whole scene, so there is no node to look up.
            if (!step.path.empty() && !host_.exists(step.path)) return missing(step.path);
            std::fprintf(out, "%s\n", host_.dump(step.path).dump(2).c_str());
            return std::nullopt;
        }
        case K::Clock: {
            std::string error;
            if (!host_.moveClock(step.clockMs, error)) return "clock failed: " + error;
            return std::nullopt;
        }
        case K::Screenshot: {
            std::string error;
            if (!host_.screenshot(step.path, error)) return "screenshot failed: " + error;
            return std::nullopt;
        }
        case K::MiniGame: {
            std::string error;
            // `seconds` holds the tap limit for this kind of step; the cast drops any fraction.
            if (!host_.playMiniGame(step.value, static_cast<int>(step.seconds), error))
                return "yang " + step.value + ": " + error;
            return std::nullopt;
        }
    }
    return std::nullopt;
}
