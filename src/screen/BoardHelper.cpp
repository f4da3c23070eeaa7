/*
 * Puts a touch blocker and a dark layer on a node, both several windows large so that they still
 * reach past the screen when the node is scaled down or moved.
 */
#include "screen/BoardHelper.h"

#include "engine/platform/FileSystem.h"
#include "engine/render/LayerColor.h"
#include "engine/render/Menu.h"
#include "engine/render/MenuItem.h"
#include "screen/ScreenMetrics.h"

void BoardHelper::separateTouch(engine::Node* node) {
    if (!node) return;
    const engine::Size win = CLDWinSize();
    auto item = engine::MenuItem::create(engine::Size{win.width * 3, win.height * 3});
    item->setPosition(0, 0);
    auto menu = engine::Menu::createWithItem(item);
    if (!menu) return;
    menu->setPosition(0, 0);
    node->addChild(menu);
}

void BoardHelper::addDarkLayer(engine::Node* node) {
    if (!node) return;
    const engine::Size win = CLDWinSize();
    auto layer = engine::LayerColor::create({0, 0, 0, kDarkAlpha}, win.width * 6, win.height * 6);
    if (!layer) return;
    // Half the layer's size to the left and down centres it on the node: a window 100 wide gives a
    // span from -300 to 300.
    layer->setPosition(-3 * win.width, -3 * win.height);
    node->addChild(layer, -1);
}

std::string BoardHelper::getDocPath() { return engine::FileSystem::share()->writablePath(); }
