/*
 * Holds the storage backends to one contract by running the same tests on each: nodes,
 * credentials, player bindings and events go in through Storage and are read back where a lookup
 * is used. WriteBatcher is tested on top of a real backend for concurrent writes, and alone for
 * how it merges a batch. The closing tests construct each backend with an unusable location and
 * expect a StorageError.
 */
#include <gtest/gtest.h>

#include <thread>

#include "ServerTestSupport.h"
#include "server/WriteBatcher.h"

namespace orchard_cloud::test {
namespace {

// Each test body runs once per backend. Tests take their keys from uniqueName, so rows already in
// a store do not collide with new ones.
class StorageTest : public ::testing::TestWithParam<Backend> {
  protected:
    void SetUp() override { ORCHARD_OPEN_BACKEND_OR_SKIP(storage_, GetParam(), dir_); }

    // Declared before storage_ and therefore destroyed after it: the storage closes before its
    // directory object goes away.
    TempDir dir_;
    std::unique_ptr<Storage> storage_;
};

TEST_P(StorageTest, NodeValuesComeBackByteForByte) {
    struct Case {
        const char* name;
        std::string json;
    };
    const Case cases[] = {
        {"object", R"({"uid":"u1","coin":12.5,"list":[1,2,3]})"},
        {"quotes and sql text", R"({"name":"O'Brien\"); DROP TABLE nodes; --"})"},
        {"unicode", "{\"name\":\"果园 \\u00e9\",\"emoji\":\"\xF0\x9F\x8D\x8E\"}"},
        {"string value", R"("p-123")"},
        {"null literal", "null"},
        {"large value", "[\"" + std::string(200 * 1024, 'x') + "\"]"},
    };
    for (const Case& c : cases) {
        std::string path = uniqueName("UserData/u");
        storage_->putNodes({{path, c.json, 1, std::nullopt, std::nullopt}});
        auto back = storage_->getNode(path);
        ASSERT_TRUE(back.has_value()) << c.name;
        EXPECT_EQ(*back, c.json) << c.name;
    }
    // The SQL-looking value did not reach the database as a statement.
    EXPECT_FALSE(storage_->getNode("UserData/absent").has_value());
}

TEST_P(StorageTest, WholeNodeWritesReplaceAndABatchStoresEveryPath) {
    std::string path = uniqueName("GameData/u");
    storage_->putNodes({{path, R"({"coin":1,"gems":2})", 1, std::nullopt, std::nullopt}});
    storage_->putNodes({{path, R"({"coin":3})", 2, std::nullopt, std::nullopt}});
    // The second write drops "gems": a node is replaced as a whole, never merged field by field.
    EXPECT_EQ(storage_->getNode(path), std::optional<std::string>(R"({"coin":3})"));

    // Fifty distinct paths go into a single putNodes call, and each must be readable afterwards
    // with its own value.
    std::vector<NodeWrite> batch;
    for (int i = 0; i < 50; ++i)
        batch.push_back(
            {uniqueName("AdData/b") + "-" + std::to_string(i), "[" + std::to_string(i) + "]", i, {}, {}});
    storage_->putNodes(batch);
    for (const NodeWrite& write : batch) EXPECT_EQ(storage_->getNode(write.path), write.json) << write.path;
}

TEST_P(StorageTest, CredentialsAreUniqueByLoginAndFoundByLoginOrId) {
    for (CredentialKind kind : {CredentialKind::Account, CredentialKind::Player}) {
        Credential first{uniqueName("id"), uniqueName("login"), "$argon2id$hash", 42};
        ASSERT_TRUE(storage_->createCredential(kind, first));
        // The id is new and only the login repeats, so the refusal can come from nothing but the
        // login. It is reported as false, not as an exception.
        Credential sameLogin{uniqueName("id"), first.login, "$argon2id$other", 43};
        EXPECT_FALSE(storage_->createCredential(kind, sameLogin)) << "a login is taken once";

        auto byLogin = storage_->findByLogin(kind, first.login);
        ASSERT_TRUE(byLogin.has_value());
        EXPECT_EQ(byLogin->id, first.id);
        EXPECT_EQ(byLogin->pwHash, first.pwHash);
        EXPECT_EQ(byLogin->createdMs, 42);
        EXPECT_EQ(storage_->findById(kind, first.id)->login, first.login);
        // The refused credential must leave no trace, even under its own unused id.
        EXPECT_FALSE(storage_->findById(kind, sameLogin.id).has_value());
        // Rows exist at this point, so a login pasted into the SQL text would make the condition
        // true and find one; as a plain value it matches nothing.
        EXPECT_FALSE(storage_->findByLogin(kind, "' OR '1'='1").has_value());
    }
    // Accounts and players are separate name spaces.
    Credential account{uniqueName("id"), uniqueName("shared"), "h", 1};
    ASSERT_TRUE(storage_->createCredential(CredentialKind::Account, account));
    EXPECT_FALSE(storage_->findByLogin(CredentialKind::Player, account.login).has_value());
}

TEST_P(StorageTest, BindingsListEveryUidOfAPlayerAndMoveWhenRebound) {
    std::string player = uniqueName("p"), other = uniqueName("p");
    std::string uidA = uniqueName("a"), uidB = uniqueName("b");
    // Builds a binding write. The node's JSON is the player id in quotes, while uid and pid also
    // travel as separate fields, which ordinary node writes leave empty; uidsOfPlayer answers the
    // reverse question of which uids belong to a player.
    auto bind = [](const std::string& uid, const std::string& pid, std::int64_t at) {
        return NodeWrite{"AccountData/uid2pid/" + uid, "\"" + pid + "\"", at, uid, pid};
    };
    storage_->putNodes({bind(uidA, player, 10), bind(uidB, player, 20)});
    // Comparing whole vectors makes the order part of the contract: uidA, bound at 10, comes
    // before uidB, bound at 20.
    EXPECT_EQ(storage_->uidsOfPlayer(player), (std::vector<std::string>{uidA, uidB}));
    EXPECT_EQ(storage_->getNode("AccountData/uid2pid/" + uidA), "\"" + player + "\"");

    storage_->putNodes({bind(uidA, other, 30)});
    // A uid belongs to one player at a time, so binding uidA to the other player also has to take
    // it off the first one's list.
    EXPECT_EQ(storage_->uidsOfPlayer(player), (std::vector<std::string>{uidB}));
    EXPECT_EQ(storage_->uidsOfPlayer(other), (std::vector<std::string>{uidA}));
    EXPECT_TRUE(storage_->uidsOfPlayer(uniqueName("nobody")).empty());
}

TEST_P(StorageTest, YangEventsAreStoredWithAndWithoutTime) {
    EXPECT_NO_THROW(storage_->addYangEvent({uniqueName("u"), "adRemoveUse", 2, std::nullopt, 5}));
    // This time is far beyond 32 bits, so the backend needs a 64-bit column for it.
    EXPECT_NO_THROW(storage_->addYangEvent({uniqueName("u"), "adBackUse", 1, 1798000000000, 6}));
}

TEST_P(StorageTest, GroupCommitStoresEveryConcurrentWrite) {
    WriteBatcher batcher(*storage_, 16, storage_->concurrentCommits());
    // Each thread owns one path and writes n from 0 to 24 to it, which gives 200 writes on 8
    // paths. Paths are not shared between threads, so the expected final value does not depend on
    // scheduling.
    std::string prefix = uniqueName("TaskData/c");
    constexpr int kThreads = 8, kWrites = 25;
    std::vector<std::thread> writers;
    for (int t = 0; t < kThreads; ++t)
        writers.emplace_back([&, t] {
            for (int i = 0; i < kWrites; ++i)
                batcher.write(
                    {prefix + "-" + std::to_string(t), "{\"n\":" + std::to_string(i) + "}", i, {}, {}});
        });
    // The reads follow the joins with no flush in between and the batcher still alive, so write
    // may not return before its value is stored. Each path must end at n = 24, which also fails if
    // an older write lands after a newer one.
    for (auto& writer : writers) writer.join();
    for (int t = 0; t < kThreads; ++t)
        EXPECT_EQ(storage_->getNode(prefix + "-" + std::to_string(t)),
                  "{\"n\":" + std::to_string(kWrites - 1) + "}");
}

TEST_P(StorageTest, DataSurvivesReopening) {
    std::string path = uniqueName("SignData/u");
    storage_->putNodes({{path, "[1]", 1, std::nullopt, std::nullopt}});
    // The first storage is closed before the second opens on the same directory, so the value must
    // come from what was persisted and not from memory held by the old object.
    storage_.reset();
    storage_ = openBackend(GetParam(), dir_);
    EXPECT_EQ(storage_->getNode(path), std::optional<std::string>("[1]"));
}

TEST(WriteBatcherTest, ABatchKeepsTheNewestWriteOfEachPathInPathOrder) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> writes;
        std::vector<std::pair<std::string, std::string>> stored;
    };
    // In the last case "a" is written as 2 and then as 4, so only 4 remains, and the result runs
    // a, b, c whatever the arrival order. A fixed order matters when batches commit side by side:
    // two that lock the same rows in different orders can deadlock.
    const Case cases[] = {
        {"empty", {}, {}},
        {"one", {{"a", "1"}}, {{"a", "1"}}},
        {"same path twice", {{"a", "1"}, {"a", "2"}}, {{"a", "2"}}},
        {"sorted by path",
         {{"c", "1"}, {"a", "2"}, {"b", "3"}, {"a", "4"}},
         {{"a", "4"}, {"b", "3"}, {"c", "1"}}},
    };
    for (const Case& c : cases) {
        std::vector<NodeWrite> writes;
        // All writes carry time 0, so "newest" here means later in the vector, not a larger
        // timestamp.
        for (const auto& [path, json] : c.writes) writes.push_back({path, json, 0, {}, {}});
        std::vector<std::pair<std::string, std::string>> stored;
        for (const NodeWrite& write : WriteBatcher::coalesce(writes))
            stored.emplace_back(write.path, write.json);
        EXPECT_EQ(stored, c.stored) << c.name;
    }
}

// Instantiates the fixture's tests for both backends; backendName supplies the suffix that tells
// them apart in the test names.
INSTANTIATE_TEST_SUITE_P(Backends, StorageTest, ::testing::Values(Backend::Sqlite, Backend::Postgres),
                         backendName);

TEST(PgStorageTest, UnreachableDatabaseIsAClearErrorWithoutThePassword) {
    try {
        // The host parameter names a socket directory that does not exist, so the connection fails
        // locally without needing a server or network.
        PgStorage storage("postgresql://orchard:s3cret-pw@/nodb?host=/nonexistent-socket-dir", 1);
        // Reached only if the constructor returns. An exception of another type is not caught here
        // and fails the test as well.
        FAIL() << "connected to nothing";
    } catch (const StorageError& e) {
        EXPECT_NE(std::string(e.what()).find("cannot connect"), std::string::npos);
        // Connection errors tend to end up in logs, so the message must not echo the password from
        // the connection string.
        EXPECT_EQ(std::string(e.what()).find("s3cret-pw"), std::string::npos);
    }
}

TEST(SqliteStorageTest, UnwritableLocationIsAClearError) {
    // SQLite can create a missing database file but not its missing parent directories, so opening
    // fails, and the constructor itself must report it.
    EXPECT_THROW(SqliteStorage("/nonexistent-dir/for/sure/cloud.sqlite"), StorageError);
}

}  // namespace
}  // namespace orchard_cloud::test
