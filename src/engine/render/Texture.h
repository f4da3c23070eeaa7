#pragma once

#include <SDL_rect.h>

#include <memory>
#include <string>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

// A picture in memory. Its size is known as soon as it is loaded; the renderer's copy is made the
// first time it is drawn. A picture read from a file then drops its decoded pixels (it can read
// the file again if another renderer needs it), so a backdrop is held once, not twice; a picture
// built in memory keeps its pixels.
class Texture {
public:
    // Takes ownership of the surface; null when the surface is null. `path` is the file the
    // pixels came from ("" for pictures built in memory); `key` is the name it is cached by.
    static std::shared_ptr<Texture> fromSurface(SDL_Surface* surface, std::string key, std::string path = "");
    // A picture of a file whose size is already known, decoded only when it is first drawn.
    static std::shared_ptr<Texture> fromFile(std::string key, std::string path, int width, int height);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // Size of the picture in pixels.
    [[nodiscard]] int width() const { return width_; }
    [[nodiscard]] int height() const { return height_; }
    [[nodiscard]] const std::string& key() const { return key_; }

    // The renderer's copy, made on first use. Null when it cannot be made (logged once).
    SDL_Texture* sdlTexture(SDL_Renderer* renderer);
    // A rectangle round the middle of the picture where every pixel is opaque (a card's face
    // inside its rounded corners), in pixels from the top-left; empty when there is none or the
    // picture has not been drawn yet. The software renderer copies it without blending.
    [[nodiscard]] const SDL_Rect& opaqueCore() const { return opaqueCore_; }

    // Frees the decoded pixels of a picture read from a file until it is first drawn (it is read
    // again then). Pictures that are loaded early and shown late, like backdrops, cost no memory
    // meanwhile. Nothing happens for pictures built in memory.
    void releasePixels();

    // A copy of the pixels in RGBA32, read from the file again if they were dropped; the caller
    // frees it. Null when they cannot be read.
    [[nodiscard]] SDL_Surface* copyPixels();

    // Drops every copy made for a renderer that is about to be destroyed.
    static void forgetRenderer(SDL_Renderer* renderer);
    // How many renderer copies have been freed so far. SDL may hand a freed copy's address to
    // the next picture, so whoever knows pictures by their copy forgets them when this moves.
    [[nodiscard]] static unsigned long copiesDropped();

private:
    Texture(SDL_Surface* surface, std::string key, std::string path, int width, int height);
    void dropCopy();
    bool ensurePixels();

    SDL_Surface* surface_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    SDL_Renderer* owner_ = nullptr;
    std::string key_;
    std::string path_;
    int width_ = 0;
    int height_ = 0;
    SDL_Rect opaqueCore_{0, 0, 0, 0};
    bool uploadFailed_ = false;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace engine
