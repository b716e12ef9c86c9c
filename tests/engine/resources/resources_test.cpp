#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "engine/resources/Resources.h"
#include "engine/scene/LoaderFixture.h"

using namespace engine;
using enginetest::CapturedLog;
using enginetest::fixtureAssets;

namespace {

class ResourcesTest : public ::testing::Test {
  protected:
    void SetUp() override { previous = Log::setSink(log); }
    void TearDown() override { Log::setSink(previous); }
    std::shared_ptr<CapturedLog> log = std::make_shared<CapturedLog>();
    // Kept so that TearDown can put it back; the sink is global, and later tests would otherwise
    // log into this one.
    std::shared_ptr<LogSink> previous;
    Resources resources{fixtureAssets()};
};

}  // namespace

TEST_F(ResourcesTest, PictureFoundAsSvgOrPng) {
    EXPECT_TRUE(resources.hasPicture("island/icon/3"));
    EXPECT_EQ(resources.picturePath("island/icon/3"), fixtureAssets() + "/images/island/icon/3.svg");
    EXPECT_EQ(resources.picturePath("ui/bg"), fixtureAssets() + "/images/ui/bg.png");
    // A picture that is found must not log anything, whichever extension it has.
    EXPECT_EQ(log->lines.size(), 0u);
}

TEST_F(ResourcesTest, MissingPictureFallsBackToMissWithOneWarningPerPath) {
    EXPECT_FALSE(resources.hasPicture("island/icon/99"));
    EXPECT_EQ(resources.picturePath("island/icon/99"), fixtureAssets() + "/images/miss.svg");
    EXPECT_EQ(resources.picturePath("island/icon/99"), fixtureAssets() + "/images/miss.svg");
    resources.picturePath("island/icon/98");
    // Three earlier calls asked about number 99, yet one warning is expected. Number 98 still gets
    // its own, so the record is kept per path.
    EXPECT_EQ(log->count("缺少编号资源: island/icon/99"), 1);
    EXPECT_EQ(log->count("缺少编号资源: island/icon/98"), 1);
}

TEST_F(ResourcesTest, PathsLeavingTheAssetFolderAreRejected) {
    // "../secret" would name a real file next to the asset folder.
    ASSERT_TRUE(std::filesystem::exists(fixtureAssets() + "/../secret.json"));
    std::string error;
    EXPECT_EQ(resources.json("../secret", error), nullptr);
    EXPECT_EQ(error, "../secret.json: resource path must be relative, without \"..\"");
    EXPECT_FALSE(resources.hasJson("../secret"));
    // Taken literally below the images folder, this would lead back to the existing miss.svg, so
    // the answer must come from the path check.
    EXPECT_FALSE(resources.hasPicture("../images/miss"));
    EXPECT_EQ(resources.picturePath("../../etc/passwd"), resources.missPicturePath());
}

TEST(ResourcePath, SafeOnlyWhenRelativeAndPlain) {
    struct Case {
        const char* path;
        bool safe;
    };
    // Empty parts are refused as well as dots, which covers "a//b" and the trailing slash in "a/".
    // Backslashes and drive letters are refused on every platform.
    for (const Case& c :
         {Case{"island/icon/3", true}, Case{"templates/Pre_Worker", true}, Case{"a", true}, Case{"", false},
          Case{"/etc/passwd", false}, Case{"..", false}, Case{"a/../b", false}, Case{"a/./b", false},
          Case{"a//b", false}, Case{"a/", false}, Case{"a\\b", false}, Case{"C:/x", false}})
        EXPECT_EQ(Resources::isSafePath(c.path), c.safe) << c.path;
}

TEST_F(ResourcesTest, JsonMissingOrMalformedNamesTheFile) {
    std::string error;
    EXPECT_EQ(resources.json("templates/Nope", error), nullptr);
    EXPECT_EQ(error, "templates/Nope.json: file not found");
    EXPECT_EQ(resources.json("templates/Broken", error), nullptr);
    // Only the start is compared, as the rest is the JSON parser's own wording.
    EXPECT_TRUE(error.starts_with("templates/Broken.json: malformed JSON: ")) << error;
}

TEST(ResourcesCache, JsonIsReadOnceUntilTheCacheIsCleared) {
    auto dir = std::filesystem::temp_directory_path() / ("orchard-res-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "templates");
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // next line reads it.
    auto write = [&](const char* text) { std::ofstream(dir / "templates" / "T.json") << text; };
    write(R"({"root": {"name": "first"}})");
    Resources resources(dir);
    std::string error;
    auto first = resources.json("templates/T", error);
    ASSERT_NE(first, nullptr);
    write(R"({"root": {"name": "second"}})");
    // The same pointer as before shows that the changed file was not read again; only clearCache
    // makes the new text visible.
    EXPECT_EQ(resources.json("templates/T", error), first);
    resources.clearCache();
    EXPECT_EQ((*resources.json("templates/T", error))["root"]["name"], "second");
    std::filesystem::remove_all(dir);
}
