#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <unordered_map>

namespace engine {

// Pictures scaled once to the size they are shown at, for SDL's software renderer.
//
// The software renderer picks the source pixel of a scaled copy from the part of the copy that
// is drawn, so a copy cut by a clip rectangle samples differently from the whole copy: a frame
// redrawn in part would show seams. A copy of a picture already at its size is a plain pixel
// copy, the same clipped or not, and cheaper too. Pictures are kept while they are shown;
// past the budget the ones used longest ago go first.
class ScaledPictureCache {
public:
    ScaledPictureCache(SDL_Renderer* renderer, size_t budgetBytes);
    ~ScaledPictureCache();
    ScaledPictureCache(const ScaledPictureCache&) = delete;
    ScaledPictureCache& operator=(const ScaledPictureCache&) = delete;

    // The part `src` of `picture` at w × h pixels, mirrored as `flip` says; made on first use,
    // null when SDL cannot make it. The picture's blending and tints are left for the caller.
    SDL_Texture* scaled(SDL_Texture* picture, const SDL_Rect& src, int w, int h, SDL_RendererFlip flip);
    // Starts a new frame: pictures used from now on count as more recent.
    void nextFrame() { ++frame_; }
    // Forgets every picture (their sources may be gone).
    void clear();

    void setBudget(size_t bytes) { budget_ = bytes; }
    [[nodiscard]] size_t bytes() const { return bytes_; }
    [[nodiscard]] size_t size() const { return entries_.size(); }

private:
    struct Key {
        SDL_Texture* picture;
        int x, y, w, h;  // the part of the picture
        int outW, outH;
        int flip;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const;
    };
    struct Entry {
        SDL_Texture* texture;
        size_t bytes;
        uint64_t lastUsed;
    };

    SDL_Texture* make(const Key& key);
    // Drops pictures not used this frame, oldest first, until `incoming` more bytes fit.
    void makeRoom(size_t incoming);

    SDL_Renderer* renderer_;
    size_t budget_;
    size_t bytes_ = 0;
    uint64_t frame_ = 0;
    std::unordered_map<Key, Entry, KeyHash> entries_;
};

}  // namespace engine
