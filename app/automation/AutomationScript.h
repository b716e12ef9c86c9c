#pragma once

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
        ExpectTexts,
        Dump,
        State,
        Screenshot
    };
    Kind kind;
    int line = 0;
    std::string path;                  // node path (tap, press, release, expect, dump) or file (screenshot)
    std::string value;                 // expected text, or the language of `expect texts`
    bool active = false;               // expected activity
    double seconds = 0;                // wait, play
    double dx = 0, dy = 0;             // drag: how far, in design units (y up)
    std::vector<std::string> tapping;  // play: what the player taps whenever it shows
    std::string until;                 // play: stop once this node shows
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
///   expect texts en|zh                  (every shown text is in that language)
///   dump [NODE_PATH]
///   state                               (the player's records as one JSON object)
///   screenshot FILE.png
struct AutomationScript {
    std::vector<ScriptStep> steps;

    /// On a bad line returns nullopt and sets `error` to "NAME:LINE: what is wrong".
    static std::optional<AutomationScript> parse(const std::string& text, const std::string& name,
                                                 std::string& error);
};
