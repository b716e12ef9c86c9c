/*
 * Checks how cloud saves are read, offered and swapped in for the local one. A reply text goes
 * through parseSaves into a list of copies, offerFor picks one with a different uid, schedule
 * parks the chosen copy under a pending key, and applyPending later writes it over the local
 * records. Replies are built by two JSON helpers, and the scheduling tests each use a fresh
 * in-memory settings store, so nothing carries over between them.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "cloud/CloudRestore.h"
#include "data/DataEnums.h"
#include "data/RecordStore.h"
#include "engine/platform/MemorySettingsStore.h"

namespace {

using nlohmann::json;

// nlohmann reads a brace list of string-first pairs as an object, so the result is
// {"saves":[...]}; an empty vector still gives the key with an empty list.
json savesWith(std::vector<json> entries) {
    return json{{"saves", entries}};
}

// The number of islands reaches the parser only as the length of islandList, so that list gets one
// row per island, with ids from 1.
json entry(const std::string& uid, int level, double coin, int islands, json extra = json::object()) {
    json game = {{"level", level}, {"coin", coin}, {"islandList", json::array()}};
    for (int i = 0; i < islands; ++i) game["islandList"].push_back({{"id", i + 1}});
    json e = {{"uid", uid},        {"UserData", {{"uid", uid}, {"guide", 999}}},
              {"GameData", game},  {"TaskData", nullptr},
              {"AdData", nullptr}, {"SignData", nullptr}};
    // update replaces whole top-level keys without merging inside them: passing UserData
    // {"guide":"x"} also drops the uid nested there, while the outer uid stays.
    e.update(extra);
    return e;
}

}  // namespace

// An unusable entry is skipped without failing the call, so a list holding nothing readable gives
// true and no copies. An error object or HTML has no list at all and gives false.
TEST(CloudRestore, ReadsTheSavesListAndLeavesOutWhatThisBuildCannotRead) {
    struct Case {
        const char* name;
        std::string reply;
        bool ok;
        std::vector<std::string> uids;
    };
    const std::vector<Case> cases = {
        {"two accounts", savesWith({entry("a", 3, 10, 2), entry("b", 5, 1, 3)}).dump(), true, {"a", "b"}},
        {"no game record", savesWith({entry("a", 3, 10, 2, {{"GameData", nullptr}})}).dump(), true, {}},
        {"a record of the wrong shape",
         savesWith({entry("a", 3, 10, 2, {{"UserData", {{"guide", "x"}}}})}).dump(),
         true,
         {}},
        {"an entry without uid", savesWith({json{{"GameData", json::object()}}}).dump(), true, {}},
        {"empty list", savesWith({}).dump(), true, {}},
        {"not the list", R"({"error":{"code":"X"}})", false, {}},
        {"not JSON", "<html>", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<CloudRestore::CloudCopy> copies;
        std::string error;
        EXPECT_EQ(CloudRestore::parseSaves(c.reply, copies, error), c.ok);
        std::vector<std::string> uids;
        for (const auto& copy : copies) uids.push_back(copy.uid);
        EXPECT_EQ(uids, c.uids);
    }
    std::vector<CloudRestore::CloudCopy> copies;
    std::string error;
    ASSERT_TRUE(CloudRestore::parseSaves(savesWith({entry("b", 5, 1.5, 3)}).dump(), copies, error));
    // Progress is filled as level, coin, islands, which is not the order offerFor ranks by.
    EXPECT_EQ(copies[0].progress, (CloudRestore::Progress{5, 1.5, 3}));
    EXPECT_TRUE(copies[0].taskData.empty());
}

TEST(CloudRestore, OffersTheFurthestCopyOfAnotherInstall) {
    std::vector<CloudRestore::CloudCopy> copies;
    std::string error;
    // "old" loses on level 2 despite its 500 coins. "best" and "close" tie at level 4, and 2
    // islands beat 1 before the 99 coins are looked at.
    ASSERT_TRUE(CloudRestore::parseSaves(savesWith({entry("mine", 9, 9, 9), entry("old", 2, 500, 1),
                                                    entry("best", 4, 3, 2), entry("close", 4, 99, 1)})
                                             .dump(),
                                         copies, error));
    auto offer = CloudRestore::offerFor(copies, "mine");
    ASSERT_TRUE(offer);
    EXPECT_EQ(offer->uid, "best") << "level first, then islands, then coin; never this install's own";
    EXPECT_FALSE(CloudRestore::offerFor({copies[0]}, "mine"));
}

TEST(CloudRestore, AConfirmedCopyReplacesTheSaveAtTheNextStartWithTheOldOneKept) {
    engine::MemorySettingsStore store;
    const std::string user(CacheKeys::CacheKeys_UserData);
    const std::string game(CacheKeys::CacheKeys_GameData);
    const std::string task(CacheKeys::CacheKeys_TaskData);
    store.setString(user, R"({"uid":"mine","guide":3})");
    store.setString(game, R"({"level":1,"coin":7})");
    store.setString(task, R"({"dayActive":4})");
    // Stored so that the test can prove this second copy is removed along with the task record.
    store.setString(RecordStore::lastGoodKey(task), R"({"dayActive":4})");

    std::vector<CloudRestore::CloudCopy> copies;
    std::string error;
    ASSERT_TRUE(CloudRestore::parseSaves(savesWith({entry("other", 6, 1234, 4)}).dump(), copies, error));
    ASSERT_TRUE(CloudRestore::schedule(copies[0], store, error)) << error;
    EXPECT_EQ(store.getString(game), R"({"level":1,"coin":7})") << "nothing changes while the game runs";
    // The backup must hold this coin 8, not the 7 present at scheduling, which shows that the old
    // save is copied when the pending one is applied.
    store.setString(game, R"({"level":1,"coin":8})");  // the running game saves once more

    EXPECT_TRUE(CloudRestore::applyPending(store, 5000));
    EXPECT_EQ(json::parse(*store.getString(game))["coin"], 1234);
    EXPECT_EQ(json::parse(*store.getString(user))["uid"], "other");
    EXPECT_FALSE(store.has(task)) << "a record the copy lacks starts anew";
    EXPECT_FALSE(store.has(RecordStore::lastGoodKey(task)))
        << "and the old one does not come back through its last good copy";
    EXPECT_EQ(store.getString(CloudRestore::backupKey(game, 5000)), R"({"level":1,"coin":8})");
    EXPECT_EQ(store.getString(CloudRestore::backupKey(user, 5000)), R"({"uid":"mine","guide":3})");
    EXPECT_EQ(store.getString(CloudRestore::backupKey(task, 5000)), R"({"dayActive":4})");
    EXPECT_FALSE(store.has(CloudRestore::kPendingKey));
    EXPECT_FALSE(CloudRestore::applyPending(store, 6000)) << "applied once";
}

TEST(CloudRestore, ACopyThatCannotBeReadChangesNothing) {
    engine::MemorySettingsStore store;
    const std::string game(CacheKeys::CacheKeys_GameData);
    store.setString(game, R"({"level":1})");
    CloudRestore::CloudCopy bad;
    bad.uid = "x";
    bad.gameData = R"({"level":"high"})";
    std::string error;
    EXPECT_FALSE(CloudRestore::schedule(bad, store, error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(store.has(CloudRestore::kPendingKey));
    // A copy with no records is refused as well, so scheduling it cannot lead to an empty save.
    CloudRestore::CloudCopy empty;
    EXPECT_FALSE(CloudRestore::schedule(empty, store, error));
    // A damaged pending entry is dropped without touching the save.
    store.setString(CloudRestore::kPendingKey, "{half");
    EXPECT_FALSE(CloudRestore::applyPending(store, 1));
    EXPECT_EQ(store.getString(game), R"({"level":1})");
    EXPECT_FALSE(store.has(CloudRestore::kPendingKey));
}
