#include "engine/render/TextureCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cctype>

#include "engine/platform/FileSystem.h"
#include "engine/platform/Log.h"
#include "engine/render/JpegHeader.h"

namespace engine {

namespace {

void initImageLoaders() {
    static const bool done = [] {
        IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
        return true;
    }();
    (void)done;
}

bool isPhoto(const std::string& name) {
    const auto dot = name.find_last_of('.');
    if (dot == std::string::npos) return false;
    std::string ext = name.substr(dot + 1);
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext == "jpg" || ext == "jpeg";
}

}  // namespace

TextureCache* TextureCache::share() {
    static auto* cache = new TextureCache();
    return cache;
}

TexturePtr TextureCache::addImage(const std::string& name) {
    if (auto it = textures_.find(name); it != textures_.end()) return it->second;
    const std::string path = FileSystem::share()->fullPathForFilename(name);
    // Photos (the logo, the backdrops, all preloaded at the start) are big and shown one at a
    // time: only their size is read now, from the header, and each is decoded when first drawn.
    // A photo whose header cannot be read is decoded now, so that the fault is told at once.
    if (const auto size = isPhoto(name) && !path.empty() ? JpegHeader::readSize(path) : std::nullopt) {
        reported_.erase(name);
        TexturePtr texture = Texture::fromFile(name, path, size->width, size->height);
        textures_[name] = texture;
        return texture;
    }
    initImageLoaders();
    SDL_Surface* surface = path.empty() ? nullptr : IMG_Load(path.c_str());
    if (!surface) {
        if (reported_.insert(name).second) {
            Log::warning("[texture] cannot read %s%s%s", name.c_str(), path.empty() ? "" : ": ",
                         path.empty() ? "" : IMG_GetError());
        }
        return nullptr;
    }
    reported_.erase(name);
    TexturePtr texture = Texture::fromSurface(surface, name, path);
    if (isPhoto(name)) texture->releasePixels();
    textures_[name] = texture;
    return texture;
}

TexturePtr TextureCache::addSurface(const std::string& name, SDL_Surface* surface) {
    TexturePtr texture = Texture::fromSurface(surface, name);
    if (texture) textures_[name] = texture;
    return texture;
}

TexturePtr TextureCache::getTexture(const std::string& name) const {
    auto it = textures_.find(name);
    return it == textures_.end() ? nullptr : it->second;
}

void TextureCache::removeTexture(const std::string& name) { textures_.erase(name); }

void TextureCache::removeUnusedTextures() {
    std::erase_if(textures_, [](const auto& entry) { return entry.second.use_count() == 1; });
}

void TextureCache::removeAllTextures() { textures_.clear(); }

}  // namespace engine
