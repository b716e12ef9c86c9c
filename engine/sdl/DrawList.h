#pragma once

#include <vector>

#include <SDL2/SDL_rect.h>

#include "engine/core/Math.h"
#include "engine/sdl/QuadPainter.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine::sdl {

/// One frame's draws, kept in order and drawn together, so that what a later opaque draw covers
/// is never drawn: a draw wholly under one is left out, and plain rectangles and one-to-one
/// copies leave out the covered part. An open panel's opaque frame thus hides the world under it
/// at no cost, with the same pixels.
class DrawList {
  public:
    /// A screen clip, in pixels.
    struct Clip {
        int x = 0, y = 0, w = 0, h = 0;
        bool operator==(const Clip&) const = default;
    };
    /// A copy of part of a texture to part of the screen.
    struct Piece {
        SDL_Rect from;
        SDL_FRect to;
        bool blend = true;
    };
    static constexpr int kMaxPieces = 5;
    /// Covers smaller than this (in pixels) do not hide anything: checking costs more than it saves.
    static constexpr int kMinCoverPixels = 64 * 64;

    DrawList(SDL_Renderer& renderer, QuadPainter& painter) : renderer_(renderer), painter_(painter) {}

    /// A QuadPainter::draw, inside `clip`.
    void quad(const Clip& clip, SDL_Texture* texture, const Affine2& toScreen, const Rect& local, Color color,
              const QuadFill& fill = {}, const SDL_Rect& opaque = {});
    /// Copies of parts of `texture` inside `clip`; `cover` (screen pixels) is what they leave
    /// fully opaque, or empty.
    void copies(const Clip& clip, SDL_Texture* texture, const Piece* pieces, int count,
                const SDL_Rect& cover);

    /// Draws everything in order, less what later draws cover, and empties the list.
    void flush();
    /// How many draws the last flush left out whole.
    int leftOut() const { return leftOut_; }
    /// Off: every draw is drawn whole (to compare against).
    void setHiding(bool on) { hiding_ = on; }
    bool empty() const { return commands_.empty(); }

  private:
    struct Command {
        Clip clip;
        SDL_Texture* texture = nullptr;
        // A quad
        Affine2 toScreen;
        Rect local;
        Color color;
        QuadFill fill;
        SDL_Rect opaque{};
        // Pieces of a texture
        Piece pieces[kMaxPieces];
        int pieceCount = 0;
        bool isQuad = true;

        SDL_Rect box{};     // screen pixels it may touch, inside its clip
        SDL_Rect cover{};   // screen pixels it leaves opaque, inside its clip
        SDL_Rect hidden{};  // covered by later draws (set by the flush)
        bool skip = false;
    };
    void add(Command& c, const SDL_Rect& touched, const SDL_Rect& cover);
    void hideCovered();
    void setClip(const Clip& clip);

    SDL_Renderer& renderer_;
    QuadPainter& painter_;
    std::vector<Command> commands_;
    bool hiding_ = true;
    int leftOut_ = 0;
    Clip current_{-1, -1, -1, -1};
};

}  // namespace engine::sdl
