/*
 * Loads one layout file that holds the widgets together, then checks it as a player would meet it:
 * by the pixels of a captured frame and by touches at window positions. The positions below are
 * written by hand and not read from the nodes, so moving a widget in the layout means changing
 * them too. Without the built pictures the tests are skipped.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestStage.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Slider.h"

using engine::Vec2;

namespace {

const std::string kEveryWidget = std::string(PYRAMID_SOURCE_DIR) + "/tests/engine/layouts/EveryWidget.csb";

// Widget centres in the window: the box sits at (60, 300).
constexpr Vec2 kButtonOK{360, 920};
constexpr Vec2 kButtonLocked{360, 800};
constexpr Vec2 kCheckBoxSound{210, 660};
// The span is 400 units, so an offset of 100 from here is 25 percent and one of 300 is 75.
constexpr Vec2 kSliderLeft{160, 520};  // the slider spans 160..560

class LayoutShowcaseTest : public testing_support::UiStage {
protected:
    // GTEST_SKIP leaves SetUp at once and the test body is not run, so layout_ may stay null in
    // that case.
    void SetUp() override {
        UiStage::SetUp();
        if (!haveResources()) GTEST_SKIP() << "the asset tool's pictures are not built";
        layout_ = engine::LayoutLoader::createNode(kEveryWidget);
        ASSERT_TRUE(layout_);
        scene_->addChild(layout_);
    }

    // Walks the tree depth first with its own stack. The first node with the name decides: if it
    // is not a T the result is null and the search stops. Callers use the result unchecked, so the
    // name must exist in the layout.
    template <class T>
    T* find(const std::string& name) {
        std::vector<engine::Node*> stack{layout_.get()};
        while (!stack.empty()) {
            engine::Node* n = stack.back();
            stack.pop_back();
            if (n->getName() == name) return dynamic_cast<T*>(n);
            for (const auto& c : n->getChildren()) stack.push_back(c.get());
        }
        return nullptr;
    }

    engine::RefPtr<engine::Node> layout_;
};

TEST_F(LayoutShowcaseTest, EveryWidgetShowsInAFrame) {
    capture();
    saveFrame("every-widget.png");
    // The felt around the box, the box's own panel picture, and the green of the OK button.
    const engine::Color4B felt = at(20, 20);
    EXPECT_TRUE(testing_support::near(felt, 0x1d, 0x4d, 0x2b, 4));
    const engine::Color4B button = at(kButtonOK.x - 90, kButtonOK.y);
    EXPECT_GT(button.g, button.r + 40) << "the OK button is not green where it should be";
    // The disabled button is drawn greyed: no channel stands out as much as the normal blue.
    const engine::Color4B locked = at(kButtonLocked.x - 90, kButtonLocked.y);
    // A point 40 units in from the box's corner on both axes. If the locked button had this
    // colour, nothing would have been drawn over the panel.
    const engine::Color4B box = at(100, 340);
    EXPECT_FALSE(testing_support::near(locked, box.r, box.g, box.b, 4)) << "the disabled button is not drawn";
}

TEST_F(LayoutShowcaseTest, WidgetsOfTheLoadedLayoutAnswerTouches) {
    std::vector<engine::TouchEventType> okEvents;
    // The listeners refer to local variables, so every touch has to happen before this test
    // returns.
    find<engine::Button>("ButtonOK")->addTouchEventListener([&](engine::Ref*, engine::TouchEventType type) {
        okEvents.push_back(type);
    });
    int lockedEvents = 0;
    find<engine::Button>("ButtonLocked")->addTouchEventListener([&](engine::Ref*, engine::TouchEventType) {
        ++lockedEvents;
    });
    std::vector<engine::CheckBoxEventType> boxEvents;
    auto* sound = find<engine::CheckBox>("CheckBoxSound");
    sound->addEventListener([&](engine::Ref*, engine::CheckBoxEventType type) { boxEvents.push_back(type); });
    auto* slider = find<engine::Slider>("SliderVolume");
    int slides = 0;
    slider->addEventListener([&](engine::Ref*, engine::SliderEventType) { ++slides; });

    tap(kButtonOK);
    tap(kButtonLocked);
    tap(kCheckBoxSound);
    press(kSliderLeft + Vec2{100, 0});
    move(kSliderLeft + Vec2{300, 0});
    // Captured before the lift, so the picture shows the slider while it is held.
    capture();
    saveFrame("every-widget-touched.png");
    lift(kSliderLeft + Vec2{300, 0});

    EXPECT_EQ(okEvents, (std::vector{engine::TouchEventType::Began, engine::TouchEventType::Ended}));
    EXPECT_EQ(lockedEvents, 0);
    EXPECT_EQ(boxEvents, std::vector{engine::CheckBoxEventType::Selected});
    EXPECT_TRUE(sound->isSelected());
    EXPECT_EQ(slider->getPercent(), 75);
    // One event for the press at 25 percent and one for the move to 75; lifting at the same place
    // adds none.
    EXPECT_EQ(slides, 2);
}

}  // namespace
