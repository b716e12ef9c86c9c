// The first frame makes its pictures side by side before drawing; what it shows must be exactly
// what drawing them one by one shows, with or without the disk cache, and nothing is made twice.
#include <unistd.h>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "engine/core/Scene.h"
#include "engine/core/ScreenSpace.h"
#include "engine/platform/Log.h"
#include "engine/resources/RasterDiskCache.h"
#include "engine/resources/Resources.h"
#include "engine/sdl/OffscreenCanvas.h"
#include "engine/sdl/SceneRenderer.h"
#include "engine/sdl/SdlRuntime.h"
#include "engine/ui/Image.h"

namespace engine::sdl {
namespace {

namespace fs = std::filesystem;

struct CapturedLog final : LogSink {
    std::vector<std::string> lines;
    void write(LogLevel, std::string_view line) override { lines.emplace_back(line); }
    int count(std::string_view part) const {
        int n = 0;
        for (const std::string& line : lines) n += line.find(part) != std::string::npos;
        return n;
    }
};

class FirstFramePictures : public ::testing::Test {
  protected:
    void SetUp() override {
        fs::create_directories(assets / "images");
        for (const char* name : {"red_circle.svg", "full_rect.svg", "miss.svg"})
            fs::copy_file(fs::path(ORCHARD_TEST_DATA_DIR "/engine_sdl/images") / name,
                          assets / "images" / name);
        std::ofstream(assets / "images" / "broken.svg");  // an empty file: no picture in it
        previousSink = Log::setSink(log);

        scene.root().setSize(ScreenSpace::kDesignSize);
        struct Picture {
            const char* sprite;
            Vec2 at, size;
            Color color;
            bool grey;
        };
        // Seven pictures, one of them unreadable, and a plain box: within one frame's budget of
        // new sizes, so drawing them one by one makes them all too.
        const Picture pictures[] = {
            {"full_rect", {0, 0}, {1080, 1920}, Color::white(), false},
            {"red_circle", {-300, 500}, {300, 300}, Color::white(), false},
            {"red_circle", {200, 500}, {450, 450}, Color::white(), false},
            {"red_circle", {-300, 0}, {300, 300}, Color::white(), true},
            {"red_circle", {200, 0}, {300, 300}, {0.4f, 0.9f, 0.5f, 0.8f}, false},
            {"no/such/picture", {0, -500}, {200, 200}, Color::white(), false},
            {"broken", {300, -500}, {200, 200}, Color::white(), false},
            {"", {-300, -500}, {150, 150}, {0.2f, 0.1f, 0.7f, 1}, false},
        };
        for (const Picture& p : pictures) {
            Node& node = scene.root().createChild(p.sprite);
            node.setLocalPosition(p.at);
            node.setSize(p.size);
            Image& image = node.addComponent<Image>();
            image.setSprite(p.sprite);
            image.setColor(p.color);
            image.setGrey(p.grey);
        }
    }
    void TearDown() override {
        Log::setSink(previousSink);
        fs::remove_all(root);
    }

    /// The canvas after a first frame of the scene; `oneByOne` draws an empty frame before it, so
    /// every picture is made as it is drawn.
    std::vector<std::uint8_t> draw(bool oneByOne, std::shared_ptr<const RasterDiskCache> disk,
                                   PictureCache::Counts& counts) {
        Resources resources(assets);
        SceneRenderer renderer(canvas, resources, nullptr);
        renderer.setPictureDiskCache(std::move(disk));
        if (oneByOne) {
            Scene empty;
            renderer.render(empty, screen);
        }
        renderer.render(scene, screen);
        counts = renderer.pictures().counts();
        const auto frame = pixels();
        renderer.render(scene, screen);
        EXPECT_EQ(renderer.pictures().counts().rasterised, counts.rasterised) << "nothing is made twice";
        EXPECT_EQ(renderer.pictures().counts().fromDisk, counts.fromDisk);
        EXPECT_EQ(pixels(), frame) << "the second frame draws the same";
        return frame;
    }

    std::vector<std::uint8_t> pixels() {
        SDL_Surface* s = canvas.surface();
        std::vector<std::uint8_t> out(static_cast<std::size_t>(s->w) * static_cast<std::size_t>(s->h) * 4);
        for (int y = 0; y < s->h; ++y)
            std::memcpy(out.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(s->w) * 4,
                        static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch,
                        static_cast<std::size_t>(s->w) * 4);
        return out;
    }

    fs::path root = fs::temp_directory_path() / ("orchard-first-frame-" + std::to_string(::getpid()));
    fs::path assets = root / "assets";
    std::shared_ptr<CapturedLog> log = std::make_shared<CapturedLog>();
    std::shared_ptr<LogSink> previousSink;
    SdlRuntime runtime{{}};
    OffscreenCanvas canvas{216, 384};
    ScreenSpace screen{{216, 384}};
    Scene scene;
};

TEST_F(FirstFramePictures, MadeSideBySideTheyDrawAsMadeOneByOne) {
    ASSERT_TRUE(canvas.ok());
    constexpr int kReadable = 6;  // the broken picture is no picture
    PictureCache::Counts counts;
    const auto oneByOne = draw(true, nullptr, counts);
    EXPECT_EQ(counts.rasterised, kReadable);
    EXPECT_EQ(log->count("cannot read picture"), 1) << "the broken picture is reported once";

    struct Case {
        const char* name;
        bool oneByOne;
        bool disk;
        int rasterised;
        int fromDisk;
    };
    // In order: the disk cache starts empty, is filled, then read.
    const Case cases[] = {
        {"side by side", false, false, kReadable, 0},
        {"side by side, filling the disk cache", false, true, kReadable, 0},
        {"side by side, from the disk cache", false, true, 0, kReadable},
        {"one by one, from the disk cache", true, true, 0, kReadable},
    };
    auto disk = std::make_shared<const RasterDiskCache>(root / "cache");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log->lines.clear();
        EXPECT_EQ(draw(c.oneByOne, c.disk ? disk : nullptr, counts), oneByOne) << "pixel for pixel";
        EXPECT_EQ(counts.rasterised, c.rasterised);
        EXPECT_EQ(counts.fromDisk, c.fromDisk);
        EXPECT_EQ(log->count("cannot read picture"), 1);
    }
}

}  // namespace
}  // namespace engine::sdl
