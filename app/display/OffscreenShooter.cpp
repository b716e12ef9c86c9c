/*
 * Draws scenes into PNG files without a window. The SDL parts are built once, by an early prepare
 * or by the first shoot, and then reused for later pictures. Each part leans on the ones made
 * before it, which fixes both the order of building and that of tearing down.
 */
#include "app/display/OffscreenShooter.h"

#include "app/GameSession.h"
#include "app/display/PictureDiskCache.h"

#include "engine/core/ScreenSpace.h"
#include "engine/platform/Log.h"
#include "engine/sdl/FontLocator.h"
#include "engine/sdl/FrameStatsOverlay.h"
#include "engine/sdl/OffscreenCanvas.h"
#include "engine/sdl/SceneRenderer.h"
#include "engine/sdl/SdlRuntime.h"
#include "engine/sdl/SdlTextMeasurer.h"
#include "engine/sdl/TextRasterizer.h"

OffscreenShooter::OffscreenShooter(engine::Resources& resources, int width, int height)
    : resources_(resources), width_(width), height_(height) {}

OffscreenShooter::~OffscreenShooter() {
    overlay_.reset();  // its texture belongs to the canvas's renderer
    renderer_.reset();
    // The installed measurer refers to the rasterizer in text_, so it must be gone before the
    // members are destroyed.
    if (text_) engine::TextMeasurer::install(nullptr);
}

bool OffscreenShooter::prepare(std::string& error) {
    // The renderer is made after every step that can fail, so having one means all is ready; after
    // a failure the next call starts over.
    if (renderer_) return true;
    runtime_ = std::make_unique<engine::sdl::SdlRuntime>(engine::sdl::SdlRuntime::Options{});
    if (!runtime_->ok()) {
        error = runtime_->error();
        return false;
    }
    canvas_ = std::make_unique<engine::sdl::OffscreenCanvas>(width_, height_);
    if (!canvas_->ok()) {
        error = "cannot make an offscreen canvas";
        return false;
    }
    if (auto face = engine::sdl::locateUiFont()) {
        text_ = std::make_unique<engine::sdl::TextRasterizer>(*face);
        engine::TextMeasurer::install(std::make_shared<engine::sdl::SdlTextMeasurer>(*text_));
    } else {
        engine::Log::warning("no font covering Chinese was found; texts are not drawn");
    }
    // Without a font text_ is null and is passed on as such, so pictures can still be taken.
    renderer_ = std::make_unique<engine::sdl::SceneRenderer>(*canvas_, resources_, text_.get());
    renderer_->setPictureDiskCache(pictureDiskCache(false));
    renderer_->setLetterbox(GameSession::kBackdrop);
    overlay_ = std::make_unique<engine::sdl::FrameStatsOverlay>(canvas_->renderer(), text_.get());
    return true;
}

bool OffscreenShooter::shoot(const engine::Scene& scene, const std::string& file, std::string& error,
                             std::string_view overlayLine) {
    if (!prepare(error)) return false;
    renderer_->render(scene, engine::ScreenSpace({static_cast<float>(width_), static_cast<float>(height_)}));
    if (!overlayLine.empty()) overlay_->draw(std::string(overlayLine), height_);
    return canvas_->savePng(file, error);
}
