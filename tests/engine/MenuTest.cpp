/*
 * Drives the touch dispatcher by hand against a menu holding one item and counts what comes of it.
 * One counter rises when the item's action runs, the other when a press gets past the menu to a
 * listener beneath it, so a touch that was swallowed can be told from one that was let through.
 * The last test also captures frames and reads the colour under an item made of pictures.
 */
#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "engine/core/TouchListener.h"
#include "engine/render/Menu.h"
#include "engine/render/MenuItemSprite.h"
#include "engine/render/Sprite.h"

using engine::Director;
using engine::Menu;
using engine::MenuItem;
using engine::RefPtr;

namespace {

class MenuTest : public testing_support::RenderStage {
protected:
    void SetUp() override {
        RenderStage::SetUp();
        // Something under the menu that wants every touch, to see what the menu lets through.
        below_ = engine::TouchListener::create();
        // Only the press is counted, so a press and lift that gets past the menu adds one, not
        // two.
        below_->onTouchBegan = [this](engine::Touch&) {
            ++belowTouches_;
            return true;
        };
        // This listener has to come after the menu in the dispatch order, or a count of zero would
        // not show that the menu swallowed the touch.
        Director::share()->getTouchDispatcher()->addListenerWithFixedPriority(below_, 1);

        item_ = MenuItem::create({100, 50}, [this](engine::Ref*) { ++activations_; });
        item_->setPosition(100, 100);  // covers 50..150 by 75..125
        menu_ = Menu::createWithItem(item_);
        scene_->addChild(menu_);
    }

    // The three helpers share touch id 0, so a press, its moves and its lift form one gesture.
    void press(float x, float y) { Director::share()->getTouchDispatcher()->touchBegan(0, {x, y}); }
    void move(float x, float y) { Director::share()->getTouchDispatcher()->touchMoved(0, {x, y}); }
    void lift(float x, float y) { Director::share()->getTouchDispatcher()->touchEnded(0, {x, y}); }

    RefPtr<engine::TouchListener> below_;
    RefPtr<MenuItem> item_;
    RefPtr<Menu> menu_;
    int activations_ = 0;
    int belowTouches_ = 0;
};

TEST_F(MenuTest, ReleaseInsideTheItemRunsItsActionOnce) {
    // Press and lift are near opposite corners of the box, so the release may land anywhere
    // inside, not just where the press was.
    press(60, 80);
    EXPECT_TRUE(item_->isSelected());
    EXPECT_EQ(activations_, 0);  // not on the press
    lift(140, 120);
    EXPECT_EQ(activations_, 1);
    EXPECT_FALSE(item_->isSelected());
    EXPECT_EQ(belowTouches_, 0);  // the menu swallowed it
}

TEST_F(MenuTest, SlidingOffTheItemCancelsAndSlidingBackArmsItAgain) {
    press(100, 100);
    // 140 is above the top edge at 125 while x stays inside.
    move(100, 140);
    EXPECT_FALSE(item_->isSelected());
    lift(100, 140);
    EXPECT_EQ(activations_, 0);

    press(100, 100);
    // 160 is past the right edge at 150 and 149 is just back inside, all without a new press.
    move(160, 100);
    move(149, 100);
    EXPECT_TRUE(item_->isSelected());
    lift(149, 100);
    EXPECT_EQ(activations_, 1);
}

TEST_F(MenuTest, TouchesThatMissEveryItemPassThrough) {
    press(30, 100);
    lift(30, 100);
    EXPECT_EQ(activations_, 0);
    EXPECT_EQ(belowTouches_, 1);
}

TEST_F(MenuTest, DisabledOrHiddenItemsAndMenusLetTouchesThrough) {
    const struct {
        const char* why;
        std::function<void()> apply;
        std::function<void()> undo;
    } cases[] = {
        {"item disabled", [&] { item_->setEnabled(false); }, [&] { item_->setEnabled(true); }},
        {"item hidden", [&] { item_->setVisible(false); }, [&] { item_->setVisible(true); }},
        {"menu disabled", [&] { menu_->setEnabled(false); }, [&] { menu_->setEnabled(true); }},
        {"menu hidden", [&] { menu_->setVisible(false); }, [&] { menu_->setVisible(true); }},
    };
    for (const auto& c : cases) {
        c.apply();
        // The counter adds up over the cases, so it restarts here; each undo keeps one case from
        // hiding the next.
        belowTouches_ = 0;
        press(100, 100);
        lift(100, 100);
        EXPECT_EQ(activations_, 0) << c.why;
        EXPECT_EQ(belowTouches_, 1) << c.why;
        c.undo();
    }
    // A working tap at the end shows that the zeros came from the cases and not from a dead item.
    Director::share()->getTouchDispatcher()->tap({100, 100});
    EXPECT_EQ(activations_, 1);
}

TEST_F(MenuTest, ItemWithoutActionStillBlocksTouches) {
    // Centred on (100, 100) it covers -200..400 both ways, so it takes both taps, including (10,
    // 10), which misses the first item.
    auto blocker = MenuItem::create({600, 600});  // a screen-covering touch blocker
    blocker->setPosition(100, 100);
    auto blockerMenu = Menu::createWithItem(blocker);
    scene_->addChild(blockerMenu, 10);
    Director::share()->getTouchDispatcher()->tap({100, 100});
    Director::share()->getTouchDispatcher()->tap({10, 10});
    EXPECT_EQ(activations_, 0);
    EXPECT_EQ(belowTouches_, 0);
}

TEST_F(MenuTest, ItemOnTopIsHitFirstAndAnActionMayRemoveTheMenu) {
    int topHits = 0;
    auto top = MenuItem::create({20, 20}, [&](engine::Ref*) {
        ++topHits;
        // This runs while the menu is still handling the touch; the fixture's menu_ holds a
        // reference through it.
        menu_->removeFromParent();  // closing the board from its own button
    });
    top->setPosition(100, 100);
    menu_->addItem(top);
    Director::share()->getTouchDispatcher()->tap({100, 100});
    EXPECT_EQ(topHits, 1);
    EXPECT_EQ(activations_, 0);
    EXPECT_EQ(menu_->getParent(), nullptr);
}

TEST_F(MenuTest, SpriteItemShowsThePressedAndDisabledPictures) {
    auto normal = engine::Sprite::create(picture("n.png", 40, 20, {0, 255, 0, 255}));
    auto pressed = engine::Sprite::create(picture("p.png", 40, 20, {255, 0, 0, 255}));
    auto disabled = engine::Sprite::create(picture("d.png", 40, 20, {80, 80, 80, 255}));
    int hits = 0;
    auto item = engine::MenuItemSprite::create(normal, pressed, disabled, [&](engine::Ref*) { ++hits; });
    ASSERT_TRUE(item);
    EXPECT_EQ(item->getContentSize(), (engine::Size{40, 20}));
    // Covers 80..120 by 20..40, below the first item, whose box starts at 75.
    item->setPosition(100, 30);
    menu_->addItem(item);
    capture();
    EXPECT_RGB(at(100, 30), 0, 255, 0);
    press(100, 30);
    capture();
    EXPECT_RGB(at(100, 30), 255, 0, 0);
    lift(100, 30);
    EXPECT_EQ(hits, 1);
    item->setEnabled(false);
    capture();
    EXPECT_RGB(at(100, 30), 80, 80, 80);
    EXPECT_FALSE(engine::MenuItemSprite::createWithFiles(dir_ + "none.png", dir_ + "p.png"));
}

}  // namespace
