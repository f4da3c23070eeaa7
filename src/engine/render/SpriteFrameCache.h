#pragma once

#include <string>
#include <unordered_map>

#include "engine/render/SpriteFrame.h"

namespace engine {

// Sprite frames by name, for sprites made from a frame name.
class SpriteFrameCache {
public:
    static SpriteFrameCache* share();

    void addSpriteFrame(SpriteFramePtr frame, const std::string& name);
    // Null when no frame has that name.
    [[nodiscard]] SpriteFramePtr getSpriteFrameByName(const std::string& name) const;
    void removeSpriteFrameByName(const std::string& name);
    void removeAll();

private:
    SpriteFrameCache() = default;
    std::unordered_map<std::string, SpriteFramePtr> frames_;
};

}  // namespace engine
