/*
 * Checks the helpers that set a board apart from what lies under it, one by swallowing touches and
 * one by darkening the screen, and the helper that gives the folder for documents. The node tests
 * hand a bare node to a helper and inspect the child it adds. One test also sends taps through a
 * scene, to show that the blocker works while its node is there and goes away with it. The sizes
 * depend on the orientation, so tests of them start in portrait and switch to landscape.
 */
#include <gtest/gtest.h>

#include "ShellTestStage.h"
#include "engine/platform/FileSystem.h"
#include "engine/render/LayerColor.h"
#include "engine/render/Menu.h"
#include "engine/render/MenuItem.h"
#include "engine/ui/Button.h"
#include "screen/BoardHelper.h"

using engine::Size;
using engine::Vec2;

namespace {

class BoardHelperTest : public ShellStage {};

TEST_F(BoardHelperTest, TheBlockerCoversThreeWindowsAndSwallowsTouches) {
    struct Case {
        bool portrait;
        Size item;
    };
    // Three windows of 720 by 1280 make 2160 by 3840. Portrait comes first because the loop only
    // ever switches to landscape.
    const Case cases[] = {{true, {2160, 3840}}, {false, {3840, 2160}}};
    for (const Case& c : cases) {
        if (!c.portrait) setLandscape();
        auto node = engine::Node::create();
        node->setPosition(360, 640);
        BoardHelper::separateTouch(node.get());
        ASSERT_EQ(node->getChildrenCount(), 1u);
        auto* menu = dynamic_cast<engine::Menu*>(node->getChildren()[0].get());
        ASSERT_TRUE(menu);
        EXPECT_EQ(menu->getPosition(), (Vec2{0, 0}));
        ASSERT_EQ(menu->getChildrenCount(), 1u);
        auto* item = dynamic_cast<engine::MenuItem*>(menu->getChildren()[0].get());
        ASSERT_TRUE(item);
        EXPECT_EQ(item->getContentSize(), c.item);
        EXPECT_EQ(item->getPosition(), (Vec2{0, 0}));
        // Anchored at its middle, the item reaches equally far to all sides of the node.
        EXPECT_EQ(item->getAnchorPoint(), (Vec2{0.5f, 0.5f}));
        EXPECT_FALSE(item->hasCallback());
        EXPECT_TRUE(menu->isVisible());
    }
}

TEST_F(BoardHelperTest, NothingBelowTheBlockerIsTouched) {
    auto button = engine::Button::create("red.png");
    button->setPosition(100, 100);
    int touched = 0;
    button->addTouchEventListener([&](engine::Ref*, engine::TouchEventType) { ++touched; });
    scene_->addChild(button);
    touches()->tap({100, 100});
    // One tap counts twice, once when the touch begins and once when it ends.
    EXPECT_EQ(touched, 2);

    auto board = engine::Node::create();
    board->setPosition(360, 640);
    scene_->addChild(board, 10);
    BoardHelper::separateTouch(board.get());
    // Taps the button's place and two opposite corners of the window; the count must stay at 2.
    for (Vec2 p : {Vec2{100, 100}, Vec2{0, 0}, Vec2{719, 1279}}) touches()->tap(p);
    EXPECT_EQ(touched, 2);
    board->removeFromParent();
    touches()->tap({100, 100});
    EXPECT_EQ(touched, 4);
}

TEST_F(BoardHelperTest, TheDarkLayerCoversTheScreenBehindTheBoard) {
    auto board = engine::Node::create();
    // An earlier child, so that the layer has to get in front of it in the drawing order.
    board->addChild(engine::Node::create());
    BoardHelper::addDarkLayer(board.get());
    engine::LayerColor* layer = nullptr;
    for (const auto& child : board->getChildren()) {
        if (auto* l = dynamic_cast<engine::LayerColor*>(child.get())) layer = l;
    }
    ASSERT_TRUE(layer);
    EXPECT_EQ(layer->getLocalZOrder(), -1);
    EXPECT_EQ(board->getChildren()[0].get(), layer);  // drawn first
    EXPECT_EQ(layer->getContentSize(), (Size{4320, 7680}));
    // The layer is six windows wide and high and is placed by its lower left corner, so minus half
    // its size centres it on the board.
    EXPECT_EQ(layer->getPosition(), (Vec2{-2160, -3840}));
    EXPECT_EQ(layer->getColor(), (engine::Color3B{0, 0, 0}));
    EXPECT_EQ(layer->getOpacity(), 180);

    setLandscape();
    auto wide = engine::Node::create();
    BoardHelper::addDarkLayer(wide.get());
    auto* l = dynamic_cast<engine::LayerColor*>(wide->getChildren()[0].get());
    ASSERT_TRUE(l);
    EXPECT_EQ(l->getContentSize(), (Size{7680, 4320}));
    EXPECT_EQ(l->getPosition(), (Vec2{-3840, -2160}));
}

TEST_F(BoardHelperTest, NullNodesAreIgnoredAndTheDocPathIsTheWritableFolder) {
    // Passing means that neither call crashes.
    BoardHelper::separateTouch(nullptr);
    BoardHelper::addDarkLayer(nullptr);
    const std::string dir = root_ + "data";
    const std::string previous = engine::FileSystem::share()->writablePath();
    engine::FileSystem::share()->setWritablePath(dir);
    EXPECT_EQ(BoardHelper::getDocPath(), engine::FileSystem::share()->writablePath());
    // Found at position 0, the folder is the start of the path; the closing slash was not in the
    // text handed over.
    EXPECT_EQ(BoardHelper::getDocPath().rfind(dir, 0), 0u);
    EXPECT_EQ(BoardHelper::getDocPath().back(), '/');
    // The path is shared, so later tests need the old one back.
    engine::FileSystem::share()->setWritablePath(previous);
}

}  // namespace
