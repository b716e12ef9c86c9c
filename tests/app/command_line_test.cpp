/*
 * Feeds argument lists to the command line parser and checks what comes back: a filled value for
 * accepted input, or an empty optional with a one-line error text. The cases run from single
 * options through combinations that do not go together to the bounds of the numeric options.
 * Nothing is started or drawn, and each row of a table gets its own error string, so rows can be
 * added or moved freely.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

namespace {

// Lets a test pass a plain brace list; the list holds only the arguments, without the program name
// in front.
std::optional<CommandLine> parse(std::vector<std::string> args, std::string& error) {
    return CommandLine::parse(args, error);
}

TEST(CommandLine, ReadsEveryOption) {
    std::string error;
    auto cl = parse({"--headless", "--frames", "120", "--seconds", "2.5", "--script", "a.txt", "--data-dir",
                     "/tmp/x", "--simulate", "600", "--report-json", "r.json", "--seed", "7"},
                    error);
    ASSERT_TRUE(cl) << error;
    EXPECT_TRUE(cl->headless);
    EXPECT_EQ(cl->frames, 120);
    // The floating-point comparison takes plain doubles, so seconds and simulate are dereferenced;
    // both were given above and hold a value.
    EXPECT_DOUBLE_EQ(*cl->seconds, 2.5);
    EXPECT_EQ(cl->script, "a.txt");
    EXPECT_EQ(cl->dataDir, "/tmp/x");
    EXPECT_DOUBLE_EQ(*cl->simulate, 600);
    EXPECT_EQ(cl->reportJson, "r.json");
    EXPECT_EQ(cl->seed, 7u);
    // Leaving the option out gives an empty value, which is different from the text "off".
    EXPECT_FALSE(cl->cloud);
    // Accepted values are kept exactly as typed, including the trailing slash and the word "off".
    for (const std::string url : {"http://127.0.0.1:8787", "https://cloud.example.org/orchard/", "off"}) {
        auto withCloud = parse({"--cloud", url}, error);
        ASSERT_TRUE(withCloud) << error;
        EXPECT_EQ(withCloud->cloud, url);
    }
}

TEST(CommandLine, ReadsALevelRating) {
    std::string error;
    auto cl = parse({"--headless", "--rate-levels", "levels.json", "--deals", "250", "--seed", "3"}, error);
    ASSERT_TRUE(cl) << error;
    EXPECT_EQ(cl->rateLevels, "levels.json");
    EXPECT_EQ(cl->deals, 250);
    EXPECT_EQ(cl->seed, 3u);
}

TEST(CommandLine, TheLevelEditorTakesAnOptionalFile) {
    struct Case {
        std::vector<std::string> args;
        std::optional<std::string> file;
    };
    // The next argument is taken as the file only when it is not an option itself: in the third
    // row --data-dir keeps its meaning and /tmp/d is its value, so no file is set.
    const Case cases[] = {
        {{"--level-editor"}, std::nullopt},
        {{"--level-editor", "mine.json"}, "mine.json"},
        {{"--level-editor", "--data-dir", "/tmp/d"}, std::nullopt},
        {{"--level-editor", "mine.json", "--screenshot", "e.png"}, "mine.json"},
    };
    for (const Case& c : cases) {
        std::string error;
        auto cl = parse(c.args, error);
        ASSERT_TRUE(cl) << error;
        // The flag is what selects the editor; an empty levelFile only means that no file was
        // named.
        EXPECT_TRUE(cl->levelEditor);
        EXPECT_EQ(cl->levelFile, c.file) << c.args.size();
    }
}

TEST(CommandLine, RejectsBadArgumentsWithOneLine) {
    struct Case {
        std::vector<std::string> args;
        std::string error;
    };
    // A number must use up the whole text: "1.5s" starts with a valid one and is still refused,
    // and "nan" reads as a floating-point value but is no usable duration. The combination rows
    // also fix which message wins: --simulate with --balance has its own text, while either of the
    // other exclusive runs gives the shared one.
    const Case cases[] = {
        {{"--bogus"}, "unknown argument '--bogus'"},
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "ten"}, "bad value for --frames: 'ten'"},
        {{"--frames", "-3"}, "bad value for --frames: '-3'"},
        {{"--seconds", "1.5s"}, "bad value for --seconds: '1.5s'"},
        {{"--seconds", "nan"}, "bad value for --seconds: 'nan'"},
        {{"--headless", "--report-json", "r.json"},
         "--report-json needs --simulate, --balance, --screenshot or a window"},
        {{"--headless", "--show-fps"}, "--show-fps needs a window or --screenshot"},
        {{"--simulate", "60", "--show-fps"}, "--show-fps needs a window or --screenshot"},
        {{"--balance", "2", "--show-fps", "--screenshot", "a.png"},
         "--show-fps needs a window or --screenshot"},
        {{"--csv", "b.csv"}, "--csv needs --balance"},
        {{"--plot", "b.svg"}, "--plot needs --balance"},
        {{"--cloud", "127.0.0.1:8787"}, "bad value for --cloud: '127.0.0.1:8787'"},
        {{"--cloud", "ftp://host"}, "bad value for --cloud: 'ftp://host'"},
        {{"--cloud", "http://"}, "bad value for --cloud: 'http://'"},
        {{"--late-game", "--headless"}, "--late-game needs --data-dir"},
        {{"--simulate", "60", "--balance", "2"},
         "--simulate and --balance are two different runs; choose one"},
        {{"--steps-per-second", "0"}, "bad value for --steps-per-second: '0'"},
        {{"--balance", "-1"}, "bad value for --balance: '-1'"},
        {{"--steps-per-second", "1001"}, "bad value for --steps-per-second: '1001'"},
        {{"--balance", "0"}, "bad value for --balance: '0'"},
        {{"--seconds", "-0.5"}, "bad value for --seconds: '-0.5'"},
        {{"--deals", "50"}, "--deals needs --rate-levels"},
        {{"--rate-levels", "l.json", "--deals", "0"}, "bad value for --deals: '0'"},
        {{"--rate-levels"}, "--rate-levels needs a value"},
        {{"--rate-levels", "l.json", "--simulate", "60"},
         "--simulate/--balance, --monkey, --rate-levels and --level-editor are different runs; choose one"},
        {{"--level-editor", "--rate-levels", "l.json"},
         "--simulate/--balance, --monkey, --rate-levels and --level-editor are different runs; choose one"},
        {{"--rate-levels", "l.json", "--script", "s.txt"},
         "--script plays the game; it does not go with --rate-levels or --level-editor"},
        {{"--headless", "--level-editor"}, "--level-editor is drawn: it needs a window or --screenshot"},
        {{"--level-editor", "--script", "s.txt"},
         "--script plays the game; it does not go with --rate-levels or --level-editor"},
        {{"--rate-levels", "l.json", "--screenshot", "a.png"},
         "--rate-levels prints a table; it takes no --screenshot"},
    };
    for (const Case& c : cases) {
        // Fresh for each row, so a message left by an earlier row cannot pass for this one.
        std::string error;
        EXPECT_FALSE(parse(c.args, error)) << c.args[0];
        // The whole message is compared, so a change of wording in the parser needs the same
        // change in the table.
        EXPECT_EQ(error, c.error);
        // Guards the table too: a row that expected a message with a line break would pass the
        // comparison above and fail here.
        EXPECT_EQ(error.find('\n'), std::string::npos);
    }
}

// Frame statistics exist where frames are drawn: in a window or for a screenshot.
TEST(CommandLine, FrameReportsGoWithDrawnRuns) {
    struct Case {
        std::vector<std::string> args;
        bool showFps;
    };
    // A row with neither --headless nor --simulate means a window. The last row shows that a
    // simulation may write a report although it draws nothing, while the rejection table refuses
    // --show-fps for the same run.
    const Case cases[] = {
        {{"--report-json", "r.json"}, false},
        {{"--show-fps", "--report-json", "r.json"}, true},
        {{"--headless", "--screenshot", "a.png", "--report-json", "r.json"}, false},
        {{"--screenshot", "a.png", "--show-fps", "--seconds", "2"}, true},
        {{"--simulate", "60", "--report-json", "r.json"}, false},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto cl = parse(c.args, error);
        ASSERT_TRUE(cl) << c.args[0] << ": " << error;
        EXPECT_EQ(cl->showFps, c.showFps) << c.args[0];
    }
}

// The edges of each bounded option: the last value accepted and the first refused.
TEST(CommandLine, NumberOptionsAcceptUpToTheirBounds) {
    struct Case {
        std::vector<std::string> args;
        bool accepted;
    };
    // Steps per second run from 1 to 1000, both included. --balance must be above 0, so 0.01
    // passes and 0 does not, while --simulate, --frames and --seconds accept 0. The seed is
    // unsigned, and -1 is refused instead of wrapping round to a huge number.
    const Case cases[] = {
        {{"--steps-per-second", "1"}, true},
        {{"--steps-per-second", "1000"}, true},
        {{"--steps-per-second", "1001"}, false},
        {{"--steps-per-second", "0"}, false},
        {{"--balance", "0.01"}, true},
        {{"--balance", "0"}, false},
        {{"--simulate", "0"}, true},
        {{"--simulate", "-1"}, false},
        {{"--frames", "0"}, true},
        {{"--seconds", "0"}, true},
        {{"--seed", "0"}, true},
        {{"--seed", "-1"}, false},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(parse(c.args, error).has_value(), c.accepted)
            << c.args[0] << " " << c.args[1] << ": " << error;
    }
    std::string error;
    // The top value must also arrive unchanged; the table only checks that it is accepted.
    EXPECT_EQ(parse({"--steps-per-second", "1000"}, error)->stepsPerSecond, 1000);
}

}  // namespace
