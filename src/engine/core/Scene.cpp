/*
 * Builds a scene the size of the director's window and returns null if init() fails.
 */
#include "engine/core/Scene.h"

#include "engine/core/Director.h"

namespace engine {

RefPtr<Scene> Scene::create() {
    auto scene = makeRef<Scene>();
    return scene->init() ? scene : nullptr;
}

bool Scene::init() {
    setContentSize(Director::share()->getWinSize());
    return true;
}

}  // namespace engine
