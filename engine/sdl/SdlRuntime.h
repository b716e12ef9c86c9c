#pragma once

#include <string>

namespace engine::sdl {

/// Starts and stops the SDL libraries the game uses. Video and audio are optional: offscreen
/// rendering needs neither.
class SdlRuntime {
  public:
    struct Options {
        bool video = false;
        bool audio = false;
    };
    explicit SdlRuntime(Options options);
    ~SdlRuntime();
    SdlRuntime(const SdlRuntime&) = delete;
    SdlRuntime& operator=(const SdlRuntime&) = delete;

    bool ok() const { return error_.empty(); }
    /// One line saying what could not start.
    const std::string& error() const { return error_; }
    bool audioOk() const { return audio_; }
    /// True when video started on a real display, not SDL's offscreen or dummy stand-in
    /// (which it falls back to silently when there is no display at all).
    static bool hasRealDisplay();

  private:
    std::string error_;
    bool sdl_ = false;
    bool ttf_ = false;
    bool image_ = false;
    bool audio_ = false;
};

}  // namespace engine::sdl
