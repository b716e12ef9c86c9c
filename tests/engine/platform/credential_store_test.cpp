/*
 * Checks where credentials are kept, which file modes protect them and how damaged files are
 * handled. The file tests write through one store and read through another on the same path, so a
 * value counts as kept only if it reached the disk. The choice of path is tested from given
 * inputs, and with no usable folder the store keeps values in memory. The keyring test works on
 * the session's own keyring and removes its key at the end.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "engine/platform/CredentialStore.h"

namespace {

// Returns a path where nothing exists: the process id keeps parallel runs apart and leftovers are
// deleted. The folder is not created, so in the reopen test the store has to make it.
std::filesystem::path freshDir(const char* name) {
    auto dir = std::filesystem::temp_directory_path() /
               (std::string("orchard-cred-") + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    return dir;
}

// Keeps only the read, write and execute bits, so the result compares directly with modes such as
// 0600. If stat fails, the zeroed struct gives 0.
unsigned permissions(const std::filesystem::path& path) {
    struct stat info {};
    ::stat(path.c_str(), &info);
    return info.st_mode & 0777;
}

}  // namespace

TEST(FileCredentialStore, KeepsValuesPrivatelyAcrossReopens) {
    const auto dir = freshDir("reopen");
    const auto file = dir / "orchard-isles" / "credentials.json";
    {
        engine::FileCredentialStore store(file);
        EXPECT_FALSE(store.get("CacheKey_UserAccount"));
        EXPECT_TRUE(store.set("CacheKey_UserAccount", "a@b"));
        // The quote and the newline must be escaped in JSON, so this value checks that escaping
        // works in both directions.
        EXPECT_TRUE(store.set("CacheKey_UserPassword", "p\"w\n"));
        // Removing an unknown key must leave the stored values as they are.
        store.remove("nothing there");
    }
    EXPECT_EQ(permissions(file), 0600u);
    EXPECT_EQ(permissions(file.parent_path()), 0700u);
    engine::FileCredentialStore reopened(file);
    EXPECT_EQ(reopened.get("CacheKey_UserAccount"), "a@b");
    EXPECT_EQ(reopened.get("CacheKey_UserPassword"), "p\"w\n");
    reopened.remove("CacheKey_UserAccount");
    EXPECT_FALSE(engine::FileCredentialStore(file).get("CacheKey_UserAccount"));
    // Writing must not leave a temporary file with credentials beside the real one.
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".tmp"));
    std::filesystem::remove_all(dir);
}

TEST(FileCredentialStore, NarrowsAWidenedFileAndSurvivesAnUnreadableOne) {
    const auto dir = freshDir("damaged");
    const auto file = dir / "credentials.json";
    // Needed here because the test writes the file itself before a store exists.
    std::filesystem::create_directories(dir);
    struct Case {
        const char* name;
        std::string content;
        std::optional<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"readable by others", R"({"k":"v"})", "v"},
        {"not JSON", "{half", std::nullopt},
        {"not an object", R"(["k","v"])", std::nullopt},
        {"a value of the wrong kind is skipped", R"({"k":5})", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::ofstream(file) << c.content;
        // Widened again in each round, since the round before left the file at 0600. Opening the
        // store must narrow it even when the content is unusable.
        std::filesystem::permissions(file, std::filesystem::perms(0644));
        engine::FileCredentialStore store(file);
        EXPECT_EQ(store.get("k"), c.expected);
        EXPECT_EQ(permissions(file), 0600u);
        // Still usable: a new value replaces the damaged file.
        EXPECT_TRUE(store.set("k", "new"));
        EXPECT_EQ(engine::FileCredentialStore(file).get("k"), "new");
    }
    std::filesystem::remove_all(dir);
}

TEST(CredentialStores, FileLivesInTheConfigurationFolderApartFromTheSave) {
    struct Case {
        const char* name;
        std::optional<std::string> xdgConfigHome;
        std::optional<std::string> home;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"XDG_CONFIG_HOME", "/cfg", "/home/p", "/cfg/orchard-isles/credentials.json"},
        {"relative XDG_CONFIG_HOME is ignored", "cfg", "/home/p",
         "/home/p/.config/orchard-isles/credentials.json"},
        {"HOME only", std::nullopt, "/home/p", "/home/p/.config/orchard-isles/credentials.json"},
        {"neither", std::nullopt, std::nullopt, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::CredentialStores::Inputs inputs{c.xdgConfigHome, c.home, false};
        EXPECT_EQ(engine::CredentialStores::fileFor(inputs).string(), c.expected);
    }
    auto memoryOnly = engine::CredentialStores::open({std::nullopt, std::nullopt, false});
    EXPECT_EQ(memoryOnly->where(), "memory");
    EXPECT_TRUE(memoryOnly->set("k", "v"));
    EXPECT_EQ(memoryOnly->get("k"), "v");
}

// Runs only where a session bus serves the Secret Service (a desktop session); skipped elsewhere.
TEST(SecretServiceCredentialStore, KeepsRemovesAndReplacesValuesInTheKeyring) {
    if (!engine::SecretServiceCredentialStore::available())
        GTEST_SKIP() << "no Secret Service on a session bus";
    engine::SecretServiceCredentialStore store;
    // The process id keeps this key apart from those of other runs.
    const std::string key = "orchard-test-" + std::to_string(::getpid());
    EXPECT_FALSE(store.get(key));
    ASSERT_TRUE(store.set(key, "first"));
    ASSERT_TRUE(store.set(key, "second value"));
    // Read through a fresh instance, so the value comes from the keyring. Setting the key twice
    // must leave the second value.
    EXPECT_EQ(engine::SecretServiceCredentialStore().get(key), "second value");
    store.remove(key);
    EXPECT_FALSE(store.get(key));
}
