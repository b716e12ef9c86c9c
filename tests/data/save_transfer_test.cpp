/*
 * Exports a filled store as JSON text, then checks, applies or queues that text as an import.
 * check gets no store, so it can refuse a text, with a message and a Refusal kind, before anything
 * is replaced; apply takes what check returned. requestImport makes the same refusals before it
 * keeps an import under the pending key, and takePending collects it after the next start. The
 * digest test pins sha256Hex, which the edited exports need to carry a matching checksum.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "SqliteSaveFixture.h"
#include "data/RecordJson.h"
#include "data/RecordStore.h"
#include "data/SaveSchema.h"
#include "data/SaveTransfer.h"
#include "data/Sha256.h"

namespace {

using Json = nlohmann::json;

class SaveTransferTest : public SqliteSaveFixture {
  protected:
    // The base SetUp runs first, because the lines below already use the store and the clock.
    void SetUp() override {
        SqliteSaveFixture::SetUp();
        GameData game;
        game.islandList.push_back({1, 3, 2, 3, 0, 1, 0});
        game.coin = 5040;
        game.diamond = 7;
        UserData user;
        user.regTm = 1700000000000;
        user.activeTm = clock.nowMs();
        user.guide = 999;
        user.lang = "zh";
        store->setString(CacheKeys::CacheKeys_GameData, toJson(game));
        store->setString(CacheKeys::CacheKeys_UserData, toJson(user));
        store->setString(CacheKeys::CacheKeys_TaskData, toJson(TaskData{}));
        store->setString("CacheKey_Music", "0");
        store->setInt("CacheKey_TempHeroLessTm", 42);
        store->setString("redDot2", "2");
        // This entry, the two Cloud ones and the unreadable copy must stay out of an export. Both
        // secret values contain the word "secret", so one search of the whole document finds them
        // under whatever key they might turn up.
        store->setString("CacheKey_UserPassword", "hunter2-secret");
        store->setString("CloudRefreshToken", "refresh-secret");
        store->setString("CloudServerUrl", "http://127.0.0.1:8787");
        store->setString(RecordStore::unreadablePrefix(CacheKeys::CacheKeys_GameData) + "1", "{\"coin\":");
        store->setInt(SaveSchema::kVersionKey, SaveSchema::kCurrent);
    }

    /// The export with `change` made to its document and the checksum made right again.
    std::string tampered(const std::function<void(Json&)>& change, bool fixChecksum = true) {
        // The checksum covers the document without its own member, so the old one is erased before
        // the dump is hashed. Json keeps object keys sorted, which makes the dumped text
        // independent of the order in which members were added. With fixChecksum false the old
        // checksum stays beside the changed content.
        Json doc = Json::parse(SaveTransfer::exportText(*store, clock.nowMs()));
        change(doc);
        if (fixChecksum) {
            doc.erase("checksum");
            doc["checksum"] = sha256Hex(doc.dump());
        }
        return doc.dump();
    }
};

}  // namespace

TEST(Sha256, KnownDigests) {
    struct Case {
        std::string input, digest;
    };
    // The lengths exercise the padding: 56 bytes plus 9 of padding and length no longer fit one
    // 64-byte block and need two, and 1000 bytes run through 16 blocks.
    const Case cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {std::string(1000, 'a'), "41edece42d63e8d9bf515a9ba6932e1c20cbc9f5a5d134645adb5db1b9737ea3"},
    };
    for (const Case& c : cases) EXPECT_EQ(sha256Hex(c.input), c.digest) << c.input.size() << " bytes";
}

TEST_F(SaveTransferTest, AnExportHoldsEveryRecordAndThePlayersSettingsButNoSecret) {
    const Json doc = Json::parse(SaveTransfer::exportText(*store, clock.nowMs()));
    EXPECT_EQ(doc["format"], SaveTransfer::kFormat);
    EXPECT_EQ(doc["formatVersion"], SaveTransfer::kFormatVersion);
    EXPECT_EQ(doc["saveVersion"], SaveSchema::kCurrent);
    const Json& entries = doc["entries"];
    for (const char* key : {"CacheKeys_GameData", "CacheKeys_UserData", "CacheKeys_TaskData",
                            "CacheKey_Music", "CacheKey_TempHeroLessTm", "redDot2"})
        EXPECT_TRUE(entries.contains(key)) << key;
    EXPECT_EQ(entries["CacheKey_TempHeroLessTm"], 42) << "integers stay integers";
    // Matching on parts of the key covers a whole family of keys, not just the ones SetUp stored.
    for (const auto& [key, value] : entries.items()) {
        EXPECT_EQ(key.find("Cloud"), std::string::npos) << key;
        EXPECT_EQ(key.find("Password"), std::string::npos) << key;
        EXPECT_EQ(key.find(".unreadable."), std::string::npos) << key;
    }
    EXPECT_EQ(doc.dump().find("secret"), std::string::npos);
}

TEST_F(SaveTransferTest, AnImportReplacesTheSaveAndKeepsThisMachinesAccount) {
    // The text is taken while the store still holds 5040 coin. The store is then overwritten with
    // 3, so reading 5040 later proves that the value came from the import.
    const std::string text = SaveTransfer::exportText(*store, clock.nowMs());
    // Another player on this machine, whose save the import replaces.
    GameData other;
    other.coin = 3;
    store->setString(CacheKeys::CacheKeys_GameData, toJson(other));
    store->setString(RecordStore::lastGoodKey(CacheKeys::CacheKeys_GameData), toJson(other));
    // This key is not in the export. Its absence after the import shows that settings are replaced
    // and not merged.
    store->setString("redDot5", "5");
    std::string error;
    const auto checked = SaveTransfer::check(text, clock.nowMs(), error);
    ASSERT_TRUE(checked) << error;
    // The six entries are the three records and the three settings that the export test looks for.
    EXPECT_EQ(SaveTransfer::apply(*store, *checked, clock.nowMs()), 6u);
    start();
    GameData game;
    ASSERT_TRUE(Data::loadRecord(CacheKeys::CacheKeys_GameData, game));
    EXPECT_EQ(game.coin, 5040);
    GameData good;
    ASSERT_TRUE(fromJson(
        store->getString(RecordStore::lastGoodKey(CacheKeys::CacheKeys_GameData)).value_or(""), good, error));
    EXPECT_EQ(good.coin, 5040) << "no copy of the replaced player is left to restore from";
    EXPECT_FALSE(store->has("redDot5")) << "the replaced player's own settings go";
    EXPECT_EQ(store->getString("CloudRefreshToken").value_or(""), "refresh-secret")
        << "this machine's account stays";
    EXPECT_EQ(SaveSchema::storedVersion(*store), SaveSchema::kCurrent);
}

TEST_F(SaveTransferTest, AnImportIsCheckedWholeBeforeAnythingIsReplaced) {
    using Refusal = SaveTransfer::Refusal;
    struct Case {
        const char* name;
        std::string text;
        const char* why;
        Refusal kind;
    };
    // Apart from "damaged on the way", each case built by tampered has a right checksum, so the
    // change itself must cause the refusal. In that one case Music goes from "0" to "1" under the
    // old checksum. The why text needs to be only a part of the message.
    const Case cases[] = {
        {"not JSON", "{\"format\":", "not a JSON object", Refusal::NotAnExport},
        {"another file", "{\"format\":\"something-else\"}", "not an exported save of this game",
         Refusal::NotAnExport},
        {"damaged on the way", tampered([](Json& d) { d["entries"]["CacheKey_Music"] = "1"; }, false),
         "its checksum does not match", Refusal::Damaged},
        {"a newer format", tampered([](Json& d) { d["formatVersion"] = 9; }), "made by a newer version",
         Refusal::FromNewerGame},
        {"a newer save", tampered([](Json& d) { d["saveVersion"] = SaveSchema::kCurrent + 1; }),
         "a save of a newer version", Refusal::FromNewerGame},
        {"an unreadable record",
         tampered([](Json& d) { d["entries"]["CacheKeys_GameData"] = "{\"coin\":\"many\"}"; }),
         "the record CacheKeys_GameData cannot be read: $.coin", Refusal::Damaged},
        {"beyond the configuration", tampered([](Json& d) {
             // The record is well formed and has a single value out of range, so it passes the
             // reading of records and is refused by the configuration check.
             GameData g;
             g.boatNum = 10000;
             d["entries"]["CacheKeys_GameData"] = toJson(g);
         }),
         "outside what the configuration allows: Saved record CacheKeys_GameData: $.boatNum 10000",
         Refusal::BeyondConfiguration},
        {"no game record", tampered([](Json& d) { d["entries"].erase("CacheKeys_GameData"); }),
         "the export has no CacheKeys_GameData", Refusal::NotAnExport},
        {"a key this game does not take",
         tampered([](Json& d) { d["entries"]["CacheKey_UserPassword"] = "x"; }),
         "an entry this game does not take: CacheKey_UserPassword", Refusal::NotAnExport},
        {"an entry of the wrong kind", tampered([](Json& d) { d["entries"]["redDot2"] = 1.5; }),
         "neither a text nor a whole number", Refusal::NotAnExport},
    };
    // Compared again after all refusals, to show that none of them touched the game record.
    const std::string before = store->getString(CacheKeys::CacheKeys_GameData).value_or("");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        // Reset before each call, so that a kind left over from an earlier call cannot satisfy the
        // comparison.
        Refusal kind = Refusal::None;
        EXPECT_FALSE(SaveTransfer::check(c.text, clock.nowMs(), error, &kind));
        EXPECT_NE(error.find(c.why), std::string::npos) << error;
        EXPECT_EQ(kind, c.kind);
        // The panel's path: refused before it is kept for the next start.
        const auto file = dir / "import.json";
        // The stream is a temporary and closes at the end of this statement, so the text is
        // completely written before requestImport opens the file.
        std::ofstream(file) << c.text;
        kind = Refusal::None;
        EXPECT_FALSE(SaveTransfer::requestImport(*store, file, clock.nowMs(), error, &kind));
        EXPECT_EQ(kind, c.kind);
        EXPECT_FALSE(store->has(SaveTransfer::kPendingKey));
    }
    std::string error;
    Refusal kind = Refusal::None;
    // A file that cannot be opened has its own kind, apart from Damaged and NotAnExport, which
    // judge content that was read.
    EXPECT_FALSE(SaveTransfer::checkFile(dir / "no-such-file.json", clock.nowMs(), error, &kind));
    EXPECT_EQ(kind, Refusal::CannotRead);
    EXPECT_EQ(store->getString(CacheKeys::CacheKeys_GameData).value_or(""), before);
}

TEST_F(SaveTransferTest, AnImportAskedForWhilePlayingWaitsForTheNextStart) {
    const auto file = dir / "exports" / "mine.json";
    std::string error;
    ASSERT_TRUE(SaveTransfer::exportTo(*store, file, clock.nowMs(), error)) << error;
    // A finished export must leave nothing behind under the .partial name.
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".partial"));
    ASSERT_TRUE(SaveTransfer::requestImport(*store, file, clock.nowMs(), error)) << error;
    // The restart lies between asking and taking, so the pending import has to survive in the
    // store and not just in memory.
    start();
    const auto pending = SaveTransfer::takePending(*store, clock.nowMs(), error);
    ASSERT_TRUE(pending) << error;
    EXPECT_FALSE(store->has(SaveTransfer::kPendingKey)) << "taken once";
    // The first call removed the key, so this one finds nothing; otherwise the same import would
    // come back at a later start.
    EXPECT_FALSE(SaveTransfer::takePending(*store, clock.nowMs(), error));
}
