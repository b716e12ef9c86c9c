/*
 * Exercises loadOrCreateKeyFile on real files in a temporary directory: a first call creates the
 * key, a second must return the same bytes, and a wrong-sized file or an absent parent directory
 * makes it throw.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "ServerTestSupport.h"
#include "server/KeyFile.h"

namespace orchard_cloud::test {
namespace {

TEST(KeyFileTest, CreatedPrivateOnceAndReadBackTheSame) {
    TempDir dir;
    auto file = dir.path() / "token.key";
    TokenSigner::Key first = loadOrCreateKeyFile(file);
    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(std::filesystem::file_size(file), first.size());
    EXPECT_EQ(loadOrCreateKeyFile(file), first);
    EXPECT_NE(first, TokenSigner::Key{}) << "random, not zeros";
}

TEST(KeyFileTest, WrongSizedFileIsRefusedNotReplaced) {
    TempDir dir;
    auto file = dir.path() / "token.key";
    // An empty file counts as wrong-sized too, not as one still to be filled. The inner block
    // closes the stream, so the bytes are written out before the load.
    for (std::size_t size : {0u, 31u, 33u}) {
        { std::ofstream(file, std::ios::binary | std::ios::trunc) << std::string(size, 'k'); }
        EXPECT_THROW(loadOrCreateKeyFile(file), std::runtime_error) << size;
        EXPECT_EQ(std::filesystem::file_size(file), size) << "left as it was";
    }
    EXPECT_THROW(loadOrCreateKeyFile(dir.path() / "missing-dir" / "token.key"), std::runtime_error);
}

}  // namespace
}  // namespace orchard_cloud::test
