#pragma once

#include <cstdint>
#include <list>
#include <map>
#include <set>
#include <string>
#include <tuple>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine::sdl {

/// Textures of picture files rasterised at the size they are drawn. SVG files are rasterised
/// anew for each size bucket (so they stay crisp at any zoom); PNG files are loaded once.
/// Least recently used textures are dropped past a byte budget.
class PictureCache {
  public:
    PictureCache(SDL_Renderer& renderer, std::size_t byteBudget = 192u << 20)
        : renderer_(renderer), budget_(byteBudget) {}
    ~PictureCache();
    PictureCache(const PictureCache&) = delete;
    PictureCache& operator=(const PictureCache&) = delete;

    /// The texture of `file` for drawing at about `width`×`height` pixels; nullptr if unreadable.
    /// `grey` gives the desaturated look of locked or unavailable things.
    SDL_Texture* get(const std::string& file, int width, int height, bool grey = false);
    /// The picture's own width over height (from its file), 1 when unreadable.
    float aspect(const std::string& file);
    std::size_t bytes() const { return bytes_; }

    /// The size bucket a drawn size is rasterised at: rounded up so small changes reuse a texture.
    static int bucket(int pixels);

  private:
    using Key = std::tuple<std::string, int, int, bool>;
    struct Entry {
        SDL_Texture* texture = nullptr;
        std::size_t bytes = 0;
        std::list<Key>::iterator use;
    };

    SDL_Texture* load(const std::string& file, int width, int height, bool grey, std::size_t& bytes);
    void evictToBudget();

    SDL_Renderer& renderer_;
    std::size_t budget_;
    std::size_t bytes_ = 0;
    std::map<Key, Entry> entries_;
    std::list<Key> recent_;  // front = most recently used
    std::set<std::string> reported_;
    std::map<std::string, float> aspects_;  // unreadable files, warned about once
};

}  // namespace engine::sdl
