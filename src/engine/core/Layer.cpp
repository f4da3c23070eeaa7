/*
 * Creates nodes whose content size is the window size, read once in init().
 */
#include "engine/core/Layer.h"

#include "engine/core/Director.h"

namespace engine {

RefPtr<Layer> Layer::create() {
    auto layer = makeRef<Layer>();
    return layer->init() ? layer : nullptr;
}

bool Layer::init() {
    setContentSize(Director::share()->getWinSize());
    return true;
}

}  // namespace engine
