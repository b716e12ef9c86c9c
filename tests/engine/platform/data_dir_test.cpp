/*
 * Checks how the data folder is chosen and created. The first test gives choose() fixed inputs;
 * the second runs resolve() under a temporary folder and covers a new folder, an existing one, one
 * that cannot be made and no inputs at all.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "engine/platform/DataDir.h"

using namespace engine;
namespace fs = std::filesystem;

TEST(DataDir, ChoosesOverrideThenXdgThenHome) {
    struct Case {
        DataDir::Inputs inputs;
        fs::path expected;
    };
    // An override is used as it stands, while the other two sources get a subfolder appended. With
    // no source the path stays empty.
    const Case cases[] = {
        {{fs::path("/tmp/custom"), "/xdg", "/home/u"}, "/tmp/custom"},
        {{std::nullopt, "/xdg", "/home/u"}, "/xdg/orchard-isles"},
        {{std::nullopt, "relative/xdg", "/home/u"},
         "/home/u/.local/share/orchard-isles"},  // relative is ignored
        {{std::nullopt, std::nullopt, "/home/u"}, "/home/u/.local/share/orchard-isles"},
        {{std::nullopt, std::nullopt, std::nullopt}, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(DataDir::choose(c.inputs), c.expected);
}

TEST(DataDir, ResolveCreatesTheFolderOrSaysWhy) {
    fs::path base = fs::temp_directory_path() / ("orchard-datadir-" + std::to_string(::getpid()));
    fs::remove_all(base);
    auto made = DataDir::resolve({std::nullopt, base.string(), std::nullopt});
    ASSERT_TRUE(made) << made.error;
    EXPECT_EQ(made.path, base / "orchard-isles");
    EXPECT_TRUE(fs::is_directory(made.path));
    EXPECT_TRUE(DataDir::resolve({std::nullopt, base.string(), std::nullopt}));  // already there is fine

    fs::path blocker = base / "file";
    // base exists by now, made by resolve() above. A regular file in the place of a parent folder
    // makes creating sub fail.
    std::ofstream(blocker) << "x";
    auto blocked = DataDir::resolve({blocker / "sub", std::nullopt, std::nullopt});
    EXPECT_FALSE(blocked);
    EXPECT_TRUE(blocked.path.empty());

    auto none = DataDir::resolve({});
    EXPECT_FALSE(none);
    // The message must name the option that lets the user choose a folder.
    EXPECT_NE(none.error.find("--data-dir"), std::string::npos);
    fs::remove_all(base);
}
