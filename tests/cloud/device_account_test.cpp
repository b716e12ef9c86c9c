/*
 * Checks the account identity derived from a machine id and the settings that name the cloud
 * server. The email cases compare against one reference built from a fixed id, key and domain, so
 * a changed input has to show as a different or an empty result. The settings cases take a fresh
 * in-memory store per row and load twice, first with the command line and then without it, so the
 * second load sees just what the first one left in the store.
 */
#include <gtest/gtest.h>

#include <set>

#include "cloud/CloudSettings.h"
#include "cloud/DeviceAccount.h"
#include "engine/platform/MemorySettingsStore.h"

TEST(DeviceAccount, TheEmailIsAStableKeyedHashThatNeverShowsTheMachineId) {
    const std::string id = "4c4c4544004d3510804cb2c04f503232";
    const std::string email = DeviceAccount::email(id, "key-a", "players.test");
    EXPECT_EQ(email, DeviceAccount::email(id, "key-a", "players.test"))
        << "the same machine, the same account";
    // 32 characters before the separator, 1 for the separator and 12 for the domain: 45 in all.
    EXPECT_EQ(email.size(), 32 + 1 + std::string("players.test").size());
    EXPECT_EQ(email.find(id), std::string::npos);
    // A shortened id would pass the full-length search above, so its first 8 characters are looked
    // for too.
    EXPECT_EQ(email.find(id.substr(0, 8)), std::string::npos);
    struct Case {
        const char* name;
        std::string id, key, domain;
        bool differs;  // from `email`; an empty expected result otherwise
    };
    // The first row changes only the last character of the id, and the emails must still differ.
    // The last two rows lack an input and must give no email at all.
    const std::vector<Case> cases = {
        {"another machine", "4c4c4544004d3510804cb2c04f503233", "key-a", "players.test", true},
        {"another key", id, "key-b", "players.test", true},
        {"no machine id", "", "key-a", "players.test", false},
        {"no mail domain", id, "key-a", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string other = DeviceAccount::email(c.id, c.key, c.domain);
        if (c.differs) {
            EXPECT_NE(other, email);
        } else {
            EXPECT_EQ(other, "");
        }
    }
}

TEST(DeviceAccount, PasswordsAreRandom32ByteTexts) {
    std::set<std::string> seen;
    for (int i = 0; i < 50; ++i) {
        const std::string password = DeviceAccount::newPassword();
        // 32 bytes are 256 bits; at 6 bits a character they need 43 characters, with no "="
        // padding, which the search below would reject.
        EXPECT_EQ(password.size(), 43u);
        EXPECT_EQ(
            password.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_"),
            std::string::npos);
        seen.insert(password);
    }
    // The set drops duplicates, so 50 entries mean that no two passwords were alike.
    EXPECT_EQ(seen.size(), 50u);
}

TEST(CloudSettings, TheServerAddressComesFromTheCommandLineAndIsRemembered) {
    struct Case {
        const char* name;
        std::optional<std::string> stored;
        std::optional<std::string> commandLine;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"nothing set: offline", std::nullopt, std::nullopt, ""},
        {"given on the command line", std::nullopt, "http://127.0.0.1:8787/", "http://127.0.0.1:8787"},
        {"remembered from an earlier start", "https://cloud.example.org", std::nullopt,
         "https://cloud.example.org"},
        {"the command line replaces it", "https://old.example.org", "http://new.example.org:1",
         "http://new.example.org:1"},
        {"off forgets it", "https://old.example.org", "off", ""},
        {"a stored address that is no URL is not used", "ftp://x", std::nullopt, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::MemorySettingsStore store;
        if (c.stored) store.setString(CloudSettings::kServerUrlKey, *c.stored);
        // A null pointer means that the option was not given, which leaves the stored address in
        // force.
        CloudSettings loaded = CloudSettings::load(store, c.commandLine ? &*c.commandLine : nullptr);
        EXPECT_EQ(loaded.serverUrl, c.expected);
        EXPECT_EQ(loaded.mailDomain, CloudSettings::kDefaultMailDomain);
        // The next start without the option sees the same address.
        EXPECT_EQ(CloudSettings::load(store, nullptr).serverUrl, c.expected);
    }
}
