/*
 * Checks the helpers that turn configuration rows into values and texts: level rows, buff
 * descriptions, price pairs and placeholder formatting. Tests on the fixture read the published
 * small document, so their numbers hold for its data only; the plain tests pass their values in
 * and need no tables. Some lookups return pointers to rows and give null when there is none, while
 * getIslandStall() returns a changed copy in an optional.
 */
#include "config/ConfigExt.h"
#include "config/ExtConfig.h"

#include "ConfigTestSupport.h"

namespace {

using ConfigExtTest = SmallConfigTest;

TEST_F(ConfigExtTest, StallStarsScaleCostsAndValueOfAFreshCopy) {
    // Island 1's stall level 1 costs 100 coin and adds 10; its stars scale costs by 1.5 and value by 2.
    auto stall = ConfigExt::getIslandStall(1, 1, 2);
    ASSERT_TRUE(stall.has_value());
    ASSERT_EQ(stall->levelupCosts.size(), 1u);
    EXPECT_EQ(stall->levelupCosts[0].id, 1);
    // Each star multiplies again: the cost is 100 * 1.5 * 1.5 = 225 and the value 10 * 2 * 2 = 40.
    // Scaling once by the number of stars would give 300 for the cost.
    EXPECT_DOUBLE_EQ(stall->levelupCosts[0].num, 225.0);
    EXPECT_DOUBLE_EQ(stall->propertyValue, 40.0);
    EXPECT_EQ(stall->level, 1);
    EXPECT_EQ(stall->property, "stall");
    EXPECT_EQ(stall->limit_userLevel, 0) << "limits are not copied";
    EXPECT_FLOAT_EQ(ConfigExt::getIslandStallAddValue(1, 1, 2), 40.0f);

    // Read after the scaled copy was made, so a change to the row itself would show up here as
    // 225.
    const Config::IslandLevel* table = Config::IslandLevel::getGroupItem(1, "stall", 1);
    EXPECT_DOUBLE_EQ(table->levelupCosts[0].num, 100.0) << "the table row stays untouched";
    // No stars means a factor of 1, so the copy has the same numbers as the row.
    auto noStars = ConfigExt::getIslandStall(1, 1, 0);
    EXPECT_DOUBLE_EQ(noStars->levelupCosts[0].num, 100.0);
    EXPECT_DOUBLE_EQ(noStars->propertyValue, 10.0);
}

TEST_F(ConfigExtTest, LevelRowsAreNoneForLevelZeroAndMissingRows) {
    // Level 0 means not yet bought up and has no row, whatever the stars; level 3 is past the two
    // levels of island 1.
    EXPECT_FALSE(ConfigExt::getIslandStall(1, 0, 1).has_value());
    EXPECT_FALSE(ConfigExt::getIslandStall(1, 3, 0).has_value());
    EXPECT_FALSE(ConfigExt::getIslandStall(7, 1, 0).has_value()) << "no stall row and no Reset row";
    // The value form turns a missing row into 0, so its callers have no empty case to handle.
    EXPECT_FLOAT_EQ(ConfigExt::getIslandStallAddValue(1, 0, 0), 0.0f);
    EXPECT_EQ(ConfigExt::getIslandTreeNum(1, 0), nullptr);
    EXPECT_EQ(ConfigExt::getIslandTreeNum(1, -1), nullptr);
    // Stops the test on null, because the next line reads through the pointer.
    ASSERT_NE(ConfigExt::getIslandTreeNum(2, 3), nullptr);
    EXPECT_DOUBLE_EQ(ConfigExt::getIslandTreeNum(2, 3)->propertyValue, 30.0);
    EXPECT_NE(ConfigExt::getIslandWorkerNum(1, 1), nullptr);
    EXPECT_NE(ConfigExt::getIslandFruitPrice(2, 1), nullptr);
    EXPECT_EQ(ConfigExt::getIslandFruitPrice(2, 2), nullptr);
    ASSERT_NE(ConfigExt::getBoatSpeedLv(2), nullptr);
    EXPECT_FLOAT_EQ(ConfigExt::getBoatSpeedLv(2)->propertyValue, 20.0f);
    EXPECT_EQ(ConfigExt::getBoatmanNumLv(2), nullptr);
}

TEST_F(ConfigExtTest, MaximumLevelsAreGroupSizes) {
    // The number of rows equals the top level only while the levels of a group run from 1 without
    // gaps, as here, where level 3 of this group also exists.
    EXPECT_EQ(ConfigExt::getIslandTreeNumMaxLv(2), 3);
    EXPECT_EQ(ConfigExt::getIslandStallMaxLv(1), 2);
    EXPECT_EQ(ConfigExt::getIslandWorkerNumMaxLv(1), 1);
    // A group that does not exist has size 0, so an unknown id gives a maximum of 0 and not an
    // error.
    EXPECT_EQ(ConfigExt::getIslandFruitPriceMaxLv(9), 0);
    EXPECT_EQ(ConfigExt::getBoatSpeedMaxLv(), 2);
    EXPECT_EQ(ConfigExt::getBoatmanNumMaxLv(), 1);
    EXPECT_EQ(ConfigExt::getBoatmanSpeedMaxLv(), 1);
    EXPECT_EQ(ConfigExt::getHeroMaxLv(1), 2);
    EXPECT_EQ(ConfigExt::getHeroMaxLv(42), 0);
}

// BuffDesc_1 is "Fruit price {0}%", BuffValueChange_1 "{0}% -> {1}%"; the *_2 texts show every argument.
TEST_F(ConfigExtTest, BuffDescriptionsFormatArgumentsByType) {
    struct Case {
        int buffId;
        int level;
        const char* one;
        const char* levelUp;
    };
    // The level-up text takes the values of this level and then those of the next. Buff 304 has
    // two values per level, so it fills four places: 20 and 50 now, 30 and 75 next. Buff 301 has
    // one, so 1.5 and 3 fill two places and {2} and {3} stay as they are. Where no next level
    // exists, both calls give the same text. Buff 306 shows the percent form without the added
    // 100: 0.125 * 100 = 12.5, shown as 13.
    const Case cases[] = {
        {101, 1, "Fruit price 125%", "125% -> 150%"},      // fruitPrice: value*100+100
        {101, 2, "Fruit price 150%", "Fruit price 150%"},  // last level: the one-level text
        {102, 1, "Fruit price 10%", "Fruit price 10%"},    // manSpeed 0.1 → 10
        {301, 1, "[1.5|{1}]", "[1.5|3|{2}|{3}]"},          // fruitNum: general form
        {304, 1, "[20|50]", "[20|50|30|75]"},              // sellRatePriceScale: value and rate
        {306, 1, "[13|{1}]", "[13|{1}]"},                  // boatCd 0.125 → 12.5 rounds away from zero
        {307, 1, "[0.25|{1}]", "[0.25|{1}]"},              // intervalAward: general form
        {308, 1, "[2.5|{1}]", "[2.5|{1}]"},                // an unknown type: general form
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ConfigExt::getBuffDesc(c.buffId, c.level), c.one) << c.buffId << " L" << c.level;
        EXPECT_EQ(ConfigExt::getBuffDesc_levelUp(c.buffId, c.level), c.levelUp)
            << c.buffId << " L" << c.level;
    }
    // A missing level and an unknown buff both give an empty text.
    EXPECT_EQ(ConfigExt::getBuffDesc(101, 9), "");
    EXPECT_EQ(ConfigExt::getBuffDesc_levelUp(555, 1), "");
}

TEST_F(ConfigExtTest, BuffDescriptionsFollowTheCurrentLanguage) {
    // Takes effect without loading the document again: the same buff and level read "Fruit price
    // 125%" before the switch.
    Config::Language::use("zh");
    EXPECT_EQ(ConfigExt::getBuffDesc(101, 1), "水果价格 125%");
}

TEST(ConfigExtNumbers, TextForms) {
    struct Case {
        float value;
        const char* whole;
        const char* general;
    };
    // Halves round away from zero in the whole form, so 1.5 gives 2 and -2.5 gives -3. The general
    // form keeps the fraction and must not fall back to an exponent: with the usual six digits,
    // 1234567 would come out as 1.23457e+06.
    const Case cases[] = {
        {3.0f, "3", "3"},
        {1.5f, "2", "1.5"},
        {0.25f, "0", "0.25"},
        {-2.5f, "-3", "-2.5"},
        {12.5f, "13", "12.5"},
        {1234567.0f, "1234567", "1234567"},
        {0.1f * 100.0f, "10", "10"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ConfigExt::wholeNumberText(c.value), c.whole) << c.value;
        EXPECT_EQ(ConfigExt::generalText(c.value), c.general) << c.value;
    }
}

TEST_F(ConfigExtTest, PartsOfAPrice) {
    const std::vector<Config::IdNum_Double> props = {{1, 10},   {2, 3},  {11, 4.9}, {1, 20},
                                                     {12, 2.5}, {11, 1}, {30, 7}};
    // Ids may repeat in a list, and the two lookups differ then: this one takes the last match
    // (20), GetNumById the first (10). They cannot be swapped for each other.
    EXPECT_DOUBLE_EQ(ConfigExt::getCoinFromProps(props), 20.0) << "the last coin pair";
    EXPECT_DOUBLE_EQ(ExtConfig::GetNumById(props, 1), 10.0) << "the first coin pair";
    EXPECT_DOUBLE_EQ(ConfigExt::getDiamondFromProps(props), 3.0);
    // The fraction is dropped from each pair before adding: 4.9, 2.5 and 1 give 4 + 2 + 1 = 7.
    // Adding first would give 8.4 and so 8. The pair with id 30 is left out because it is no
    // fragment.
    EXPECT_EQ(ConfigExt::getFragmentNum(props), 4 + 2 + 1) << "fractions dropped, only Fragment props";
    // With an id given, only its own pairs count: 4 + 1 = 5.
    EXPECT_EQ(ConfigExt::getFragmentNum(props, 11), 5);
    EXPECT_EQ(ConfigExt::getFragmentNum(props, 99), 0);
    EXPECT_DOUBLE_EQ(ConfigExt::getCoinFromProps(std::vector<Config::IdNum_Double>{}), 0.0);

    const std::vector<Config::IdNum> whole = {{2, 5}, {12, 3}, {2, 8}};
    EXPECT_EQ(ConfigExt::getDiamondFromProps(whole), 8);
    EXPECT_EQ(ExtConfig::GetNumById(whole, 2), 5);
    // An id that is absent gives 0, the same as a pair that holds 0.
    EXPECT_EQ(ExtConfig::GetNumById(whole, 1), 0);
    EXPECT_EQ(ConfigExt::getFragmentNum(whole), 3);
}

TEST_F(ConfigExtTest, ShortfallTipNamesTheKindsThePriceHolds) {
    struct Case {
        std::vector<Config::IdNum_Double> costs;
        const char* tip;
    };
    // The choice goes by kinds, not by pairs. One kind gets its own text, and two different
    // fragment ids are still one kind. Two or more kinds get the general text, and a price with
    // none of them falls back to the coin text.
    const Case cases[] = {
        {{}, "Not enough coin"},
        {{{1, 100}}, "Not enough coin"},
        {{{1, 100}, {30, 1}}, "Not enough coin"},  // an activity pair does not count
        {{{2, 5}}, "Not enough diamonds"},
        {{{11, 5}}, "Not enough fragments"},
        {{{11, 5}, {12, 1}}, "Not enough fragments"},
        {{{1, 100}, {2, 5}}, "Not enough"},
        {{{2, 5}, {11, 1}}, "Not enough"},
        {{{1, 5}, {11, 1}}, "Not enough"},
    };
    for (const Case& c : cases) EXPECT_EQ(ConfigExt::getCostsLessTip(c.costs), c.tip) << c.costs.size();
    EXPECT_EQ(ConfigExt::getCostsLessTip(std::vector<Config::IdNum>{{12, 1}}), "Not enough fragments");
    // Switched last, because the rows above expect the English texts.
    Config::Language::use("zh");
    EXPECT_EQ(ConfigExt::getCostsLessTip(std::vector<Config::IdNum_Double>{{1, 1}, {2, 1}}), "资源不足");
}

TEST(ExtConfigPairs, ConversionsKeepOrderAndDropFractionsTowardsZero) {
    // -2.9 becomes -2, not -3, as the fraction is cut off and not rounded down. 1e12 does not fit
    // 32 bits, and converting it without a clamp would be undefined in C++.
    const std::vector<Config::IdNum_Double> doubles = {{1, 2.9}, {2, -2.9}, {3, 1e12}};
    const std::vector<Config::IdNum> ints = ExtConfig::ToInt(doubles);
    ASSERT_EQ(ints.size(), 3u);
    EXPECT_EQ(ints[0].id, 1);
    EXPECT_EQ(ints[0].num, 2);
    EXPECT_EQ(ints[1].num, -2);
    EXPECT_EQ(ints[2].num, 2147483647) << "clamped, not overflowed";

    const auto widened = ExtConfig::ToDouble(std::vector<Config::IdNum>{{5, 7}, {6, -1}});
    ASSERT_EQ(widened.size(), 2u);
    EXPECT_EQ(widened[1].id, 6);
    EXPECT_DOUBLE_EQ(widened[1].num, -1.0);

    // The third member is left behind and not multiplied in: 9 stays 9 despite the 0.5.
    const auto fromWeighted = ExtConfig::ToIdNum_Double(std::vector<Config::IdNumValue_Double>{{4, 9, 0.5f}});
    EXPECT_EQ(fromWeighted[0].id, 4);
    EXPECT_DOUBLE_EQ(fromWeighted[0].num, 9.0);
    const auto plain = ExtConfig::ToIdNum(std::vector<Config::IdNumValue>{{8, 3, 2.0f}});
    EXPECT_EQ(plain[0].id, 8);
    EXPECT_EQ(plain[0].num, 3);
}

TEST(ExtConfigJoinArgs, CompositeFormatting) {
    struct Case {
        const char* format;
        std::vector<std::string> args;
        const char* expected;
    };
    // An argument may be used more than once and in any order. Doubled braces give one literal
    // brace. The parts after "," or ":" are accepted but have no effect, so {0,5} adds no padding.
    // A placeholder without an argument, without a number or without its closing brace is copied
    // as it stands.
    const Case cases[] = {
        {"{0}/{1}", {"a", "b"}, "a/b"},
        {"{1} before {0}, {1} again", {"x", "y"}, "y before x, y again"},
        {"no placeholders", {"a"}, "no placeholders"},
        {"{{0}} is literal", {"a"}, "{0} is literal"},
        {"{0,5} {0:N2}", {"v"}, "v v"},
        {"missing {2}", {"a"}, "missing {2}"},
        {"open { and } close", {}, "open { and } close"},
        {"{x} {0", {"a"}, "{x} {0"},
        {"", {}, ""},
        {"等级{0}", {"5"}, "等级5"},
    };
    for (const Case& c : cases) EXPECT_EQ(ExtConfig::JoinArgs(c.format, c.args), c.expected) << c.format;
}

}  // namespace
