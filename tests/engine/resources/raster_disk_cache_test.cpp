#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/resources/RasterDiskCache.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

const std::string kSource = "<svg xmlns='http://www.w3.org/2000/svg' width='4' height='2'/>";

RasterDiskCache::Raster sample(int w = 4, int h = 2) {
    RasterDiskCache::Raster r;
    r.width = w;
    r.height = h;
    r.solid = true;
    for (int i = 0; i < w * h; ++i) r.pixels.push_back(0xff000000u | static_cast<std::uint32_t>(i * 977));
    return r;
}

std::vector<char> bytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const fs::path& file, const std::vector<char>& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

class RasterDiskCacheTest : public ::testing::Test {
  protected:
    void TearDown() override { fs::remove_all(root); }
    RasterDiskCache::Key key() const { return {kSource, 4, 2, false, 0xffffffffu}; }

    fs::path root = fs::temp_directory_path() / ("orchard-raster-cache-" + std::to_string(::getpid()));
    RasterDiskCache cache{root / "pictures"};
};

TEST_F(RasterDiskCacheTest, AStoredPictureReadsBackAsItWasWritten) {
    EXPECT_FALSE(cache.load(key())) << "nothing stored yet";
    const auto raster = sample();
    ASSERT_TRUE(cache.store(key(), raster));
    auto back = cache.load(key());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width, 4);
    EXPECT_EQ(back->height, 2);
    EXPECT_TRUE(back->solid);
    EXPECT_EQ(back->pixels, raster.pixels);
    // No temporary file is left beside the entry.
    int files = 0;
    for (const auto& entry : fs::directory_iterator(root / "pictures")) files += entry.is_regular_file();
    EXPECT_EQ(files, 1);
}

TEST_F(RasterDiskCacheTest, AnEntryOnlyOfThePicturesOwnSizeKeepsNoPixels) {
    const RasterDiskCache::Key natural{kSource, 0, 0, false, 0xffffffffu};
    ASSERT_TRUE(cache.store(natural, {40, 20, false, {}}));
    auto back = cache.load(natural);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width, 40);
    EXPECT_EQ(back->height, 20);
    EXPECT_TRUE(back->pixels.empty());
    EXPECT_FALSE(cache.load(key())) << "the own-size entry does not answer for a drawn size";
}

// Whatever the picture depends on is in the key: a change of any of it finds nothing (the old
// entry is stale for the new key) and leaves the entry of the old key alone.
struct KeyChange {
    const char* name;
    std::function<void(RasterDiskCache::Key&, std::string&)> change;
};

class RasterDiskCacheKeys : public RasterDiskCacheTest, public ::testing::WithParamInterface<KeyChange> {};

TEST_P(RasterDiskCacheKeys, AChangedKeyFindsNothing) {
    ASSERT_TRUE(cache.store(key(), sample()));
    std::string source = kSource;
    RasterDiskCache::Key changed = key();
    GetParam().change(changed, source);
    changed.source = source;
    EXPECT_NE(cache.entryPath(changed), cache.entryPath(key()));
    EXPECT_FALSE(cache.load(changed));
    EXPECT_TRUE(cache.load(key())) << "the entry of the old key stays";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RasterDiskCacheKeys,
    ::testing::Values(KeyChange{"EditedFile", [](auto&, std::string& s) { s[s.size() - 3] = '3'; }},
                      KeyChange{"LongerFile", [](auto&, std::string& s) { s += " "; }},
                      KeyChange{"Width", [](auto& k, std::string&) { k.width = 5; }},
                      KeyChange{"Height", [](auto& k, std::string&) { k.height = 3; }},
                      KeyChange{"Grey", [](auto& k, std::string&) { k.grey = true; }},
                      KeyChange{"Tint", [](auto& k, std::string&) { k.tint = 0xff0000ffu; }},
                      KeyChange{"FadedTint", [](auto& k, std::string&) { k.tint = 0xffffff88u; }}),
    [](const auto& p) { return std::string(p.param.name); });

// A damaged entry reads as missing, is removed, and the next store makes it good again.
struct Damage {
    const char* name;
    std::function<void(std::vector<char>&)> damage;
};

class RasterDiskCacheDamage : public RasterDiskCacheTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(RasterDiskCacheDamage, ADamagedEntryIsRebuilt) {
    ASSERT_TRUE(cache.store(key(), sample()));
    const fs::path file = cache.entryPath(key());
    std::vector<char> bytes = bytesOf(file);
    ASSERT_FALSE(bytes.empty());
    GetParam().damage(bytes);
    writeBytes(file, bytes);

    EXPECT_FALSE(cache.load(key()));
    EXPECT_FALSE(fs::exists(file)) << "the damaged entry is removed";
    ASSERT_TRUE(cache.store(key(), sample()));
    auto again = cache.load(key());
    ASSERT_TRUE(again);
    EXPECT_EQ(again->pixels, sample().pixels);
}

INSTANTIATE_TEST_SUITE_P(Cases, RasterDiskCacheDamage,
                         ::testing::Values(Damage{"Empty", [](auto& b) { b.clear(); }},
                                           Damage{"HalfAHeader", [](auto& b) { b.resize(10); }},
                                           Damage{"CutPixels", [](auto& b) { b.resize(b.size() - 4); }},
                                           Damage{"ExtraBytes", [](auto& b) { b.push_back('x'); }},
                                           Damage{"FlippedPixel", [](auto& b) { b[b.size() - 5] ^= 0x10; }},
                                           Damage{"WrongMagic", [](auto& b) { b[0] = 'X'; }},
                                           Damage{"OtherVersion", [](auto& b) { b[4] ^= 0x7f; }},
                                           Damage{"OtherSize", [](auto& b) { b[44] ^= 0x01; }}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(RasterDiskCacheTest, RefusesWhatItCannotKeep) {
    auto short_ = sample();
    short_.pixels.pop_back();
    EXPECT_FALSE(cache.store(key(), short_)) << "fewer pixels than the size says";
    EXPECT_FALSE(cache.store(key(), RasterDiskCache::Raster{})) << "no size";
    // The cache folder's place is taken by a file: nothing can be written, and nothing breaks.
    fs::create_directories(root);
    writeBytes(root / "blocked", {'x'});
    RasterDiskCache blocked(root / "blocked" / "pictures");
    EXPECT_FALSE(blocked.store(key(), sample()));
    EXPECT_FALSE(blocked.load(key()));
}

struct FolderCase {
    const char* name;
    RasterDiskCache::Inputs inputs;
    std::optional<fs::path> expected;
};

class RasterDiskCacheFolder : public ::testing::TestWithParam<FolderCase> {};

TEST_P(RasterDiskCacheFolder, ChoosesTheUsersCacheFolderUnlessToldOtherwise) {
    EXPECT_EQ(RasterDiskCache::choose(GetParam().inputs), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RasterDiskCacheFolder,
    ::testing::Values(FolderCase{"OverrideWins",
                                 {"/tmp/elsewhere", "/xdg", "/home/p"},
                                 fs::path("/tmp/elsewhere/pictures")},
                      FolderCase{"OverrideOff", {"off", "/xdg", "/home/p"}, std::nullopt},
                      FolderCase{"XdgCacheHome",
                                 {std::nullopt, "/xdg", "/home/p"},
                                 fs::path("/xdg/orchard-isles/pictures")},
                      FolderCase{"RelativeXdgIgnored",
                                 {std::nullopt, "rel/cache", "/home/p"},
                                 fs::path("/home/p/.cache/orchard-isles/pictures")},
                      FolderCase{"Home",
                                 {std::nullopt, std::nullopt, "/home/p"},
                                 fs::path("/home/p/.cache/orchard-isles/pictures")},
                      FolderCase{"Nothing", {std::nullopt, std::nullopt, std::nullopt}, std::nullopt}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(RasterDiskCacheDigest, DependsOnEveryByteAndTheLength) {
    const std::string a = "0123456789abcdefghij";
    const std::uint64_t base = RasterDiskCache::digest(a.data(), a.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        std::string b = a;
        b[i] ^= 1;
        EXPECT_NE(RasterDiskCache::digest(b.data(), b.size()), base) << "byte " << i;
    }
    EXPECT_NE(RasterDiskCache::digest(a.data(), a.size() - 1), base);
    const std::string zeros(16, '\0');
    EXPECT_NE(RasterDiskCache::digest(zeros.data(), 8), RasterDiskCache::digest(zeros.data(), 16));
}

}  // namespace
}  // namespace engine
