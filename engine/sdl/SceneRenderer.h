#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include <SDL2/SDL_rect.h>

#include "engine/core/Math.h"
#include "engine/sdl/DrawList.h"
#include "engine/sdl/PictureCache.h"
#include "engine/sdl/QuadPainter.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {
class DrawnAsOne;
class Image;
class Node;
class Resources;
class Scene;
class ScreenSpace;
class Text;
}  // namespace engine

namespace engine::sdl {

class OffscreenCanvas;
class TextRasterizer;

/// Draws a scene's node tree: every active Image and Text in draw order (depth first, children
/// over their parent, later siblings over earlier ones), clipped by RectClip nodes, with the
/// design canvas fitted into the target and the letterbox around it.
class SceneRenderer {
  public:
    /// `text` may be null: texts are then not drawn (no font on this machine).
    SceneRenderer(SDL_Renderer& renderer, Resources& resources, TextRasterizer* text);
    /// Drawing offscreen: plain coloured rectangles (panel shades) are blended straight into the
    /// canvas's pixels.
    SceneRenderer(OffscreenCanvas& canvas, Resources& resources, TextRasterizer* text);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    /// The first frame also makes every picture it shows first, side by side (see prepare).
    void render(const Scene& scene, const ScreenSpace& screen);
    /// Makes every picture the scene would draw now that is not made yet, several at a time
    /// (PictureCache::makeWanted), without drawing anything.
    void prepare(const Scene& scene, const ScreenSpace& screen);

    Color letterbox() const { return letterbox_; }
    void setLetterbox(Color c) { letterbox_ = c; }
    /// Keeps rasterised pictures on disk between runs (see PictureCache::setDiskCache).
    void setPictureDiskCache(std::shared_ptr<const RasterDiskCache> disk) {
        pictures_.setDiskCache(std::move(disk));
    }
    const PictureCache& pictures() const { return pictures_; }
    /// What the last frame drew, for tests and benchmarks (covered draws included).
    int drawnImages() const { return drawnImages_; }
    int drawnTexts() const { return drawnTexts_; }
    /// Draws of the last frame left out whole because later opaque draws covered them.
    int leftOut() const { return leftOut_; }
    /// Off: every draw is drawn, covered or not (to compare against).
    void setHidingCovered(bool on) {
        frameList_.setHiding(on);
        shotList_.setHiding(on);
    }

  private:
    using ClipRect = DrawList::Clip;
    /// A label's picture depends on its text, size and colours; all of them are baked in.
    struct TextKey {
        std::string text;
        int pixelSize = 0;
        std::uint32_t fill = 0;
        std::uint32_t outline = 0;
        int outlinePixels = 0;
        auto operator<=>(const TextKey&) const = default;
    };
    struct TextTexture {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        std::uint64_t lastUsed = 0;
    };

    /// A subtree rendered once into a texture of the output's size (DrawnAsOne), with the part of
    /// it that was drawn on and, inside that, its fully opaque part.
    struct Snapshot {
        SDL_Texture* texture = nullptr;
        SDL_Rect drawn{};
        SDL_Rect opaque{};  // relative to `drawn`
        std::uint64_t lastUsed = 0;
    };

    /// The root's transform to screen pixels, with the clip stack reset to the canvas.
    Affine2 startWalk(const ScreenSpace& screen);
    void drawNode(const Node& node, const Affine2& parentToScreen);
    /// The node's own pictures and texts, then its children.
    void drawContent(const Node& node, const Affine2& toScreen);
    /// Draws the subtree from its snapshot (taking it first when new); false when it cannot, and
    /// the subtree is drawn piece by piece.
    bool drawAsOne(const Node& node, const DrawnAsOne& whole, const Affine2& parentToScreen,
                   const Affine2& toScreen);
    Snapshot* snapshot(const Node& node, const DrawnAsOne& whole, const Affine2& rest);
    /// Turns the colours a blended draw leaves on a clear texture (multiplied by their alpha)
    /// back into plain ones, so the texture blends over the screen like its pieces would.
    void finishSnapshot(Snapshot& shot);
    void dropUnusedSnapshots();
    /// While a snapshot is being taken: grows its drawn part by a drawn rect.
    void noteDrawn(const Rect& local, const Affine2& toScreen);
    void drawImage(const Image& image, const Affine2& toScreen, float pixelScale);
    void drawText(const Text& text, const Affine2& toScreen, float pixelScale);
    TextTexture* textTexture(const TextKey& key);
    struct ScreenBounds {
        float minX, minY, maxX, maxY;
    };
    /// The screen-aligned box around a local rect.
    static ScreenBounds screenBounds(const Rect& local, const Affine2& toScreen);
    /// Whether a local rect lands inside the current clip on screen.
    bool visible(const Rect& local, const Affine2& toScreen) const;
    bool pushClip(const Node& node, const Affine2& toScreen);
    void popClip();
    const ClipRect& clip() const { return clips_.back(); }
    void dropUnusedTexts();

    SDL_Renderer& renderer_;
    Resources& resources_;
    TextRasterizer* text_;
    PictureCache pictures_;
    QuadPainter painter_;
    DrawList frameList_;  // the frame's draws
    DrawList shotList_;   // a snapshot's draws
    DrawList* list_ = &frameList_;
    std::map<TextKey, TextTexture> texts_;
    std::map<std::uint64_t, Snapshot> snapshots_;  // by DrawnAsOne::take()
    Snapshot* taking_ = nullptr;                   // the snapshot being drawn into
    std::vector<ClipRect> clips_;
    Color letterbox_{0.08f, 0.2f, 0.32f, 1};
    std::uint64_t frame_ = 0;
    bool collecting_ = false;  // prepare's walk: pictures are asked for, nothing is drawn
    int drawnImages_ = 0;
    int drawnTexts_ = 0;
    int leftOut_ = 0;
};

}  // namespace engine::sdl
