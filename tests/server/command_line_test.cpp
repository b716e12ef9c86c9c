/*
 * Checks how argument lists become server settings, which lists are refused with
 * std::invalid_argument, and which hosts count as loopback. Everything is tested on plain strings,
 * with no server started.
 */
#include <gtest/gtest.h>

#include "server/CommandLine.h"

namespace orchard_cloud {
namespace {

TEST(CommandLineTest, ReadsEveryOption) {
    CommandLine line = parseCommandLine(
        {"--data-dir",      "/d",    "--port",           "0",     "--host",          "0.0.0.0",
         "--tls-cert",      "c.pem", "--tls-key",        "k.pem", "--database",      "postgresql://h/db",
         "--pool",          "4",     "--token-key-file", "/k",    "--threads",       "8",
         "--pwhash-ops",    "1",     "--pwhash-mem-kib", "8",     "--trusted-proxy", "127.0.0.1",
         "--address-limit", "100/3", "--account-limit",  "5/0"});
    EXPECT_EQ(line.dataDir, "/d");
    EXPECT_EQ(line.server.port, 0);
    EXPECT_EQ(line.server.host, "0.0.0.0");
    EXPECT_TRUE(line.server.tls());
    EXPECT_EQ(line.databaseUrl, "postgresql://h/db");
    EXPECT_EQ(line.poolSize, 4);
    EXPECT_EQ(line.tokenKeyFile, "/k");
    EXPECT_EQ(line.server.threads, 8);
    EXPECT_EQ(line.server.passwordCost.opsLimit, 1u);
    // The option is given in KiB and stored in bytes, so 8 becomes 8192.
    EXPECT_EQ(line.server.passwordCost.memLimitBytes, 8u * 1024u);
    EXPECT_EQ(line.server.trustedProxy, "127.0.0.1");
    EXPECT_EQ(line.server.signInPerAddress.burst, 100);
    // A limit reads as burst/seconds: "100/3" allows 100 at once and refills every 3000 ms. A
    // refill of 0 seconds, as in "5/0" below, is stored as 1 ms and not as 0.
    EXPECT_EQ(line.server.signInPerAddress.refillMs, 3000);
    EXPECT_EQ(line.server.signInPerAccount.burst, 5);
    EXPECT_EQ(line.server.signInPerAccount.refillMs, 1);
}

TEST(CommandLineTest, RefusesWhatCannotRun) {
    // Each list has one reason to fail, such as a missing value, a port above 65535, trailing
    // letters after a number or a certificate without its key. A database URL does not replace
    // --data-dir, and a burst of 0 is refused although a refill of 0 is accepted.
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"--port", "8787"},
        {"--data-dir"},
        {"--data-dir", "/d", "--port", "70000"},
        {"--data-dir", "/d", "--port", "80x"},
        {"--data-dir", "/d", "--tls-cert", "c.pem"},
        {"--data-dir", "/d", "--database", "mysql://h/db"},
        {"--data-dir", "/d", "--bogus"},
        {"--database", "postgresql://h/db"},
        {"--data-dir", "/d", "--address-limit", "30"},
        {"--data-dir", "/d", "--address-limit", "0/2"},
        {"--data-dir", "/d", "--account-limit", "10/x"},
    };
    for (const auto& args : cases) {
        std::string joined;
        for (const auto& a : args) joined += a + " ";
        EXPECT_THROW(parseCommandLine(args), std::invalid_argument) << joined;
    }
}

TEST(CommandLineTest, LoopbackHostsAreRecognised) {
    for (const char* host : {"127.0.0.1", "127.1.2.3", "localhost", "::1"})
        EXPECT_TRUE(isLoopbackHost(host)) << host;
    for (const char* host : {"0.0.0.0", "::", "192.168.1.2", "example.org", "1127.0.0.1"})
        EXPECT_FALSE(isLoopbackHost(host)) << host;
}

}  // namespace
}  // namespace orchard_cloud
