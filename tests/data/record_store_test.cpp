/*
 * Tests how RecordStore loads a record, with a store in memory and a clock that stands still. A
 * load ends in one of four outcomes: Missing, Loaded, Restored from the last good copy, or Lost. A
 * readable text also becomes the new good copy, and an unreadable one is moved to a key of its own
 * and logged as an error before the copy is tried. Each test arranges the two keys, calls load and
 * then looks at the outcome, the record, the store and the captured errors.
 */
#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <vector>

#include "data/RecordStore.h"
#include "engine/platform/Log.h"
#include "engine/platform/MemorySettingsStore.h"

namespace {

// Keeps error lines only, so the tests can count them without other log output getting in the way.
class CapturingSink : public engine::LogSink {
  public:
    void write(engine::LogLevel level, std::string_view line) override {
        std::lock_guard lock(mutex);
        if (level == engine::LogLevel::Error) errors.emplace_back(line);
    }
    std::mutex mutex;
    std::vector<std::string> errors;
};

class RecordStoreTest : public ::testing::Test {
  protected:
    // setSink returns the sink it replaces. TearDown puts that one back, so later tests in the
    // same program do not log into this fixture's sink.
    void SetUp() override { previous = engine::Log::setSink(sink); }
    void TearDown() override { engine::Log::setSink(previous); }

    std::vector<std::string> keysWithPrefix(const std::string& prefix,
                                            const std::vector<std::string>& candidates) {
        std::vector<std::string> found;
        for (const auto& k : candidates)
            if (k.rfind(prefix, 0) == 0 && store.has(k)) found.push_back(k);
        return found;
    }

    // Members are built in the order they are declared, so the store and the clock must stay above
    // the RecordStore that is made from them.
    engine::MemorySettingsStore store;
    engine::ManualClock clock{1704096000000};
    RecordStore records{store, clock};
    std::shared_ptr<CapturingSink> sink = std::make_shared<CapturingSink>();
    std::shared_ptr<engine::LogSink> previous;
    static constexpr const char* kKey = "CacheKeys_GameData";
    // The number is the clock's fixed time, which makes the name of a text set aside known in
    // advance.
    const std::string kAside = std::string(kKey) + ".unreadable.1704096000000";
};

TEST_F(RecordStoreTest, NothingStoredIsMissing) {
    GameData game;
    EXPECT_EQ(records.load(kKey, game), RecordStore::Outcome::Missing);
    // An empty text counts as no record and not as a broken one. The size of 1 shows that it was
    // neither set aside nor copied.
    store.setString(kKey, "");
    EXPECT_EQ(records.load(kKey, game), RecordStore::Outcome::Missing);
    EXPECT_EQ(store.size(), 1u);
}

TEST_F(RecordStoreTest, AReadableTextLoadsAndBecomesTheLastGoodCopy) {
    store.setString(kKey, R"({"coin":40,"v":3})");
    GameData game;
    EXPECT_EQ(records.load(kKey, game), RecordStore::Outcome::Loaded);
    EXPECT_EQ(game.coin, 40);
    // The copy is the stored text itself. A record written anew would contain all members with
    // their defaults and not just these two.
    EXPECT_EQ(store.getString(RecordStore::lastGoodKey(kKey)).value_or(""), R"({"coin":40,"v":3})");
}

TEST_F(RecordStoreTest, AnUnreadableTextIsSetAsideLoggedAndTheLastGoodCopyRestored) {
    store.setString(kKey, R"({"coin":40,"v":3})");
    GameData game;
    // This load is what creates the good copy that the rest of the test relies on.
    records.load(kKey, game);                      // a start that read it
    store.setString(kKey, R"({"coin":41,"v":4)");  // then something left a broken text

    GameData restored;
    EXPECT_EQ(records.load(kKey, restored), RecordStore::Outcome::Restored);
    EXPECT_EQ(restored.coin, 40);
    EXPECT_EQ(store.getString(kAside).value_or(""), R"({"coin":41,"v":4)");
    EXPECT_EQ(store.getString(kKey).value_or(""), R"({"coin":40,"v":3})") << "the good copy is written back";
    // One error line carries both the reason and the key of the text set aside, so the log alone
    // is enough to find the broken text again.
    ASSERT_EQ(sink->errors.size(), 1u);
    EXPECT_NE(sink->errors[0].find("$: not valid JSON"), std::string::npos);
    EXPECT_NE(sink->errors[0].find(kAside), std::string::npos);

    // The next start reads the restored text and sets nothing more aside.
    EXPECT_EQ(records.load(kKey, restored), RecordStore::Outcome::Loaded);
    EXPECT_EQ(sink->errors.size(), 1u);
}

TEST_F(RecordStoreTest, UnreadableWithoutAGoodCopyIsKeptAndReportedLost) {
    // The text is valid JSON, but coin has the wrong type. That makes it as unreadable as a broken
    // text.
    store.setString(kKey, R"({"coin":"lots"})");
    GameData game;
    game.coin = 5;
    EXPECT_EQ(records.load(kKey, game), RecordStore::Outcome::Lost);
    EXPECT_EQ(game.coin, 5) << "the caller's record is not touched";
    EXPECT_EQ(store.getString(kAside).value_or(""), R"({"coin":"lots"})");
    ASSERT_EQ(sink->errors.size(), 1u);
    EXPECT_NE(sink->errors[0].find("$.coin: expected a number"), std::string::npos);
}

TEST_F(RecordStoreTest, SetAsideTextsNeverOverwriteEachOther) {
    store.setString(kKey, "broken one");
    GameData game;
    records.load(kKey, game);
    store.setString(kKey, "broken two");
    // The clock has not moved, so both texts ask for the same name and the second has to take the
    // suffix .1.
    records.load(kKey, game);  // same millisecond
    EXPECT_EQ(store.getString(kAside).value_or(""), "broken one");
    EXPECT_EQ(store.getString(kAside + ".1").value_or(""), "broken two");
}

TEST_F(RecordStoreTest, ALostCurrentTextIsRestoredFromTheLastGoodCopy) {
    // Only the copy exists here. A record whose own key is empty is not reported as Missing while
    // a good copy can still be read.
    store.setString(RecordStore::lastGoodKey(kKey), R"({"diamond":9})");
    GameData game;
    EXPECT_EQ(records.load(kKey, game), RecordStore::Outcome::Restored);
    EXPECT_EQ(game.diamond, 9);
}

TEST_F(RecordStoreTest, AnIntegerUnderARecordKeyIsKeptAsText) {
    // As text this is 12, which is valid JSON but not an object, so it cannot be a record. It is
    // still kept, in its text form.
    store.setInt(kKey, 12);
    GameData game;
    EXPECT_EQ(records.load(kKey, game), RecordStore::Outcome::Lost);
    EXPECT_EQ(store.getString(kAside).value_or(""), "12");
}

TEST_F(RecordStoreTest, AnUnreadableLastGoodCopyIsSetAsideToo) {
    store.setString(kKey, "broken");
    store.setString(RecordStore::lastGoodKey(kKey), "also broken");
    GameData game;
    EXPECT_EQ(records.load(kKey, game), RecordStore::Outcome::Lost);
    EXPECT_EQ(store.getString(kAside).value_or(""), "broken");
    // The broken copy is set aside under a name made from its own key, so the two texts can be
    // told apart. The copy's key is then gone, and a later load will not try it again.
    EXPECT_EQ(store.getString(RecordStore::lastGoodKey(kKey) + ".unreadable.1704096000000").value_or(""),
              "also broken");
    EXPECT_FALSE(store.has(RecordStore::lastGoodKey(kKey)));
}

}  // namespace
