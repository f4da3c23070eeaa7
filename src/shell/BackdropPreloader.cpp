#include "shell/BackdropPreloader.h"

#include "engine/render/Sprite.h"
#include "screen/Themes.h"

namespace {

constexpr const char* kNextKey = "loadNextBackdrop";

}  // namespace

engine::RefPtr<BackdropPreloader> BackdropPreloader::create() {
    auto preloader = engine::makeRef<BackdropPreloader>();
    if (!preloader->init()) return nullptr;
    return preloader;
}

bool BackdropPreloader::init() {
    if (!Node::init()) return false;
    setVisible(false);
    // A call every frame keeps frames coming (the host does not rest) until all are loaded.
    schedule([this](float) { loadNext(); }, 0, kNextKey);
    return true;
}

void BackdropPreloader::loadNext() {
    const auto* skins = Themes::share();
    const int count = static_cast<int>(skins->getGameBgFileNames().size());
    // The sprite goes at once; the picture stays in the cache.
    if (loaded_ < count && engine::Sprite::create(skins->getGameBgFileNameByGameBgId(loaded_ + 1))) {
        ++loaded_;
        return;
    }
    unschedule(kNextKey);
    removeFromParent();
}
