/*
 * Checks the figures drawn from a log of play, such as the first upgrade, the longest wait and the
 * income per hour, and the SVG picture made from its samples. The log tests enter events by hand
 * at chosen seconds, so each expected number can be worked out from the table. The plot tests skip
 * the log and pass samples straight to the drawing function, then search the SVG text for what
 * must or must not be there.
 */
#include "app/sim/BalanceLog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/sim/BalancePlot.h"

namespace {

struct Step {
    double seconds;
    const char* what;
};

// Each event goes in through the same call, levels included; only its text tells the log what kind
// it is.
BalanceLog logOf(const std::vector<Step>& steps) {
    BalanceLog log;
    for (const Step& s : steps) log.purchase(s.seconds, s.what);
    return log;
}

TEST(BalanceLog, FindsTheFirstUpgradeAndTheLongestWaitBetweenPurchases) {
    struct Case {
        const char* name;
        std::vector<Step> steps;
        std::string firstUpgrade;  // "" for none
        double firstAt;
        double longestWait;
        std::string waitEndedBy;
    };
    // In the first row the level at 50 s must be passed over: the wait runs from 1 to 400, which
    // is 399, where counting the level would give 350. In the second the wait runs from the
    // upgrade at 30 to the island at 3630. In the third it starts at zero, so the first purchase
    // at 90 ends the longest one.
    const Case cases[] = {
        {"levels are not purchases",
         {{1, "island 1 fruitPrice 2"}, {50, "level 2"}, {400, "boatSpeed 2"}, {420, "island 2"}},
         "island 1 fruitPrice 2",
         1,
         399,
         "boatSpeed 2"},
        {"an island opened is no upgrade, but ends a wait",
         {{0, "island 2"}, {30, "island 2 treeNum 2"}, {3630, "island 3"}},
         "island 2 treeNum 2",
         30,
         3600,
         "island 3"},
        {"the wait before the first purchase counts",
         {{90, "boat 2"}, {100, "boatSpeed 2"}},
         "boat 2",
         90,
         90,
         "boat 2"},
        {"only islands", {{10, "island 2"}}, "", 0, 10, "island 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BalanceLog log = logOf(c.steps);
        auto first = log.firstUpgrade();
        // Fatal, so that a row expecting no upgrade cannot go on with a wrong one.
        ASSERT_EQ(first.has_value(), !c.firstUpgrade.empty());
        if (first) {
            EXPECT_EQ(first->what, c.firstUpgrade);
            EXPECT_DOUBLE_EQ(first->seconds, c.firstAt);
        }
        auto wait = log.longestWait();
        ASSERT_TRUE(wait);
        EXPECT_DOUBLE_EQ(wait->seconds, c.longestWait);
        EXPECT_EQ(wait->endedBy, c.waitEndedBy);
    }
    EXPECT_FALSE(BalanceLog().longestWait()) << "no purchase, no wait between purchases";
}

TEST(BalanceLog, MilestonesAreTheIslandsOpenedAndTheLevelsReached) {
    BalanceLog log =
        logOf({{5, "island 1 stall 1"}, {60, "level 2"}, {600, "island 2"}, {601, "island 2 stall star 1"}});
    std::vector<std::string> seen;
    // The cast drops the decimals that to_string would print for a double, giving "@600" and not
    // "@600.000000".
    for (const auto& m : log.milestones())
        seen.push_back(m.what + "@" + std::to_string(static_cast<int>(m.seconds)));
    EXPECT_EQ(seen, (std::vector<std::string>{"player level 2@60", "island 2 opens@600"}));
}

// The first sample only marks the start of the count. The second divides 150 coin by 360 s, a
// tenth of an hour, which makes 1500 per hour. It must also empty the tally, or the third would
// show income again where none came in.
TEST(BalanceLog, ASampleHoldsTheIncomeSinceTheLastOnePerHour) {
    BalanceLog log;
    log.sample(0, 1, 1);
    log.income(100);
    log.income(50);
    log.sample(360, 1, 2);  // 150 coin in a tenth of an hour
    log.sample(720, 2, 2);  // nothing came in
    ASSERT_EQ(log.samples().size(), 3u);
    EXPECT_DOUBLE_EQ(log.samples()[1].coinPerHour, 1500);
    EXPECT_DOUBLE_EQ(log.samples()[1].hours, 0.1);
    EXPECT_EQ(log.samples()[1].level, 2);
    EXPECT_DOUBLE_EQ(log.samples()[2].coinPerHour, 0);
    EXPECT_EQ(log.samples()[2].islands, 2);
}

int count(const std::string& text, const std::string& part) {
    int n = 0;
    // Moves on by one character after a match, so overlapping matches would count as well.
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

TEST(BalancePlot, DrawsThreeLabelledSeriesOverHoursOfPlay) {
    struct Case {
        const char* name;
        std::vector<BalanceLog::Sample> samples;
        double hours;
        std::string xAxis;
        std::vector<std::string> labels;  // texts that must be on the picture
    };
    // The axis changes its unit with the length of play: 24 hours are labelled in whole hours, the
    // short runs in hours and minutes, so 0.25 becomes 0:15 and 0.1 becomes 0:06.
    const Case cases[] = {
        {"a day",
         {{0, 1, 1, 0}, {6, 2, 10, 2e5}, {12, 3, 20, 3e7}, {24, 4, 30, 8e8}},
         24,
         "hours of play",
         {">24<", ">1B<", ">100K<", ">30<", ">6<"}},
        {"half an hour",
         {{0, 1, 1, 0}, {0.25, 1, 3, 4e4}, {0.5, 2, 5, 9e4}},
         0.5,
         "hours:minutes of play",
         {">0:30<", ">0:15<"}},
        {"nothing earned yet", {{0, 1, 1, 0}, {0.1, 1, 1, 0}}, 0.1, "hours:minutes of play", {">0:06<"}},
        {"no samples", {}, 1, "hours:minutes of play", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string svg = balancePlotSvg(c.samples, c.hours, 6);
        EXPECT_EQ(svg.rfind("<svg xmlns=\"http://www.w3.org/2000/svg\"", 0), 0u);
        // The closing tag and its newline are seven characters, so nothing may follow them.
        EXPECT_EQ(svg.substr(svg.size() - 7), "</svg>\n");
        // Legends are required even when there are no samples to draw.
        for (const char* legend :
             {">islands opened<", ">player level<", ">coin per hour (log scale)<", ">coin per hour<"})
            EXPECT_NE(svg.find(legend), std::string::npos) << legend;
        EXPECT_NE(svg.find(">" + c.xAxis + "<"), std::string::npos);
        for (const std::string& label : c.labels) EXPECT_NE(svg.find(label), std::string::npos) << label;
        // With two or more samples each series is a line of its own; with none, no line is drawn.
        EXPECT_EQ(count(svg, "<polyline"), c.samples.size() > 1 ? 3 : (c.samples.empty() ? 0 : 2));
        // Zero income has no finite logarithm, and flat or missing data gives a range of zero to
        // divide by. Either could put these words into the coordinates, which a viewer cannot
        // draw.
        for (const char* bad : {"nan", "inf"}) EXPECT_EQ(svg.find(bad), std::string::npos) << bad;
    }
}

}  // namespace
