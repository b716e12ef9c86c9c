#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

/// One line of an automation script.
struct ScriptStep {
    enum class Kind {
        Wait,
        Play,
        Tap,
        Drag,
        Press,
        Release,
        ExpectText,
        ExpectActive,
        ExpectExists,
        ExpectChildren,
        ExpectTexts,
        Dump,
        State,
        Screenshot,
        Clock,
        MiniGame
    };
    Kind kind;
    int line = 0;
    std::string path;                  // node path (tap, press, release, expect, dump) or file (screenshot)
    std::string value;                 // expected text, the language of `expect texts`, or the mini-game goal
    bool active = false;               // expected activity
    double seconds = 0;                // wait, play; for the mini-game the most taps (0: until the goal)
    int count = 0;                     // expect children: how many
    double dx = 0, dy = 0;             // drag: how far, in design units (y up)
    std::vector<std::string> tapping;  // play: what the player taps whenever it shows
    std::string until;                 // play: stop once this node shows
    std::int64_t clockMs = 0;          // clock: how far the wall clock moves (negative: back)
};

/// A parsed automation script. A node path may start with "**/": the first active node of that
/// name anywhere ("**/btnPanel", "**/Pre_Task/btnClose"). The format, one step per line ('#' starts a
/// comment):
///   wait SECONDS
///   play SECONDS [tapping NODE_PATH...] [until NODE_PATH]
///                                       (plays on, tapping the nodes whenever they show, checked
///                                        every half second; with `until`, stops once that node
///                                        shows and fails when it never does)
///   tap NODE_PATH | press NODE_PATH | release NODE_PATH
///   drag NODE_PATH DX DY                (from the node's centre, by DX, DY design units, y up)
///   expect NODE_PATH text VALUE...      (the rest of the line; surrounding quotes are dropped)
///   expect NODE_PATH active true|false
///   expect NODE_PATH exists
///   expect NODE_PATH children N         (exactly N of its children are active)
///   expect texts en|zh                  (every shown text is in that language)
///   dump [NODE_PATH]
///   state                               (the player's records as one JSON object)
///   screenshot FILE.png
///   clock +1d | clock -1d | clock +3h | clock +90m | clock +30s   (moves the wall clock at once)
///   yang clear|fail|pass [TAPS]         (plays the open mini-game by a plain rule, see docs/automation.md)
struct AutomationScript {
    std::vector<ScriptStep> steps;

    /// Whether a step renders the screen (the run then needs the real font from its start).
    bool takesScreenshots() const;

    /// On a bad line returns nullopt and sets `error` to "NAME:LINE: what is wrong".
    static std::optional<AutomationScript> parse(const std::string& text, const std::string& name,
                                                 std::string& error);
};
