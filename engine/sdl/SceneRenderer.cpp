#include "engine/sdl/SceneRenderer.h"

#include <algorithm>
#include <cmath>

#include <SDL2/SDL.h>

#include "engine/core/Node.h"
#include "engine/core/RectClip.h"
#include "engine/core/Scene.h"
#include "engine/core/ScreenSpace.h"
#include "engine/resources/Resources.h"
#include "engine/sdl/OffscreenCanvas.h"
#include "engine/sdl/TextRasterizer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine::sdl {

namespace {

constexpr std::uint64_t kTextKeepFrames = 180;

Uint8 channel(float c) {
    return static_cast<Uint8>(std::clamp(c, 0.0f, 1.0f) * 255.0f + 0.5f);
}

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
    if (aspect <= 0 || r.height <= 0) return r;
    if (r.width / r.height > aspect) {
        const float w = r.height * aspect;
        return {r.x + (r.width - w) / 2, r.y, w, r.height};
    }
    const float h = r.width / aspect;
    return {r.x, r.y + (r.height - h) / 2, r.width, h};
}

}  // namespace

SceneRenderer::SceneRenderer(SDL_Renderer& renderer, Resources& resources, TextRasterizer* text)
    : renderer_(renderer), resources_(resources), text_(text), pictures_(renderer), painter_(renderer) {}

SceneRenderer::SceneRenderer(OffscreenCanvas& canvas, Resources& resources, TextRasterizer* text)
    : SceneRenderer(canvas.renderer(), resources, text) {
    painter_.setTarget(canvas.surface());
}

SceneRenderer::~SceneRenderer() {
    for (auto& [key, t] : texts_)
        if (t.texture) SDL_DestroyTexture(t.texture);
}

Affine2 SceneRenderer::startWalk(const ScreenSpace& screen) {
    const Rect canvas = screen.canvasPixels();
    const float s = screen.scale();
    clips_.clear();
    clips_.push_back({static_cast<int>(std::floor(canvas.x)), static_cast<int>(std::floor(canvas.y)),
                      static_cast<int>(std::ceil(canvas.width)), static_cast<int>(std::ceil(canvas.height))});
    // Root space has its origin at the canvas centre with y up; the screen's y points down.
    return {s, 0, 0, -s, canvas.x + canvas.width / 2, canvas.y + canvas.height / 2};
}

void SceneRenderer::prepare(const Scene& scene, const ScreenSpace& screen) {
    collecting_ = true;
    drawNode(scene.root(), startWalk(screen));
    collecting_ = false;
    SDL_RenderSetClipRect(&renderer_, nullptr);
    pictures_.makeWanted();
}

void SceneRenderer::render(const Scene& scene, const ScreenSpace& screen) {
    if (frame_ == 0) prepare(scene, screen);
    ++frame_;
    drawnImages_ = drawnTexts_ = 0;
    pictures_.beginFrame();
    SDL_RenderSetClipRect(&renderer_, nullptr);
    SDL_SetRenderDrawColor(&renderer_, channel(letterbox_.r), channel(letterbox_.g), channel(letterbox_.b),
                           255);
    SDL_RenderClear(&renderer_);

    const Affine2 rootToScreen = startWalk(screen);
    SDL_Rect full{clips_[0].x, clips_[0].y, clips_[0].w, clips_[0].h};
    SDL_RenderSetClipRect(&renderer_, &full);
    drawNode(scene.root(), rootToScreen);
    SDL_RenderSetClipRect(&renderer_, nullptr);
    if (frame_ % 60 == 0) dropUnusedTexts();
}

void SceneRenderer::drawNode(const Node& node, const Affine2& parentToScreen) {
    if (!node.activeSelf()) return;
    // Composed on the way down: one matrix product per node and frame.
    const Affine2 toScreen = parentToScreen * node.localMatrix();
    const Vec2 scale = toScreen.scale();
    const float pixelScale = std::max(scale.x, scale.y);  // screen pixels per local unit
    for (const auto& c : node.components()) {
        if (!c->enabled()) continue;
        if (auto* image = dynamic_cast<const Image*>(c.get()))
            drawImage(*image, toScreen, pixelScale);
        else if (auto* text = dynamic_cast<const Text*>(c.get()))
            drawText(*text, toScreen, pixelScale);
    }
    const bool clipped = node.getComponent<RectClip>() != nullptr && pushClip(node, toScreen);
    for (std::size_t i = 0; i < node.childCount(); ++i) drawNode(*node.child(i), toScreen);
    if (clipped) popClip();
}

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

bool SceneRenderer::visible(const Rect& local, const Affine2& toScreen) const {
    const ClipRect& clip = clips_.back();
    const ScreenBounds b = screenBounds(local, toScreen);
    return b.maxX > static_cast<float>(clip.x) && b.minX < static_cast<float>(clip.x + clip.w) &&
           b.maxY > static_cast<float>(clip.y) && b.minY < static_cast<float>(clip.y + clip.h);
}

void SceneRenderer::drawImage(const Image& image, const Affine2& toScreen, float pixelScale) {
    Rect local = image.node().localRect();
    // Off screen: no picture is made or copied (the world is several screens tall).
    if (!visible(local, toScreen)) return;
    Color color = image.color();
    if (image.sprite().empty()) {
        if (collecting_) return;
        if (image.grey()) color = {0.6f, 0.6f, 0.6f, color.a};
        painter_.draw(nullptr, toScreen, local, color, fillOf(image));
        ++drawnImages_;
        return;
    }
    const std::string file = resources_.picturePath(image.sprite());
    if (image.preserveAspect()) local = fitAspect(local, pictures_.aspect(file));
    const std::uint32_t tint = PictureCache::packTint(color.r, color.g, color.b, color.a);
    const int width = static_cast<int>(std::lround(local.width * pixelScale));
    const int height = static_cast<int>(std::lround(local.height * pixelScale));
    if (collecting_) return pictures_.want(file, width, height, image.grey(), tint);
    const auto picture = pictures_.get(file, width, height, image.grey(), tint);
    if (!picture) return;
    // A tint already in the texture's pixels must not be applied twice.
    painter_.draw(picture.texture, toScreen, local, picture.tinted ? Color::white() : color, fillOf(image),
                  picture.opaque);
    ++drawnImages_;
}

void SceneRenderer::drawText(const Text& text, const Affine2& toScreen, float pixelScale) {
    if (collecting_ || !text_ || text.text().empty() || text.color().a <= 0) return;
    const Rect r = text.node().localRect();
    if (!visible(r, toScreen)) return;
    const float fontSize = text.shownFontSize();
    const int pixelSize = std::max(1, static_cast<int>(std::lround(fontSize * pixelScale)));
    const Color c = text.color();
    TextKey key{text.text(), pixelSize, PictureCache::packTint(c.r, c.g, c.b, c.a), 0, 0};
    if (const auto& outline = text.outline()) {
        key.outline = PictureCache::packTint(outline->r, outline->g, outline->b, outline->a);
        key.outlinePixels = std::max(1, static_cast<int>(std::lround(fontSize * pixelScale * 0.06f)));
    }
    TextTexture* t = textTexture(key);
    if (!t) return;
    // Back to design units of this node's space; the outline grows the picture on every side.
    const float ring = static_cast<float>(key.outlinePixels) / pixelScale;
    const float w = static_cast<float>(t->width) / pixelScale;
    const float h = static_cast<float>(t->height) / pixelScale;
    float x = r.x + (r.width - w) / 2;
    if (text.align() == Text::HAlign::Left) x = r.x - ring;
    if (text.align() == Text::HAlign::Right) x = r.x + r.width - w + ring;
    float y = r.y + (r.height - h) / 2;
    if (text.valign() == Text::VAlign::Top) y = r.y + r.height - h + ring;
    if (text.valign() == Text::VAlign::Bottom) y = r.y - ring;
    painter_.draw(t->texture, toScreen, {x, y, w, h}, Color::white());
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
        it = texts_.emplace(key, made).first;
    }
    it->second.lastUsed = frame_;
    return it->second.texture ? &it->second : nullptr;
}

bool SceneRenderer::pushClip(const Node& node, const Affine2& toScreen) {
    const ScreenBounds b = screenBounds(node.localRect(), toScreen);
    const ClipRect& outer = clips_.back();
    const int x0 = std::max(outer.x, static_cast<int>(std::floor(b.minX)));
    const int y0 = std::max(outer.y, static_cast<int>(std::floor(b.minY)));
    const int x1 = std::min(outer.x + outer.w, static_cast<int>(std::ceil(b.maxX)));
    const int y1 = std::min(outer.y + outer.h, static_cast<int>(std::ceil(b.maxY)));
    clips_.push_back({x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)});
    SDL_Rect rect{clips_.back().x, clips_.back().y, clips_.back().w, clips_.back().h};
    SDL_RenderSetClipRect(&renderer_, &rect);
    return true;
}

void SceneRenderer::popClip() {
    clips_.pop_back();
    const ClipRect& c = clips_.back();
    SDL_Rect rect{c.x, c.y, c.w, c.h};
    SDL_RenderSetClipRect(&renderer_, &rect);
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
