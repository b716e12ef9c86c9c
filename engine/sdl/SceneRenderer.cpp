/*
 * Draws a scene by walking its nodes from the root, multiplying transforms on the way down and
 * recording images and texts in a draw list that is flushed at the end of the walk. The same walk
 * serves three purposes: drawing the frame, collecting the pictures the first frame will need
 * (collecting_), and drawing a subtree into a snapshot texture (taking_), which later frames copy
 * as one picture. startWalk has to come before drawNode, as it sets up the clip stack that the
 * walk reads. Snapshots and text textures carry the number of the frame that last used them, and
 * stale ones are destroyed after the flush.
 */
#include "engine/sdl/SceneRenderer.h"

#include <algorithm>
#include <cmath>

#include <SDL2/SDL.h>

#include "engine/core/DrawnAsOne.h"
#include "engine/core/Node.h"
#include "engine/core/RectClip.h"
#include "engine/core/Scene.h"
#include "engine/core/ScreenSpace.h"
#include "engine/resources/Resources.h"
#include "engine/sdl/OffscreenCanvas.h"
#include "engine/sdl/OpaqueArea.h"
#include "engine/sdl/TextRasterizer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine::sdl {

namespace {

// Texts are checked every 60 frames, so an unused one goes 181 to 240 frames after its last use.
constexpr std::uint64_t kTextKeepFrames = 180;

Uint8 channel(float c) {
    return static_cast<Uint8>(std::clamp(c, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// The origin is passed on as a plain number, so Image and QuadFill must number their edges alike.
QuadFill fillOf(const Image& image) {
    QuadFill fill;
    fill.amount = image.fillAmount();
    fill.origin = image.fillOrigin();
    fill.clockwise = image.fillClockwise();
    switch (image.fillMethod()) {
        case Image::FillMethod::None:
            fill.method = QuadFill::Method::None;
            break;
        case Image::FillMethod::Horizontal:
            fill.method = QuadFill::Method::Horizontal;
            break;
        case Image::FillMethod::Vertical:
            fill.method = QuadFill::Method::Vertical;
            break;
        case Image::FillMethod::Radial360:
            fill.method = QuadFill::Method::Radial360;
            break;
    }
    return fill;
}

/// The largest rect of the given aspect (width / height) centred inside `r`.
Rect fitAspect(const Rect& r, float aspect) {
    // Without a usable aspect or height there is nothing to fit, and the divisions below would
    // fail.
    if (aspect <= 0 || r.height <= 0) return r;
    // Too wide: the full height is kept and the width cut. A 200 by 100 rect at aspect 1 becomes
    // 100 by 100, moved right by 50.
    if (r.width / r.height > aspect) {
        const float w = r.height * aspect;
        return {r.x + (r.width - w) / 2, r.y, w, r.height};
    }
    // Too tall: the full width is kept. A 100 by 200 rect at aspect 2 becomes 100 by 50, moved up
    // by 75.
    const float h = r.width / aspect;
    return {r.x, r.y + (r.height - h) / 2, r.width, h};
}

bool axisAligned(const Affine2& m) {
    return std::abs(m.b) < 1e-4f && std::abs(m.c) < 1e-4f;
}

/// The node's matrix as Node::localMatrix makes it, with another scale.
Affine2 localMatrixAt(const Node& node, Vec2 scale) {
    // Has to change together with Node::localMatrix, or a snapshot at rest would not line up with
    // the node drawn piece by piece. The angle is in degrees; the scale does not affect the
    // position.
    const RectTransform& r = node.rect();
    const float radians = r.eulerAngles.z * 0.017453292519943295f;
    const float c = std::cos(radians), s = std::sin(radians);
    return {c * scale.x, s * scale.x, -s * scale.y, c * scale.y, r.localPosition.x, r.localPosition.y};
}

/// Colours blended onto a clear texture come out multiplied by their alpha; divided back, the
/// texture blends over anything as its pieces would have (to rounding). The software blend
/// divides by 256, not 255, so a translucent draw over an opaque pixel leaves its alpha a step or
/// two short of full: such pixels are made opaque again.
void unmultiplyAlpha(std::vector<Uint32>& pixels) {
    // Alpha from 248 to 254 becomes 255 with the colour left as it is; below that the colour is
    // divided back.
    constexpr Uint32 kOpaqueEnough = 248;
    auto fix = [](Uint32& p) {
        const Uint32 a = p >> 24;
        if (a == 0 || a == 255) return;
        if (a >= kOpaqueEnough) {
            p |= 0xffu << 24;
            return;
        }
        // Adding half of the divisor rounds to nearest: colour 64 at alpha 128 gives (16320 + 64)
        // / 128 = 128. The limit of 255 catches a colour that rounding left above its alpha, which
        // would spill into the next channel.
        auto back = [a](Uint32 c) { return std::min<Uint32>(255, (c * 255 + a / 2) / a); };
        p = a << 24 | back(p >> 16 & 0xff) << 16 | back(p >> 8 & 0xff) << 8 | back(p & 0xff);
    };
    // Most pixels of a panel are opaque: runs of four of them are passed over at once.
    std::size_t i = 0;
    for (; i + 4 <= pixels.size(); i += 4) {
        // The AND keeps a top byte of 0xff only if all four alphas are 0xff.
        if ((pixels[i] & pixels[i + 1] & pixels[i + 2] & pixels[i + 3]) >= 0xff000000u) continue;
        for (std::size_t k = i; k < i + 4; ++k) fix(pixels[k]);
    }
    for (; i < pixels.size(); ++i) fix(pixels[i]);
}

}  // namespace

// The two lists are separate so that a snapshot taken in the middle of a frame can be flushed
// without sending off the frame's own draws recorded so far. `text` may be null, in which case
// drawText does nothing.
SceneRenderer::SceneRenderer(SDL_Renderer& renderer, Resources& resources, TextRasterizer* text)
    : renderer_(renderer),
      resources_(resources),
      text_(text),
      pictures_(renderer),
      painter_(renderer),
      frameList_(renderer, painter_),
      shotList_(renderer, painter_) {}

// Also hands the painter the canvas's surface, so plain rectangles can be blended straight into
// its pixels.
SceneRenderer::SceneRenderer(OffscreenCanvas& canvas, Resources& resources, TextRasterizer* text)
    : SceneRenderer(canvas.renderer(), resources, text) {
    painter_.setTarget(canvas.surface());
}

// The renderer must still exist here, as its textures are destroyed. Entries whose texture could
// not be made hold null.
SceneRenderer::~SceneRenderer() {
    for (auto& [key, t] : texts_)
        if (t.texture) SDL_DestroyTexture(t.texture);
    for (auto& [take, shot] : snapshots_)
        if (shot.texture) SDL_DestroyTexture(shot.texture);
}

// Resets the clip stack to the canvas alone and returns the root's transform. At scale 2 on an 800
// by 600 canvas at the origin, root point (0, 0) lands at (400, 300) and (10, 10) at (420, 280).
Affine2 SceneRenderer::startWalk(const ScreenSpace& screen) {
    const Rect canvas = screen.canvasPixels();
    const float s = screen.scale();
    clips_.clear();
    clips_.push_back({static_cast<int>(std::floor(canvas.x)), static_cast<int>(std::floor(canvas.y)),
                      static_cast<int>(std::ceil(canvas.width)), static_cast<int>(std::ceil(canvas.height))});
    // Root space has its origin at the canvas centre with y up; the screen's y points down.
    return {s, 0, 0, -s, canvas.x + canvas.width / 2, canvas.y + canvas.height / 2};
}

// Walks the scene without drawing: while collecting_ is set, drawImage just reports the sizes it
// would ask for and drawText returns at once. makeWanted then makes the pictures together, before
// the drawing walk asks for them.
void SceneRenderer::prepare(const Scene& scene, const ScreenSpace& screen) {
    collecting_ = true;
    drawNode(scene.root(), startWalk(screen));
    collecting_ = false;
    SDL_RenderSetClipRect(&renderer_, nullptr);
    pictures_.makeWanted();
}

void SceneRenderer::render(const Scene& scene, const ScreenSpace& screen) {
    // Done once, before the first frame, as frame_ is raised right after.
    if (frame_ == 0) prepare(scene, screen);
    ++frame_;
    drawnImages_ = drawnTexts_ = 0;
    // Has to come before the walk: it may destroy textures, and the list keeps texture pointers
    // until it is flushed.
    pictures_.beginFrame();
    SDL_RenderSetClipRect(&renderer_, nullptr);
    SDL_SetRenderDrawColor(&renderer_, channel(letterbox_.r), channel(letterbox_.g), channel(letterbox_.b),
                           255);
    SDL_RenderClear(&renderer_);

    const Affine2 rootToScreen = startWalk(screen);
    SDL_Rect full{clips_[0].x, clips_[0].y, clips_[0].w, clips_[0].h};
    // Keeps draws that reach past the canvas out of the letterbox bars.
    SDL_RenderSetClipRect(&renderer_, &full);
    list_ = &frameList_;
    drawNode(scene.root(), rootToScreen);
    // Draws what the walk recorded, so it must come before the clip is lifted and before snapshots
    // are dropped.
    frameList_.flush();
    leftOut_ = frameList_.leftOut();
    SDL_RenderSetClipRect(&renderer_, nullptr);
    dropUnusedSnapshots();
    if (frame_ % 60 == 0) dropUnusedTexts();
}

// An inactive node hides its whole subtree.
void SceneRenderer::drawNode(const Node& node, const Affine2& parentToScreen) {
    if (!node.activeSelf()) return;
    // Composed on the way down: one matrix product per node and frame.
    const Affine2 toScreen = parentToScreen * node.localMatrix();
    // While a snapshot is being taken, DrawnAsOne nodes inside it are drawn as ordinary ones, so
    // snapshots do not nest.
    if (!taking_)
        if (const auto* whole = node.getComponent<DrawnAsOne>(); whole && whole->enabled()) {
            // Its snapshot draws the subtree at rest: those are the sizes to make.
            if (collecting_) return drawContent(node, parentToScreen * localMatrixAt(node, whole->restScale));
            // False means the snapshot could not be used, and the subtree is drawn piece by piece
            // below.
            if (drawAsOne(node, *whole, parentToScreen, toScreen)) return;
        }
    drawContent(node, toScreen);
}

// Draws the node's own components first and its children over them, in order.
void SceneRenderer::drawContent(const Node& node, const Affine2& toScreen) {
    const Vec2 scale = toScreen.scale();
    // With uneven scales the larger one counts, so pictures and texts are made with enough pixels
    // for both axes.
    const float pixelScale = std::max(scale.x, scale.y);  // screen pixels per local unit
    for (const auto& c : node.components()) {
        if (!c->enabled()) continue;
        if (auto* image = dynamic_cast<const Image*>(c.get()))
            drawImage(*image, toScreen, pixelScale);
        else if (auto* text = dynamic_cast<const Text*>(c.get()))
            drawText(*text, toScreen, pixelScale);
    }
    // Pushed after the node's own components are drawn, so a RectClip cuts its children and not
    // its own image.
    const bool clipped = node.getComponent<RectClip>() != nullptr && pushClip(node, toScreen);
    for (std::size_t i = 0; i < node.childCount(); ++i) drawNode(*node.child(i), toScreen);
    if (clipped) popClip();
}

// Starts inside out, so the first corner sets all four limits. Going through every corner keeps
// the box right for rotated and mirrored nodes.
SceneRenderer::ScreenBounds SceneRenderer::screenBounds(const Rect& local, const Affine2& toScreen) {
    ScreenBounds b{1e9f, 1e9f, -1e9f, -1e9f};
    for (Vec2 corner :
         {Vec2{local.x, local.y}, Vec2{local.x + local.width, local.y}, Vec2{local.x, local.y + local.height},
          Vec2{local.x + local.width, local.y + local.height}}) {
        const Vec2 p = toScreen.apply(corner);
        b.minX = std::min(b.minX, p.x), b.maxX = std::max(b.maxX, p.x);
        b.minY = std::min(b.minY, p.y), b.maxY = std::max(b.maxY, p.y);
    }
    return b;
}

// Tests the bounding box, so a rotated rect may pass while lying just outside. Sharing an edge is
// not enough: a rect starting at x 800 is left out of a canvas 800 wide.
bool SceneRenderer::visible(const Rect& local, const Affine2& toScreen) const {
    const ClipRect& area = clips_.back();
    const ScreenBounds b = screenBounds(local, toScreen);
    return b.maxX > static_cast<float>(area.x) && b.minX < static_cast<float>(area.x + area.w) &&
           b.maxY > static_cast<float>(area.y) && b.minY < static_cast<float>(area.y + area.h);
}

// Draws the subtree by copying its snapshot, moved and scaled from the rest pose to the current
// one. False asks the caller to draw it piece by piece; true means it is done, even when there was
// nothing to show.
bool SceneRenderer::drawAsOne(const Node& node, const DrawnAsOne& whole, const Affine2& parentToScreen,
                              const Affine2& toScreen) {
    const Affine2 rest = parentToScreen * localMatrixAt(node, whole.restScale);
    // A plain copy cannot rotate, and the scales at rest are divided by below.
    if (!axisAligned(rest) || !axisAligned(toScreen) || std::abs(rest.a) < 1e-4f || std::abs(rest.d) < 1e-4f)
        return false;
    // A screen point of the picture at rest lands where the node's current transform puts it.
    const float sx = toScreen.a / rest.a, sy = toScreen.d / rest.d;
    if (sx < 0 || sy < 0) return false;  // mirrored: drawn piece by piece
    Snapshot* shot = snapshot(node, whole, rest);
    if (!shot) return false;
    shot->lastUsed = frame_;
    const SDL_Rect& d = shot->drawn;
    // Nothing to copy, for instance while the node is scaled to zero. The snapshot has already
    // been marked as used, so it survives until the node grows again.
    if (d.w <= 0 || d.h <= 0 || sx <= 0 || sy <= 0) return true;
    const SDL_Rect& o = shot->opaque;
    const bool split = o.w > 0 && o.h > 0;
    // Edges of the picture and of its opaque part, at rest and on screen now; pieces share their
    // rounded screen edges so no seam opens between them.
    const int xs[4] = {d.x, d.x + o.x, d.x + o.x + o.w, d.x + d.w};
    const int ys[4] = {d.y, d.y + o.y, d.y + o.y + o.h, d.y + d.h};
    float X[4], Y[4];
    for (int i = 0; i < 4; ++i) {
        // Distances from the node's origin are scaled by the ratio of the two transforms. With the
        // origin at 100 in both and sx 0.5, a picture edge at 120 lands at 110.
        X[i] = std::round(toScreen.tx + (static_cast<float>(xs[i]) - rest.tx) * sx);
        Y[i] = std::round(toScreen.ty + (static_cast<float>(ys[i]) - rest.ty) * sy);
    }
    DrawList::Piece pieces[DrawList::kMaxPieces];
    int count = 0;
    // Takes cells of the 4 by 4 grid of edges: the source in snapshot pixels, the target on
    // screen.
    auto piece = [&](int i0, int j0, int i1, int j1, bool blend) {
        pieces[count++] = {{xs[i0], ys[j0], xs[i1] - xs[i0], ys[j1] - ys[j0]},
                           {X[i0], Y[j0], X[i1] - X[i0], Y[j1] - Y[j0]},
                           blend};
    };
    SDL_Rect cover{};
    if (!split) {
        piece(0, 0, 3, 3, true);
    } else {
        piece(1, 1, 2, 2, false);  // opaque: copied over what lies under it
        piece(0, 0, 3, 1, true);   // top
        piece(0, 2, 3, 3, true);   // bottom
        piece(0, 1, 1, 2, true);   // left
        piece(2, 1, 3, 2, true);   // right
        // Just the opaque middle hides what lies under it; the strips may be translucent. The
        // edges are already rounded, so the casts lose nothing.
        cover = {static_cast<int>(X[1]), static_cast<int>(Y[1]), static_cast<int>(X[2] - X[1]),
                 static_cast<int>(Y[2] - Y[1])};
    }
    list_->copies(clip(), shot->texture, pieces, count, cover);
    ++drawnImages_;
    return true;
}

// Finds the snapshot for this take or makes it now, so a new value of take() leads to a fresh
// picture and the old one is dropped once a frame passes without it. Null when there is no
// texture.
SceneRenderer::Snapshot* SceneRenderer::snapshot(const Node& node, const DrawnAsOne& whole,
                                                 const Affine2& rest) {
    if (auto it = snapshots_.find(whole.take()); it != snapshots_.end())
        return it->second.texture ? &it->second : nullptr;
    Snapshot& shot = snapshots_[whole.take()];  // kept even when it fails, so it is not retried each frame
    shot.lastUsed = frame_;
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(&renderer_, &w, &h) != 0) return nullptr;
    SDL_Texture* previous = SDL_GetRenderTarget(&renderer_);
    // As large as the renderer's output, so a pixel of the snapshot has the same coordinates as on
    // the screen and the rest transform serves unchanged.
    shot.texture = SDL_CreateTexture(&renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (shot.texture && SDL_SetRenderTarget(&renderer_, shot.texture) != 0) {
        SDL_DestroyTexture(shot.texture);
        shot.texture = nullptr;
    }
    if (!shot.texture) return nullptr;
    SDL_SetTextureBlendMode(shot.texture, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(&renderer_, 0, 0, 0, 0);
    SDL_RenderClear(&renderer_);
    // The subtree sees the whole canvas; the copy of it is clipped where it is drawn.
    std::vector<ClipRect> outer{clips_.front()};
    // clips_ now holds the canvas alone and `outer` the interrupted walk's stack; the second swap
    // puts that back.
    outer.swap(clips_);
    // Plain fills go through the renderer, into the texture, not into the canvas's pixels.
    SDL_Surface* target = painter_.target();
    painter_.setTarget(nullptr);
    // From here on noteDrawn gathers the area touched, and draws go to the snapshot's own list.
    taking_ = &shot;
    list_ = &shotList_;
    drawContent(node, rest);
    // Must run while the texture is still the render target, or the subtree would land on the
    // screen.
    shotList_.flush();
    list_ = &frameList_;
    taking_ = nullptr;
    painter_.setTarget(target);
    outer.swap(clips_);
    // Reads from the current render target, so it has to come before the previous one is restored.
    finishSnapshot(shot);
    SDL_SetRenderTarget(&renderer_, previous);
    return &shot;
}

// Corrects the drawn part of the texture and finds its opaque area. If nothing was drawn or the
// pixels cannot be read, `opaque` stays empty and the snapshot is copied as one blended piece, or
// not at all.
void SceneRenderer::finishSnapshot(Snapshot& shot) {
    const SDL_Rect d = shot.drawn;
    if (d.w <= 0 || d.h <= 0) return;
    std::vector<Uint32> pixels(static_cast<std::size_t>(d.w) * static_cast<std::size_t>(d.h));
    if (SDL_RenderReadPixels(&renderer_, &d, SDL_PIXELFORMAT_ARGB8888, pixels.data(), d.w * 4) != 0) return;
    unmultiplyAlpha(pixels);
    // The surface borrows the vector's memory, so it is freed before the vector goes. The search
    // comes after unmultiplyAlpha, which turns nearly opaque pixels fully opaque.
    if (SDL_Surface* view = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), d.w, d.h, 32, d.w * 4,
                                                               SDL_PIXELFORMAT_ARGB8888)) {
        shot.opaque = largestOpaqueRect(*view);
        SDL_FreeSurface(view);
    }
    SDL_UpdateTexture(shot.texture, &d, pixels.data(), d.w * 4);
}

// One frame without use is enough, as a snapshot is as large as the whole output.
void SceneRenderer::dropUnusedSnapshots() {
    for (auto it = snapshots_.begin(); it != snapshots_.end();) {
        if (it->second.lastUsed != frame_) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = snapshots_.erase(it);
        } else {
            ++it;
        }
    }
}

// Widens the snapshot's drawn area by this rect, rounded outwards and cut to the current clip. May
// be called only while taking_ is set. What is not noted here is neither corrected by
// finishSnapshot nor copied by drawAsOne.
void SceneRenderer::noteDrawn(const Rect& local, const Affine2& toScreen) {
    const ScreenBounds b = screenBounds(local, toScreen);
    const ClipRect& area = clips_.back();
    const int x0 = std::max(area.x, static_cast<int>(std::floor(b.minX)));
    const int y0 = std::max(area.y, static_cast<int>(std::floor(b.minY)));
    const int x1 = std::min(area.x + area.w, static_cast<int>(std::ceil(b.maxX)));
    const int y1 = std::min(area.y + area.h, static_cast<int>(std::ceil(b.maxY)));
    if (x0 >= x1 || y0 >= y1) return;
    const SDL_Rect r{x0, y0, x1 - x0, y1 - y0};
    SDL_Rect& drawn = taking_->drawn;
    if (drawn.w <= 0 || drawn.h <= 0)
        drawn = r;
    else
        SDL_UnionRect(&drawn, &r, &drawn);
}

void SceneRenderer::drawImage(const Image& image, const Affine2& toScreen, float pixelScale) {
    Rect local = image.node().localRect();
    // Off screen: no picture is made or copied (the world is several screens tall).
    if (!visible(local, toScreen)) return;
    Color color = image.color();
    // Without a sprite the image is a plain rectangle, so there is no picture to collect, and grey
    // becomes a fixed grey that keeps the alpha.
    if (image.sprite().empty()) {
        if (collecting_) return;
        if (image.grey()) color = {0.6f, 0.6f, 0.6f, color.a};
        if (taking_) noteDrawn(local, toScreen);
        list_->quad(clip(), nullptr, toScreen, local, color, fillOf(image));
        ++drawnImages_;
        return;
    }
    const std::string file = resources_.picturePath(image.sprite());
    if (image.preserveAspect()) local = fitAspect(local, pictures_.aspect(file));
    const std::uint32_t tint = PictureCache::packTint(color.r, color.g, color.b, color.a);
    // Both walks must arrive at the same size, tint and grey flag, or get would not find what want
    // asked for. A width of 50 units at 1.5 pixels per unit asks for 75 pixels.
    const int width = static_cast<int>(std::lround(local.width * pixelScale));
    const int height = static_cast<int>(std::lround(local.height * pixelScale));
    if (collecting_) return pictures_.want(file, width, height, image.grey(), tint);
    const auto picture = pictures_.get(file, width, height, image.grey(), tint);
    if (!picture) return;
    if (taking_) noteDrawn(local, toScreen);
    // A tint already in the texture's pixels must not be applied twice.
    list_->quad(clip(), picture.texture, toScreen, local, picture.tinted ? Color::white() : color,
                fillOf(image), picture.opaque);
    ++drawnImages_;
}

void SceneRenderer::drawText(const Text& text, const Affine2& toScreen, float pixelScale) {
    if (collecting_ || !text_ || text.text().empty() || text.color().a <= 0) return;
    const Rect r = text.node().localRect();
    if (!visible(r, toScreen)) return;
    const float fontSize = text.shownFontSize();
    const int pixelSize = std::max(1, static_cast<int>(std::lround(fontSize * pixelScale)));
    const Color c = text.color();
    // Size and colours are part of the key, so a change in one of them makes a new texture. Fades
    // stay affordable because packTint rounds the alpha.
    TextKey key{text.text(), pixelSize, PictureCache::packTint(c.r, c.g, c.b, c.a), 0, 0};
    if (const auto& outline = text.outline()) {
        key.outline = PictureCache::packTint(outline->r, outline->g, outline->b, outline->a);
        // Six hundredths of the font size, but at least one pixel: 24 pixels give 1 and 40 give 2.
        key.outlinePixels = std::max(1, static_cast<int>(std::lround(fontSize * pixelScale * 0.06f)));
    }
    TextTexture* t = textTexture(key);
    if (!t) return;
    // Back to design units of this node's space; the outline grows the picture on every side.
    const float ring = static_cast<float>(key.outlinePixels) / pixelScale;
    const float w = static_cast<float>(t->width) / pixelScale;
    const float h = static_cast<float>(t->height) / pixelScale;
    // Centred text needs no correction, as the outline is the same on both sides. For the other
    // alignments the ring is pushed outside the rect, so the letters themselves meet the edge: 2
    // outline pixels at scale 2 shift the text by 1 unit.
    float x = r.x + (r.width - w) / 2;
    if (text.align() == Text::HAlign::Left) x = r.x - ring;
    if (text.align() == Text::HAlign::Right) x = r.x + r.width - w + ring;
    float y = r.y + (r.height - h) / 2;
    if (text.valign() == Text::VAlign::Top) y = r.y + r.height - h + ring;
    if (text.valign() == Text::VAlign::Bottom) y = r.y - ring;
    if (taking_) noteDrawn({x, y, w, h}, toScreen);
    // White, because the colours are already in the texture's pixels.
    list_->quad(clip(), t->texture, toScreen, {x, y, w, h}, Color::white());
    ++drawnTexts_;
}

SceneRenderer::TextTexture* SceneRenderer::textTexture(const TextKey& key) {
    auto it = texts_.find(key);
    if (it == texts_.end()) {
        TextTexture made;
        if (SDL_Surface* surface =
                text_->renderColoured(key.text, key.pixelSize, key.fill, key.outline, key.outlinePixels)) {
            made.texture = SDL_CreateTextureFromSurface(&renderer_, surface);
            made.width = surface->w;
            made.height = surface->h;
            SDL_FreeSurface(surface);
            if (made.texture) SDL_SetTextureBlendMode(made.texture, SDL_BLENDMODE_BLEND);
        }
        // A failed text is stored too, with a null texture, so it is not rendered again each frame
        // while it is still asked for.
        it = texts_.emplace(key, made).first;
    }
    it->second.lastUsed = frame_;
    return it->second.texture ? &it->second : nullptr;
}

// Pushes the overlap of the node's bounding box and the current clip, so clips can only shrink on
// the way down. Inside a clip from 0 to 100, a node from 80.5 to 150 leaves 80 to 100. Without
// overlap the size becomes 0, not negative. Each push needs its popClip once the children are
// drawn.
bool SceneRenderer::pushClip(const Node& node, const Affine2& toScreen) {
    const ScreenBounds b = screenBounds(node.localRect(), toScreen);
    const ClipRect& outer = clips_.back();
    const int x0 = std::max(outer.x, static_cast<int>(std::floor(b.minX)));
    const int y0 = std::max(outer.y, static_cast<int>(std::floor(b.minY)));
    const int x1 = std::min(outer.x + outer.w, static_cast<int>(std::ceil(b.maxX)));
    const int y1 = std::min(outer.y + outer.h, static_cast<int>(std::ceil(b.maxY)));
    clips_.push_back({x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)});
    return true;
}

void SceneRenderer::popClip() {
    clips_.pop_back();
}

void SceneRenderer::dropUnusedTexts() {
    for (auto it = texts_.begin(); it != texts_.end();) {
        if (frame_ - it->second.lastUsed > kTextKeepFrames) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = texts_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine::sdl
