#pragma once

#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/render/Texture.h"

struct SDL_Surface;

namespace engine {

// Pictures by name (PNG or JPEG), found through the file system's search paths and loaded once.
// A name that cannot be read yields null and one log line, however often it is asked for.
class TextureCache {
public:
    static TextureCache* share();

    // The picture of that resource name (or absolute path), loading it on first use.
    TexturePtr addImage(const std::string& name);
    // Registers a picture built in memory under a name (takes ownership of the surface).
    TexturePtr addSurface(const std::string& name, SDL_Surface* surface);
    // The picture if it is already loaded, null otherwise (never loads).
    [[nodiscard]] TexturePtr getTexture(const std::string& name) const;

    void removeTexture(const std::string& name);
    // Drops the pictures that nothing but the cache holds.
    void removeUnusedTextures();
    void removeAllTextures();
    [[nodiscard]] size_t size() const { return textures_.size(); }

private:
    TextureCache() = default;

    std::unordered_map<std::string, TexturePtr> textures_;  // by the name asked for
    std::unordered_set<std::string> reported_;              // missing names already logged
};

}  // namespace engine
