/*
 * Checks the lookups on the published configuration: a row by id, a group of rows by key, and one
 * item within a group. The lookups are static and read the root last passed to Config::publish, so
 * a test's result depends on what is published at that moment. Results are pointers and
 * references, and many checks compare addresses to show that a repeated lookup hands back the same
 * row or list. The fixture tests count on the small document being published, while the last test
 * removes it.
 */
#include "ConfigTestSupport.h"

namespace {

using ConfigLookupTest = SmallConfigTest;

TEST_F(ConfigLookupTest, GetFindsRowsByIdAndAnswersNoneForMissingIds) {
    const Config::Island* island = Config::Island::get(2);
    ASSERT_NE(island, nullptr);
    EXPECT_EQ(island->name, "islandName_2");
    ASSERT_EQ(island->unlockCosts.size(), 1u);
    EXPECT_EQ(island->unlockCosts[0].num, 500.0);
    EXPECT_FLOAT_EQ(island->pickTm, 2.0f);

    EXPECT_EQ(Config::Island::get(0), nullptr);  // the wharf has no row
    EXPECT_EQ(Config::Island::get(99), nullptr);
    // Asked a second time because a cache that stored something for the first miss would show it
    // only now.
    EXPECT_EQ(Config::Island::get(99), nullptr) << "a missing id stays missing on the next lookup";
}

TEST_F(ConfigLookupTest, GetReturnsTheFirstOfTwoRowsWithTheSameId) {
    const Config::Task* first = Config::Task::get(7);
    ASSERT_NE(first, nullptr);
    // Two rows share id 7 and the Main one stands first. An index that let later rows overwrite
    // earlier ones would return the other.
    EXPECT_EQ(first->taskType, "Main");
    EXPECT_EQ(Config::Task::get(7), first) << "cached lookups return the same row";
}

TEST_F(ConfigLookupTest, CacheFollowsThePublishedRoot) {
    const Config::Hero* before = Config::Hero::get(2);
    ASSERT_NE(before, nullptr);
    // The row in before belongs to the old root and may be gone after this call, so it is not read
    // again. A lookup cache that outlived the root would still point there.
    Config::publish(Config::loadFile(smallConfigPath()).root);
    const Config::Hero* after = Config::Hero::get(2);
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after, &Config::data->Hero[1]) << "a new root brings its own caches";
}

TEST_F(ConfigLookupTest, IslandPropertiesAreSeparateGroupsInTableOrder) {
    // Both references are held while the other group is looked up, so building one group must not
    // move another.
    const auto& stall = Config::IslandLevel::getGroup(2, "stall");
    const auto& trees = Config::IslandLevel::getGroup(2, "treeNum");
    ASSERT_EQ(stall.size(), 1u);
    ASSERT_EQ(trees.size(), 3u);
    for (std::size_t i = 0; i < trees.size(); ++i) {
        EXPECT_EQ(trees[i]->islandId, 2);
        EXPECT_EQ(trees[i]->property, "treeNum");
        // Position and level differ by one: trees[0] is level 1 and trees[2] is level 3.
        EXPECT_EQ(trees[i]->level, static_cast<int>(i) + 1);
    }
    EXPECT_EQ(&Config::IslandLevel::getGroup(2, "treeNum"), &trees) << "a group is built once";
}

TEST_F(ConfigLookupTest, GroupOfAnIslandWithoutRowsIsTheSameEmptyListEachTime) {
    const auto& none = Config::IslandLevel::getGroup(9, "stall");
    EXPECT_TRUE(none.empty());
    // A reference has to refer to a list that stays alive, even when no row matches, so the same
    // one must come back.
    EXPECT_EQ(&Config::IslandLevel::getGroup(9, "stall"), &none);
    EXPECT_TRUE(Config::IslandLevel::getGroup(1, "Stall").empty()) << "property names are compared exactly";
}

TEST_F(ConfigLookupTest, GroupItemsFindByLevelOrKeyAndAnswerNoneBeyondTheGroup) {
    struct Case {
        const char* what;
        // A void pointer lets rows of different tables share one case list; only null or not null
        // is compared.
        const void* found;
        bool expected;
    };
    // Levels beyond the top and level 0 answer null instead of failing. A key counts only inside
    // its own group: HeroBox is found under diamond but not under ad.
    const Case cases[] = {
        {"island stall level 2", Config::IslandLevel::getGroupItem(1, "stall", 2), true},
        {"island stall above the last level", Config::IslandLevel::getGroupItem(1, "stall", 3), false},
        {"hero level 2", Config::HeroLevelUpCost::getGroupItem(1, 2), true},
        {"hero level 3", Config::HeroLevelUpCost::getGroupItem(1, 3), false},
        {"buff level 1", Config::Buff::getGroupItem(102, 1), true},
        {"buff level 2", Config::Buff::getGroupItem(102, 2), false},
        {"reset stall row", Config::Reset::getGroupItem(1, "stall"), true},
        {"reset of an island without rows", Config::Reset::getGroupItem(5, "stall"), false},
        {"boat speed level 2", Config::BoatLevel::getGroupItem("boatSpeed", 2), true},
        {"boat speed level 0", Config::BoatLevel::getGroupItem("boatSpeed", 0), false},
        {"shop diamond hero box", Config::Shop::getGroupItem("diamond", "HeroBox"), true},
        {"shop ad hero box", Config::Shop::getGroupItem("ad", "HeroBox"), false},
    };
    for (const Case& c : cases) EXPECT_EQ(c.found != nullptr, c.expected) << c.what;

    const Config::Reset* reset = Config::Reset::getGroupItem(1, "stall");
    ASSERT_NE(reset, nullptr);
    EXPECT_FLOAT_EQ(reset->resetAddRate, 2.0f);
    EXPECT_EQ(Config::Shop::getGroup("diamond").size(), 2u);
    EXPECT_EQ(Config::HeroLevelUpCost::getGroupItem(1, 2)->costs[0].num, 20);
}

TEST(ConfigLookupWithoutDocument, LookupsAnswerNoneBeforeAnythingIsPublished) {
    // Earlier tests may have left a document published, so it is cleared first to make the result
    // independent of test order. Lookups then give null, an empty group or default constants.
    Config::publish(nullptr);
    EXPECT_EQ(Config::UserLevel::get(1), nullptr);
    EXPECT_TRUE(Config::Buff::getGroup(1).empty());
    EXPECT_EQ(Config::Const::data().stallMaxStar, 0);
}

}  // namespace
