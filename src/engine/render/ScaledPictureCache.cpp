/*
 * Draws a part of a picture once into a texture of the requested size and hands that texture out
 * again for the same request. scaled() looks up the key and stamps the entry with the current
 * frame; on a miss, make() evicts through makeRoom(), draws and stores. The cache owns these
 * textures, so a returned pointer lasts until its entry is evicted or cleared.
 */
#include "engine/render/ScaledPictureCache.h"

#include <functional>

#include "engine/platform/Log.h"

namespace engine {

size_t ScaledPictureCache::KeyHash::operator()(const Key& k) const {
    size_t h = std::hash<const void*>()(k.picture);
    // Multiplying before each part is mixed in makes order count, so swapped width and height
    // normally hash apart.
    for (int part : {k.x, k.y, k.w, k.h, k.outW, k.outH, k.flip}) h = h * 1000003u ^ std::hash<int>()(part);
    return h;
}

ScaledPictureCache::ScaledPictureCache(SDL_Renderer* renderer, size_t budgetBytes)
    : renderer_(renderer), budget_(budgetBytes) {}

// Must run before the SDL renderer is destroyed, because that frees the renderer's textures too.
ScaledPictureCache::~ScaledPictureCache() { clear(); }

void ScaledPictureCache::clear() {
    for (auto& [key, entry] : entries_) SDL_DestroyTexture(entry.texture);
    entries_.clear();
    bytes_ = 0;
}

SDL_Texture* ScaledPictureCache::scaled(SDL_Texture* picture, const SDL_Rect& src, int w, int h,
                                        SDL_RendererFlip flip) {
    if (picture == nullptr || w <= 0 || h <= 0) return nullptr;
    const Key key{picture, src.x, src.y, src.w, src.h, w, h, static_cast<int>(flip)};
    if (auto it = entries_.find(key); it != entries_.end()) {
        // An entry stamped with the current frame is passed over by makeRoom().
        it->second.lastUsed = frame_;
        return it->second.texture;
    }
    return make(key);
}

SDL_Texture* ScaledPictureCache::make(const Key& key) {
    Uint32 format = 0;
    if (SDL_QueryTexture(key.picture, &format, nullptr, nullptr, nullptr) != 0) return nullptr;
    // Counted at four bytes a pixel whatever the format: 200 x 100 counts as 80000.
    const size_t bytes = static_cast<size_t>(key.outW) * static_cast<size_t>(key.outH) * 4;
    makeRoom(bytes);
    SDL_Texture* texture = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, key.outW, key.outH);
    if (texture == nullptr) {
        Log::debug("[render] cannot scale a picture to %d x %d: %s", key.outW, key.outH, SDL_GetError());
        return nullptr;
    }
    // The whole copy lands inside the new picture, so nothing is clipped and every pixel is
    // sampled as an unclipped copy samples it. SDL keeps the window's clip rectangle meanwhile.
    SDL_Texture* target = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, texture);
    // No blending, because a new target's contents are undefined; the source's alpha is copied as
    // it is.
    SDL_SetTextureBlendMode(key.picture, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(key.picture, 255, 255, 255);
    SDL_SetTextureAlphaMod(key.picture, 255);
    const SDL_Rect src{key.x, key.y, key.w, key.h};
    SDL_RenderCopyEx(renderer_, key.picture, &src, nullptr, 0.0, nullptr,
                     static_cast<SDL_RendererFlip>(key.flip));
    SDL_SetRenderTarget(renderer_, target);
    entries_.emplace(key, Entry{texture, bytes, frame_});
    bytes_ += bytes;
    return texture;
}

void ScaledPictureCache::makeRoom(size_t incoming) {
    // With a budget of 100, 90 held and 30 incoming, dropping an oldest entry of 25 leaves 65 + 30
    // = 95, and the loop ends.
    while (bytes_ + incoming > budget_ && !entries_.empty()) {
        auto oldest = entries_.end();
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if (it->second.lastUsed < frame_ &&
                (oldest == entries_.end() || it->second.lastUsed < oldest->second.lastUsed))
                oldest = it;
        }
        // Everything left is shown in this very frame; it stays, over the budget for a while.
        if (oldest == entries_.end()) return;
        SDL_DestroyTexture(oldest->second.texture);
        bytes_ -= oldest->second.bytes;
        entries_.erase(oldest);
    }
}

}  // namespace engine
