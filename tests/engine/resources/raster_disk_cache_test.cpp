/*
 * Checks a disk cache of drawn pictures against real files in a temporary folder. The cache tests
 * store a made-up picture under a key, then load or stream it back, sometimes after editing the
 * entry's bytes on disk through the path that entryPath gives. They share a fixture that owns the
 * folder and removes it afterwards, so a test starts with no entries. The choice of folder and the
 * digest are tested without that fixture, as neither needs a cache object. Parameterised suites
 * run one test body over a table of key changes, kinds of damage or folder inputs.
 */
#include <unistd.h>
#include <algorithm>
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

// Pixel i holds i * 977 under a full top byte, so pixel 1 is 0xff0003d1. As 977 is odd, no two
// pixels are alike in a picture of fewer than 2^24 pixels, and a row that is lost, repeated or
// moved shows up in a comparison. At 700 by 400 the product grows past 24 bits, but the OR keeps
// the top byte at 0xff.
RasterDiskCache::Raster sample(int w = 4, int h = 2) {
    RasterDiskCache::Raster r;
    r.width = w;
    r.height = h;
    r.solid = true;
    for (int i = 0; i < w * h; ++i) r.pixels.push_back(0xff000000u | static_cast<std::uint32_t>(i * 977));
    return r;
}

// Stream buffer iterators skip no whitespace, so the bytes come back exactly. A file that cannot
// be opened gives an empty vector, which the damage test rules out before it edits anything.
std::vector<char> bytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Truncating makes a shortened entry really end where the vector ends, without the tail of the old
// file.
void writeBytes(const fs::path& file, const std::vector<char>& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

class RasterDiskCacheTest : public ::testing::Test {
  protected:
    // Runs after a failed assertion too, and remove_all accepts a folder that was never made.
    // Tests of one process share this path, so entries left behind would be found by the next one.
    void TearDown() override { fs::remove_all(root); }
    // The drawn size equals the default size of sample(), 4 by 2, so the two can be stored
    // together as they are.
    RasterDiskCache::Key key() const { return {kSource, 4, 2, false, 0xffffffffu}; }

    // The process id keeps test processes running side by side out of each other's folders. Must
    // be declared before cache, whose initializer uses it.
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
    // A key of 0 by 0 asks for the picture's own size. The raster then carries 40 by 20 with no
    // pixels and is accepted, whereas a 4 by 2 key with 7 pixels is refused further down.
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
    // Becomes the last part of the test's name, so it must be unique in its table and made of
    // letters and digits.
    const char* name;
    // Takes the key and the source text separately, because some cases edit the text and others a
    // field of the key.
    std::function<void(RasterDiskCache::Key&, std::string&)> change;
};

class RasterDiskCacheKeys : public RasterDiskCacheTest, public ::testing::WithParamInterface<KeyChange> {};

TEST_P(RasterDiskCacheKeys, AChangedKeyFindsNothing) {
    ASSERT_TRUE(cache.store(key(), sample()));
    std::string source = kSource;
    RasterDiskCache::Key changed = key();
    GetParam().change(changed, source);
    // The text goes into the key only after the change has run, so that an edited or longer text
    // is what the key is made from.
    changed.source = source;
    EXPECT_NE(cache.entryPath(changed), cache.entryPath(key()));
    EXPECT_FALSE(cache.load(changed));
    EXPECT_TRUE(cache.load(key())) << "the entry of the old key stays";
}

// EditedFile replaces one character and keeps the length, so the contents must count and not just
// the size. FadedTint differs from the usual tint in the lowest byte alone, 0xffffff88 against
// 0xffffffff.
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
    // The path follows from the key alone, so it still names the right place after the load has
    // deleted the file and the second store has written it again.
    const fs::path file = cache.entryPath(key());
    std::vector<char> bytes = bytesOf(file);
    ASSERT_FALSE(bytes.empty());
    GetParam().damage(bytes);
    writeBytes(file, bytes);

    // This load must come before the existence check, since it is the load that notices the damage
    // and deletes the file.
    EXPECT_FALSE(cache.load(key()));
    EXPECT_FALSE(fs::exists(file)) << "the damaged entry is removed";
    ASSERT_TRUE(cache.store(key(), sample()));
    auto again = cache.load(key());
    ASSERT_TRUE(again);
    EXPECT_EQ(again->pixels, sample().pixels);
}

// The first four cases change the file's length, down to nothing or up by one byte. The other five
// keep the length and alter a single byte, so they can be caught only by looking at the contents.
INSTANTIATE_TEST_SUITE_P(Cases, RasterDiskCacheDamage,
                         ::testing::Values(Damage{"Empty", [](auto& b) { b.clear(); }},
                                           Damage{"HalfAHeader", [](auto& b) { b.resize(10); }},
                                           Damage{"CutPixels", [](auto& b) { b.resize(b.size() - 4); }},
                                           Damage{"ExtraBytes", [](auto& b) { b.push_back('x'); }},
                                           Damage{"FlippedPixel", [](auto& b) { b[b.size() - 5] ^= 0x10; }},
                                           Damage{"WrongMagic", [](auto& b) { b[0] = 'X'; }},
                                           Damage{"OtherVersion", [](auto& b) { b[4] ^= 0x7f; }},
                                           Damage{"OtherSize", [](auto& b) { b[44] ^= 0x01; }},
                                           Damage{"OpaqueAreaOutside", [](auto& b) { b[60] = 100; }}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(RasterDiskCacheTest, KeepsThePicturesOpaqueArea) {
    auto raster = sample();
    raster.solid = false;
    // The area is x, y, width, height: starting at 1 and 3 wide, it ends exactly at the picture's
    // right edge, 4, which is still inside.
    raster.opaque = {1, 0, 3, 2};
    ASSERT_TRUE(cache.store(key(), raster));
    auto back = cache.load(key());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->opaque, raster.opaque);
    EXPECT_FALSE(back->solid);
}

TEST_F(RasterDiskCacheTest, RefusesWhatItCannotKeep) {
    auto short_ = sample();
    short_.pixels.pop_back();
    EXPECT_FALSE(cache.store(key(), short_)) << "fewer pixels than the size says";
    // In a 4 by 2 picture the first area ends at 2 + 3 = 5, past the width, the second is 3 high,
    // the third starts left of the picture, and the last has no width.
    for (RasterDiskCache::Area outside :
         {RasterDiskCache::Area{2, 0, 3, 2}, RasterDiskCache::Area{0, 0, 4, 3},
          RasterDiskCache::Area{-1, 0, 1, 1}, RasterDiskCache::Area{0, 0, 0, 1}}) {
        auto raster = sample();
        raster.opaque = outside;
        EXPECT_FALSE(cache.store(key(), raster)) << "an opaque area outside the picture";
    }
    EXPECT_FALSE(cache.store(key(), RasterDiskCache::Raster{})) << "no size";
    // The cache folder's place is taken by a file: nothing can be written, and nothing breaks.
    fs::create_directories(root);
    writeBytes(root / "blocked", {'x'});
    // A folder cannot be made below a regular file, so the store must report failure by its return
    // value, and the later load simply finds nothing.
    RasterDiskCache blocked(root / "blocked" / "pictures");
    EXPECT_FALSE(blocked.store(key(), sample()));
    EXPECT_FALSE(blocked.load(key()));
}

struct FolderCase {
    const char* name;
    RasterDiskCache::Inputs inputs;
    // Empty means that no folder is chosen, which is expected both when the override says "off"
    // and when there is nothing to derive a folder from.
    std::optional<fs::path> expected;
};

class RasterDiskCacheFolder : public ::testing::TestWithParam<FolderCase> {};

TEST_P(RasterDiskCacheFolder, ChoosesTheUsersCacheFolderUnlessToldOtherwise) {
    EXPECT_EQ(RasterDiskCache::choose(GetParam().inputs), GetParam().expected);
}

// The inputs are the override, the XDG cache folder and the home folder, tried in that order. An
// override gets just "pictures" appended, while the other two also get a folder of the program's
// own. A relative XDG path is passed over in favour of the home folder.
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

// Rows arrive in bands and in order, and together they are the stored picture; a picture of a
// few bands (wider than one band's worth of rows) is still read whole.
TEST_F(RasterDiskCacheTest, StreamsAStoredPictureInBandsOfWholeRows) {
    // At 700 by 400 the picture has 280000 pixels, or 1120000 bytes, enough to need more than one
    // band.
    const RasterDiskCache::Key big{kSource, 700, 400, false, 0xffffffffu};
    const auto raster = sample(700, 400);
    ASSERT_TRUE(cache.store(big, raster));
    std::vector<std::uint32_t> back;
    int nextRow = 0, bands = 0;
    RasterDiskCache::RowSink sink;
    // Gets the shape before any rows, with the pixels left empty, and its return value decides
    // whether rows follow.
    sink.begin = [&](const RasterDiskCache::Raster& shape) {
        EXPECT_EQ(shape.width, 700);
        EXPECT_EQ(shape.height, 400);
        EXPECT_TRUE(shape.solid);
        EXPECT_TRUE(shape.pixels.empty());
        return true;
    };
    sink.rows = [&](int first, int count, const std::uint32_t* pixels) {
        EXPECT_EQ(first, nextRow) << "bands in order, none skipped";
        nextRow = first + count;
        ++bands;
        // Rows are packed without padding, so a band is 700 * count pixels. They are copied out
        // during the call, and the joined copy is compared at the end.
        back.insert(back.end(), pixels, pixels + 700 * count);
    };
    ASSERT_TRUE(cache.stream(big, sink));
    EXPECT_EQ(nextRow, 400);
    EXPECT_GT(bands, 1);
    EXPECT_EQ(back, raster.pixels);

    // A load its sink declines reads nothing further and leaves the entry alone.
    RasterDiskCache::RowSink declining{[](const RasterDiskCache::Raster&) { return false; },
                                       [](int, int, const std::uint32_t*) { ADD_FAILURE() << "no rows"; }};
    EXPECT_FALSE(cache.stream(big, declining));
    EXPECT_TRUE(cache.load(big));
}

// A flipped pixel in the last band is only known once every band went out: the stream says so.
TEST_F(RasterDiskCacheTest, AStreamOfADamagedEntryFailsAfterItsRows) {
    const RasterDiskCache::Key big{kSource, 700, 400, false, 0xffffffffu};
    ASSERT_TRUE(cache.store(big, sample(700, 400)));
    std::vector<char> bytes = bytesOf(cache.entryPath(big));
    // The second byte from the end belongs to the last pixel, so the bands before it are sound. A
    // receiver must therefore treat its rows as provisional until stream returns true.
    bytes[bytes.size() - 2] ^= 0x04;
    writeBytes(cache.entryPath(big), bytes);
    int rows = 0;
    RasterDiskCache::RowSink sink{[](const RasterDiskCache::Raster&) { return true; },
                                  [&](int, int count, const std::uint32_t*) { rows += count; }};
    EXPECT_FALSE(cache.stream(big, sink));
    EXPECT_EQ(rows, 400);
    EXPECT_FALSE(fs::exists(cache.entryPath(big))) << "removed, to be rebuilt";
}

// The digest of bytes given piece by piece is the digest of them whole, however they are cut.
TEST(RasterDiskCacheDigest, PiecesGiveTheDigestOfTheWhole) {
    std::string bytes(1000, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 131 + 7);
    const std::uint64_t whole = RasterDiskCache::digest(bytes.data(), bytes.size(), 5);
    // The sizes include single bytes, values around 32 and 999, which leaves a last piece of one
    // byte. With 33 there are 30 full pieces and one of 10, which is why the length is clipped
    // with min.
    for (std::size_t piece : {1u, 3u, 8u, 31u, 32u, 33u, 100u, 999u}) {
        RasterDiskCache::Digest d(5);
        for (std::size_t at = 0; at < bytes.size(); at += piece)
            d.add(bytes.data() + at, std::min(piece, bytes.size() - at));
        EXPECT_EQ(d.value(), whole) << "pieces of " << piece;
    }
    EXPECT_NE(RasterDiskCache::digest(bytes.data(), bytes.size(), 6), whole) << "the seed counts";
    // Swapping two words that fall in different lanes is seen.
    std::string swapped = bytes;
    // Exchanges bytes 0 to 7 with bytes 8 to 15. The set of bytes stays the same, so a digest that
    // ignored order would miss it.
    std::swap_ranges(swapped.begin(), swapped.begin() + 8, swapped.begin() + 8);
    EXPECT_NE(RasterDiskCache::digest(swapped.data(), swapped.size(), 5), whole);
}

TEST(RasterDiskCacheDigest, DependsOnEveryByteAndTheLength) {
    const std::string a = "0123456789abcdefghij";
    const std::uint64_t base = RasterDiskCache::digest(a.data(), a.size());
    // The text is 20 bytes long, not a multiple of 8, so flipping one bit in turn in every byte
    // also covers a short tail.
    for (std::size_t i = 0; i < a.size(); ++i) {
        std::string b = a;
        b[i] ^= 1;
        EXPECT_NE(RasterDiskCache::digest(b.data(), b.size()), base) << "byte " << i;
    }
    EXPECT_NE(RasterDiskCache::digest(a.data(), a.size() - 1), base);
    const std::string zeros(16, '\0');
    // Both inputs hold nothing but zeros, so only the length can tell them apart.
    EXPECT_NE(RasterDiskCache::digest(zeros.data(), 8), RasterDiskCache::digest(zeros.data(), 16));
}

}  // namespace
}  // namespace engine
