/*
 * Keeps one process-wide table of frames by name, where adding a name again replaces its frame.
 */
#include "engine/render/SpriteFrameCache.h"

namespace engine {

SpriteFrameCache* SpriteFrameCache::share() {
    static auto* cache = new SpriteFrameCache();
    return cache;
}

void SpriteFrameCache::addSpriteFrame(SpriteFramePtr frame, const std::string& name) {
    // A null frame is ignored, so an entry already under that name stays.
    if (frame) frames_[name] = std::move(frame);
}

SpriteFramePtr SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    auto it = frames_.find(name);
    return it == frames_.end() ? nullptr : it->second;
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) { frames_.erase(name); }

void SpriteFrameCache::removeAll() { frames_.clear(); }

}  // namespace engine
