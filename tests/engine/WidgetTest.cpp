/*
 * Drives engine widgets with made-up touches sent through the shared dispatcher and checks three
 * results: the events their handlers hear, whether a touch also reaches the listener beneath, and
 * the pixels of a captured frame. The fixture puts one button on the scene, and many tests add a
 * second widget clear of it or overlapping it. events_ and belowTouches_ keep growing through a
 * test, so later expectations include what earlier taps left there. Pixel checks need a new
 * capture() after a change, before at() is read.
 */
#include <gtest/gtest.h>

#include <vector>

#include "RenderTestSupport.h"
#include "engine/core/TouchListener.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextBMFont.h"

using engine::CheckBoxEventType;
using engine::RefPtr;
using engine::Size;
using engine::TouchEventType;
using engine::Vec2;

namespace {

using Events = std::vector<TouchEventType>;
constexpr TouchEventType kBegan = TouchEventType::Began;
constexpr TouchEventType kMoved = TouchEventType::Moved;
constexpr TouchEventType kEnded = TouchEventType::Ended;
constexpr TouchEventType kCanceled = TouchEventType::Canceled;

// A 200 x 200 window with a red 60 x 40 button (green when pressed) centred at (100, 100), so
// it covers 70..130 by 80..120, and a listener below everything that counts what reaches it.
class WidgetTest : public testing_support::RenderStage {
protected:
    void SetUp() override {
        RenderStage::SetUp();
        red_ = picture("red.png", 60, 40, {255, 0, 0, 255});
        green_ = picture("green.png", 60, 40, {0, 255, 0, 255});
        blue_ = picture("blue.png", 60, 40, {0, 0, 255, 255});
        below_ = engine::TouchListener::create();
        // Counts the began phase alone, so a tap that gets through adds one here, while the same
        // tap on the button adds two events.
        below_->onTouchBegan = [this](engine::Touch&) {
            ++belowTouches_;
            return true;
        };
        touches()->addListenerWithFixedPriority(below_, 1);
        button_ = engine::Button::create(red_, green_);
        // A fatal failure in SetUp keeps gtest from running the test body, so no test goes on to
        // use a null button_.
        ASSERT_TRUE(button_);
        button_->setPosition(100, 100);
        button_->addTouchEventListener(
            [this](engine::Ref*, TouchEventType type) { events_.push_back(type); });
        scene_->addChild(button_);
    }

    static engine::TouchDispatcher* touches() { return engine::Director::share()->getTouchDispatcher(); }
    // Press, move and lift pass the same touch number 0, which makes them phases of one finger.
    static void press(Vec2 p) { touches()->touchBegan(0, p); }
    static void move(Vec2 p) { touches()->touchMoved(0, p); }
    static void lift(Vec2 p) { touches()->touchEnded(0, p); }

    std::string red_, green_, blue_;
    RefPtr<engine::TouchListener> below_;
    int belowTouches_ = 0;
    // A second reference beside the scene's. A test that wants the button to die on removal has to
    // drop this one first.
    RefPtr<engine::Button> button_;
    Events events_;
};

// Off centre but inside the button, while kOff lies outside it on both axes.
constexpr Vec2 kOn{110, 90};
constexpr Vec2 kOff{20, 20};

TEST_F(WidgetTest, ButtonReportsEveryPhaseAndEndsOnlyWhenLiftedOnIt) {
    struct Case {
        const char* what;
        std::vector<std::pair<char, Vec2>> steps;  // p press, m move, l lift, c cancel
        Events expected;
    };
    // Moves are reported even off the button, and the place of the lift decides the ending: press
    // at (110, 90), move to (20, 20) and lift there gives Canceled, but moving back first gives
    // Ended. The corners (70, 80) and (130, 120) still count as on it. A touch that began outside
    // is not picked up when it slides in.
    const Case cases[] = {
        {"tap", {{'p', kOn}, {'l', kOn}}, {kBegan, kEnded}},
        {"lifted elsewhere", {{'p', kOn}, {'m', kOff}, {'l', kOff}}, {kBegan, kMoved, kCanceled}},
        {"back onto it", {{'p', kOn}, {'m', kOff}, {'m', kOn}, {'l', kOn}}, {kBegan, kMoved, kMoved, kEnded}},
        {"on its edge", {{'p', {70, 80}}, {'l', {130, 120}}}, {kBegan, kEnded}},
        {"started beside it", {{'p', kOff}, {'m', kOn}, {'l', kOn}}, {}},
        {"taken away", {{'p', kOn}, {'c', kOn}}, {kBegan, kCanceled}},
    };
    for (const Case& c : cases) {
        // The cases share one button and one list, so the events of the case before must go first.
        events_.clear();
        for (const auto& [kind, at] : c.steps) {
            if (kind == 'p') press(at);
            if (kind == 'm') move(at);
            if (kind == 'l') lift(at);
            if (kind == 'c') touches()->touchCancelled(0, at);
        }
        EXPECT_EQ(events_, c.expected) << c.what;
        // However the touch ended, the pressed look must be gone, or the next case would start
        // from a highlighted button.
        EXPECT_FALSE(button_->isHighlighted()) << c.what;
    }
}

TEST_F(WidgetTest, ButtonSwallowsItsTouchesUnlessToldNotTo) {
    touches()->tap(kOn);
    EXPECT_EQ(belowTouches_, 0);
    touches()->tap(kOff);
    EXPECT_EQ(belowTouches_, 1);
    button_->setSwallowTouches(false);
    touches()->tap(kOn);
    EXPECT_EQ(belowTouches_, 2);
    // The tap at kOff adds nothing here: the two pairs come from the first and third taps. Letting
    // touches through does not cost the button its own events.
    EXPECT_EQ(events_, (Events{kBegan, kEnded, kBegan, kEnded}));
}

TEST_F(WidgetTest, DisabledHiddenOrUntouchableButtonsLetTouchesThrough) {
    const std::vector<std::function<void(engine::Button&, bool)>> switches = {
        [](engine::Button& b, bool on) { b.setEnabled(on); },
        [](engine::Button& b, bool on) { b.setVisible(on); },
        [](engine::Button& b, bool on) { b.setTouchEnabled(on); },
    };
    // Each switch gets a tap while off, which goes below, and one while on, which the button
    // takes. Three switches make 3 touches below and three pairs of events, so a switch that
    // failed to turn back on would show as a missing pair.
    for (const auto& turn : switches) {
        turn(*button_, false);
        touches()->tap(kOn);
        turn(*button_, true);
        touches()->tap(kOn);
    }
    EXPECT_EQ(belowTouches_, 3);
    EXPECT_EQ(events_, (Events{kBegan, kEnded, kBegan, kEnded, kBegan, kEnded}));
}

TEST_F(WidgetTest, ButtonDisabledWhileHeldCancelsOnLift) {
    press(kOn);
    button_->setEnabled(false);
    // The lift is on the button, which would normally give Ended. The button still hears of the
    // end of a touch it had begun, but as Canceled, so a handler can undo what it did on Began.
    lift(kOn);
    EXPECT_EQ(events_, (Events{kBegan, kCanceled}));
}

TEST_F(WidgetTest, TheTopmostWidgetTakesTheTouch) {
    auto top = engine::Button::create(blue_);
    ASSERT_TRUE(top);
    // Covers 90..150 by 80..120, so (125, 100) lies on both buttons and (75, 100) on the first
    // alone. Both are added without a z-order, and the one added later is on top.
    top->setPosition(120, 100);  // overlaps the right half of the first button
    int topEvents = 0;
    top->addTouchEventListener([&](engine::Ref*, TouchEventType) { ++topEvents; });
    scene_->addChild(top);
    touches()->tap({125, 100});
    EXPECT_EQ(topEvents, 2);
    EXPECT_TRUE(events_.empty());
    touches()->tap({75, 100});  // only the first button lies there
    EXPECT_EQ(events_, (Events{kBegan, kEnded}));
}

TEST_F(WidgetTest, ReplacingTheHandlerSilencesTheOldOne) {
    int second = 0;
    // Despite its name, the call replaces the handler instead of adding one: the tap's Began and
    // Ended both go to the new one.
    button_->addTouchEventListener([&](engine::Ref*, TouchEventType) { ++second; });
    touches()->tap(kOn);
    EXPECT_TRUE(events_.empty());
    EXPECT_EQ(second, 2);
}

TEST_F(WidgetTest, AHandlerMayRemoveItsButton) {
    button_->addTouchEventListener([this](engine::Ref* sender, TouchEventType type) {
        events_.push_back(type);
        // With the fixture's reference dropped, this removal gives up the scene's hold on the
        // button while the button is still reporting the touch, so the widget has to survive until
        // its handler returns.
        if (type == kEnded) static_cast<engine::Node*>(sender)->removeFromParent();
    });
    button_.reset();  // the scene holds it alone now
    touches()->tap(kOn);
    EXPECT_EQ(events_, (Events{kBegan, kEnded}));
    EXPECT_EQ(scene_->getChildrenCount(), 0u);
    touches()->tap(kOn);
    // The first tap was swallowed although its button was gone by the end. The second finds no
    // button and is the one counted.
    EXPECT_EQ(belowTouches_, 1);
}

TEST_F(WidgetTest, ButtonShowsPressedAndDisabledLooks) {
    capture();
    EXPECT_RGB(at(100, 100), 255, 0, 0);
    press(kOn);
    capture();
    EXPECT_RGB(at(100, 100), 0, 255, 0);
    move(kOff);  // off the button: normal again while still held
    capture();
    EXPECT_RGB(at(100, 100), 255, 0, 0);
    lift(kOff);

    button_->setEnabled(false);  // no disabled picture: the normal one greyed
    capture();
    const engine::Color4B grey = at(100, 100);
    // The exact grey is left open: 61 to 199 passes, which rules out both the full 255 of the
    // normal picture and black.
    EXPECT_GT(grey.r, 60);
    EXPECT_LT(grey.r, 200);
    // Loaded while the button is already disabled, so the new look must appear without switching
    // it off and on again.
    ASSERT_TRUE(button_->loadTextureDisabled(blue_));
    capture();
    EXPECT_RGB(at(100, 100), 0, 0, 255);
}

TEST_F(WidgetTest, ButtonWithoutPressedPictureDarkensWhileHeld) {
    ASSERT_TRUE(button_->loadTexturePressed(""));
    press(kOn);
    capture();
    const engine::Color4B held = at(100, 100);
    // Darkened red may be anything from 121 to 229: clearly below the picture's 255, yet not near
    // black.
    EXPECT_LT(held.r, 230);
    EXPECT_GT(held.r, 120);
    lift(kOn);
}

TEST_F(WidgetTest, NineSlicedButtonFillsItsSizeAndHitsThere) {
    // The stretching middle leaves a border of 10 on every side of the 60 x 40 picture: 10 + 40 +
    // 10 and 10 + 20 + 10.
    button_->setScale9Enabled(true, engine::Rect(10, 10, 40, 20));
    button_->setAdaptsToPicture(false);
    button_->setContentSize({160, 60});  // covers 20..180 by 70..130
    // Loading a picture after the size is set shows that, with adapting off, the button keeps 160
    // x 60 instead of going back to 60 x 40.
    ASSERT_TRUE(button_->loadTextureNormal(red_));
    EXPECT_EQ(button_->getContentSize(), (Size{160, 60}));
    capture();
    // Two opposite corners, each 5 inside the new size; (15, 100) is 5 outside it. The tap at (25,
    // 75) misses the old 70..130 area, so it proves that hits follow the new size too.
    EXPECT_RGB(at(25, 75), 255, 0, 0);
    EXPECT_RGB(at(175, 125), 255, 0, 0);
    EXPECT_RGB(at(15, 100), 0, 0, 0);
    touches()->tap({25, 75});
    EXPECT_EQ(events_, (Events{kBegan, kEnded}));
}

TEST_F(WidgetTest, CheckBoxTogglesOnATapAndReportsAfterTheTouch) {
    auto box = engine::CheckBox::create(red_, green_);
    ASSERT_TRUE(box);
    box->setPosition(100, 40);  // 70..130 by 20..60
    // Both handlers write to one list, so the order between the touch event and the toggle event
    // can be checked: "ended" comes before "selected".
    std::vector<std::string> seen;
    box->addTouchEventListener([&](engine::Ref*, TouchEventType type) {
        if (type == kEnded) seen.push_back("ended");
    });
    box->addEventListener([&](engine::Ref*, CheckBoxEventType type) {
        seen.push_back(type == CheckBoxEventType::Selected ? "selected" : "unselected");
    });
    scene_->addChild(box);

    touches()->tap({100, 40});
    EXPECT_TRUE(box->isSelected());
    capture();
    EXPECT_RGB(at(100, 40), 0, 255, 0);  // the cross over the background
    touches()->tap({100, 40});
    EXPECT_FALSE(box->isSelected());
    capture();
    EXPECT_RGB(at(100, 40), 255, 0, 0);
    press({100, 40});
    lift(kOff);  // lifted elsewhere: no change
    EXPECT_FALSE(box->isSelected());
    EXPECT_EQ(seen, (std::vector<std::string>{"ended", "selected", "ended", "unselected"}));

    seen.clear();
    // Changes made from code are silent; the event handler hears of taps alone.
    box->setSelected(true);
    box->setSelected(false);
    EXPECT_TRUE(seen.empty());
}

TEST_F(WidgetTest, SliderFollowsTheFingerWithinItsRange) {
    auto slider = engine::Slider::create();
    ASSERT_TRUE(slider->loadBarTexture(blue_));
    ASSERT_TRUE(slider->loadProgressBarTexture(green_));
    slider->setAdaptsToPicture(false);
    slider->setContentSize({100, 20});
    slider->setPosition(100, 30);  // 50..150 by 20..40
    std::vector<int> reported;
    slider->addEventListener([&](engine::Ref* sender, engine::SliderEventType) {
        reported.push_back(static_cast<engine::Slider*>(sender)->getPercent());
    });
    scene_->addChild(slider);

    // The percent is the distance along the bar: (75 - 50) / 100 gives 25, reported on the press
    // itself. 75.2 still makes 25, and 190 is held at 100. The lift at the same place adds
    // nothing, so two reports remain.
    press({75, 30});
    move({75.2f, 30});  // the same percent: nothing to report
    move({190, 30});    // beyond the end
    lift({190, 30});
    EXPECT_EQ(reported, (std::vector<int>{25, 100}));

    slider->setPercent(140);
    EXPECT_EQ(slider->getPercent(), 100);
    slider->setPercent(-3);
    EXPECT_EQ(slider->getPercent(), 0);
    slider->setPercent(30);
    // The three calls above clamp to 0..100 and change the value without reporting it.
    EXPECT_EQ(reported.size(), 2u);
    capture();
    // 30 % of 100 puts the boundary at x = 80, between the two points read.
    EXPECT_RGB(at(65, 30), 0, 255, 0);  // progress over the left 30 %
    EXPECT_RGB(at(90, 30), 0, 0, 255);  // the bar beyond it
}

TEST_F(WidgetTest, ImageViewTakesItsPictureSizeUnlessGivenOne) {
    auto image = engine::ImageView::create(red_);
    EXPECT_EQ(image->getContentSize(), (Size{60, 40}));
    const std::string square = picture("square.png", 30, 30, {0, 0, 255, 255});
    ASSERT_TRUE(image->loadTexture(square));
    EXPECT_EQ(image->getContentSize(), (Size{30, 30}));
    EXPECT_EQ(image->getFile(), square);

    image->setAdaptsToPicture(false);
    image->setContentSize({80, 20});
    ASSERT_TRUE(image->loadTexture(red_));
    EXPECT_EQ(image->getContentSize(), (Size{80, 20}));

    testing_support::LogCapture log;
    EXPECT_FALSE(image->loadTexture(dir_ + "missing.png"));
    // A failed load forgets the previous file but leaves the size alone.
    EXPECT_EQ(image->getFile(), "");
    EXPECT_EQ(image->getContentSize(), (Size{80, 20}));
    EXPECT_EQ(log.count("missing.png"), 1);
    EXPECT_FALSE(image->isTouchEnabled());
}

TEST_F(WidgetTest, PanelDrawsItsColourOverItsSizeFromTheCorner) {
    auto panel = engine::Panel::create();
    panel->setContentSize({50, 50});
    // A panel is placed by its corner, not its centre as the button is: it covers 10..60 both
    // ways, so 58 is inside and 62 outside.
    panel->setPosition(10, 10);
    panel->setBackGroundColor({0, 0, 255, 255});
    scene_->addChild(panel, -1);
    capture();
    EXPECT_RGB(at(12, 12), 0, 0, 255);
    EXPECT_RGB(at(58, 58), 0, 0, 255);
    EXPECT_RGB(at(62, 30), 0, 0, 0);
    EXPECT_FALSE(panel->isTouchEnabled());
    touches()->tap({30, 30});
    EXPECT_EQ(belowTouches_, 1);
    panel->setTouchEnabled(true);  // a shield now
    touches()->tap({30, 30});
    EXPECT_EQ(belowTouches_, 1);
}

TEST_F(WidgetTest, TextTakesTheSizeOfItsLaidOutText) {
    const std::string font = testing_support::writeTestFont(dir_);
    auto text = engine::TextBMFont::create("abc", font);
    EXPECT_EQ(text->getContentSize(), (Size{30, 20}));
    text->setString("abcdef");
    EXPECT_EQ(text->getContentSize(), (Size{60, 20}));
    EXPECT_EQ(text->getFntFile(), font);
    testing_support::LogCapture log;
    EXPECT_FALSE(text->setFntFile(dir_ + "none.fnt"));
    // Unlike the image view, a failed load here keeps the file that was in use.
    EXPECT_EQ(text->getFntFile(), font);
}

}  // namespace
