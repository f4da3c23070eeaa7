#include "engine/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <unordered_set>

#include "engine/platform/Log.h"

namespace engine {

namespace {

// Every live texture, so that a renderer going away can take its copies back first
// (SDL frees a renderer's textures with it, which would leave our pointers dangling).
std::unordered_set<Texture*>& liveTextures() {
    static auto* set = new std::unordered_set<Texture*>();
    return *set;
}

unsigned long g_copiesDropped = 0;

bool opaqueAt(const SDL_Surface& s, int x, int y) {
    Uint32 pixel = 0;
    std::memcpy(&pixel, static_cast<const Uint8*>(s.pixels) + static_cast<ptrdiff_t>(y) * s.pitch + x * 4, 4);
    return (pixel & s.format->Amask) == s.format->Amask;
}

bool opaqueRun(const SDL_Surface& s, int y, int x0, int x1) {
    for (int x = x0; x < x1; ++x) {
        if (!opaqueAt(s, x, y)) return false;
    }
    return true;
}

// The opaque run of the middle row, grown up and down while the rows stay opaque over it.
SDL_Rect findOpaqueCore(SDL_Surface* s) {
    if (s->format->BytesPerPixel != 4 || s->format->Amask == 0 || s->w < 8 || s->h < 8) return {0, 0, 0, 0};
    if (SDL_MUSTLOCK(s) && SDL_LockSurface(s) != 0) return {0, 0, 0, 0};
    const int middle = s->h / 2;
    int x0 = s->w / 2, x1 = x0;
    while (x0 > 0 && opaqueAt(*s, x0 - 1, middle)) --x0;
    while (x1 < s->w && opaqueAt(*s, x1, middle)) ++x1;
    int y0 = middle, y1 = middle;
    if (x1 > x0) {
        while (y0 > 0 && opaqueRun(*s, y0 - 1, x0, x1)) --y0;
        while (y1 < s->h && opaqueRun(*s, y1, x0, x1)) ++y1;
    }
    if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
    return {x0, y0, x1 - x0, y1 - y0};
}

// A copy of a picture with an alpha channel in the window's own byte order, or null when it
// already is (or the window's order is not a common one).
SDL_Surface* inWindowLayout(SDL_Surface* picture, SDL_Renderer* renderer) {
    if (!SDL_ISPIXELFORMAT_ALPHA(picture->format->format)) return nullptr;
    SDL_Window* window = SDL_RenderGetWindow(renderer);
    const Uint32 windowFormat =
        window != nullptr ? SDL_GetWindowPixelFormat(window) : static_cast<Uint32>(SDL_PIXELFORMAT_UNKNOWN);
    Uint32 target = SDL_PIXELFORMAT_UNKNOWN;
    if (windowFormat == SDL_PIXELFORMAT_RGB888 || windowFormat == SDL_PIXELFORMAT_ARGB8888) {
        target = SDL_PIXELFORMAT_ARGB8888;
    } else if (windowFormat == SDL_PIXELFORMAT_BGR888 || windowFormat == SDL_PIXELFORMAT_ABGR8888) {
        target = SDL_PIXELFORMAT_ABGR8888;
    }
    if (target == SDL_PIXELFORMAT_UNKNOWN || target == picture->format->format) return nullptr;
    return SDL_ConvertSurfaceFormat(picture, target, 0);
}

}  // namespace

std::shared_ptr<Texture> Texture::fromSurface(SDL_Surface* surface, std::string key, std::string path) {
    if (!surface) return nullptr;
    return std::shared_ptr<Texture>(
        new Texture(surface, std::move(key), std::move(path), surface->w, surface->h));
}

std::shared_ptr<Texture> Texture::fromFile(std::string key, std::string path, int width, int height) {
    if (path.empty()) return nullptr;
    return std::shared_ptr<Texture>(new Texture(nullptr, std::move(key), std::move(path), width, height));
}

Texture::Texture(SDL_Surface* surface, std::string key, std::string path, int width, int height)
    : surface_(surface), key_(std::move(key)), path_(std::move(path)), width_(width), height_(height) {
    liveTextures().insert(this);
}

Texture::~Texture() {
    liveTextures().erase(this);
    dropCopy();
    if (surface_) SDL_FreeSurface(surface_);
}

unsigned long Texture::copiesDropped() { return g_copiesDropped; }

void Texture::dropCopy() {
    if (texture_) {
        SDL_DestroyTexture(texture_);
        ++g_copiesDropped;
    }
    texture_ = nullptr;
    owner_ = nullptr;
}

void Texture::forgetRenderer(SDL_Renderer* renderer) {
    for (Texture* texture : liveTextures()) {
        if (texture->owner_ == renderer) texture->dropCopy();
    }
}

void Texture::releasePixels() {
    if (path_.empty() || !surface_) return;
    SDL_FreeSurface(surface_);
    surface_ = nullptr;
}

bool Texture::ensurePixels() {
    if (surface_) return true;
    if (path_.empty()) return false;
    surface_ = IMG_Load(path_.c_str());
    return surface_ != nullptr;
}

SDL_Surface* Texture::copyPixels() {
    const bool held = surface_ != nullptr;
    if (!ensurePixels()) return nullptr;
    SDL_Surface* copy = SDL_ConvertSurfaceFormat(surface_, SDL_PIXELFORMAT_RGBA32, 0);
    // Read again only for the copy: a picture that had dropped its pixels drops them again.
    if (!held) releasePixels();
    return copy;
}

SDL_Texture* Texture::sdlTexture(SDL_Renderer* renderer) {
    if (owner_ == renderer && texture_) return texture_;
    if (uploadFailed_ || !renderer) return nullptr;
    dropCopy();
    if (!ensurePixels()) {
        uploadFailed_ = true;
        Log::warning("[texture] cannot read %s again", key_.c_str());
        return nullptr;
    }
    SDL_RendererInfo info{};
    const bool software = SDL_GetRendererInfo(renderer, &info) == 0 && info.name != nullptr &&
                          std::strcmp(info.name, "software") == 0;
    // SDL's software renderer blends fastest from pictures laid out like the window.
    SDL_Surface* laidOut = software ? inWindowLayout(surface_, renderer) : nullptr;
    texture_ = SDL_CreateTextureFromSurface(renderer, laidOut != nullptr ? laidOut : surface_);
    SDL_FreeSurface(laidOut);
    if (!texture_) {
        uploadFailed_ = true;
        Log::warning("[texture] cannot upload %s: %s", key_.c_str(), SDL_GetError());
        return nullptr;
    }
    owner_ = renderer;
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
    SDL_SetTextureUserData(texture_, this);  // drawing finds the opaque core through it
    opaqueCore_ = software ? findOpaqueCore(surface_) : SDL_Rect{0, 0, 0, 0};
    // Pictures from files can be read again; drop the decoded copy to halve their memory.
    if (!path_.empty()) {
        SDL_FreeSurface(surface_);
        surface_ = nullptr;
    }
    return texture_;
}

}  // namespace engine
