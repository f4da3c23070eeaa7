/*
 * Checks the helper that finds nodes of a loaded layout by name and works on them: wiring buttons
 * and check boxes, changing pictures, fading, and putting a font label in place of a text
 * placeholder. Each test starts from a small tree built in SetUp, in which some names occur twice
 * so that the search order shows in the result. The text tests go through update(), which fills in
 * the "not given" markers, and then read the outcome back with label(). Expected sizes rest on the
 * test font, whose characters are 10 wide and 20 high.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ShellTestStage.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/TextBMFont.h"
#include "screen/FontLabel.h"
#include "screen/LayoutHelper.h"

using engine::Color3B;
using engine::Color4B;
using engine::Node;
using engine::RefPtr;
using engine::TextHAlignment;

namespace {

// The default argument is evaluated at each call, so every call without a node names a new one. A
// button or check box passed in is the same object afterwards, so the fixture's typed pointer
// still refers to the node in the tree.
RefPtr<Node> named(const std::string& name, RefPtr<Node> node = Node::create()) {
    node->setName(name);
    return node;
}

// Root
//   Panel:  Target(first), Sound (a button)
//   Target(second)
//   Group:  Sound (a check box), Picture (an image view), Title (a text placeholder), Close (a button)
class LayoutHelperTest : public ShellStage {
protected:
    // The order in which children are added is what the search tests rely on: Panel comes first,
    // so its Target and its Sound are met before the later nodes of the same names.
    void SetUp() override {
        ShellStage::SetUp();
        root_ = named("Root");
        auto panel = named("Panel");
        firstTarget_ = named("Target");
        panel->addChild(firstTarget_);
        soundButton_ = engine::Button::create("red.png");
        panel->addChild(named("Sound", soundButton_));
        root_->addChild(panel);
        secondTarget_ = named("Target");
        root_->addChild(secondTarget_);
        auto group = named("Group");
        soundBox_ = engine::CheckBox::create("red.png", "green.png");
        group->addChild(named("Sound", soundBox_));
        picture_ = engine::ImageView::create("red.png");
        group->addChild(named("Picture", picture_));
        title_ = engine::TextBMFont::create("Title", "fonts/tarnquil_pictographic.fnt");
        // Position, anchor, scale, colour and z-order all get unusual values, and the two scales
        // differ, so a label that kept its own defaults instead of taking the placeholder's would
        // be noticed.
        title_->setPosition(300, 500);
        title_->setAnchorPoint({0, 1});
        title_->setScale(0.8f, 0.9f);
        title_->setColor({10, 20, 30});
        group->addChild(named("Title", title_), 7);
        close_ = engine::Button::create("green.png");
        close_->setPosition(100, 100);
        group->addChild(named("Close", close_));
        // A plain pointer is enough, as the tree held by root_ keeps the group alive.
        group_ = group.get();
        root_->addChild(group);
        scene_->addChild(root_);
    }

    // The label standing in for "Title", or null; counts how many there are.
    FontLabel* label(int* count = nullptr) const {
        FontLabel* found = nullptr;
        int n = 0;
        for (const auto& child : group_->getChildren()) {
            // The name is written out in full here, so a change of the helper's suffix shows up as
            // a failure. Every child of that name is counted, even one that is not a FontLabel;
            // the pointer returned is that of the last one.
            if (child->getName() != "Title_in_game") continue;
            ++n;
            found = dynamic_cast<FontLabel*>(child.get());
        }
        if (count) *count = n;
        return found;
    }

    // The defaults mean "not given", so a test names only what it is about. The alignment comes
    // last here but straight after the width in the helper's own parameters.
    void update(const std::string& text, float width = -1, Color3B color = LayoutHelper::kNoTextColor,
                float scale = -1, Color4B shadow = LayoutHelper::kNoShadow, float minScale = -1,
                float maxScale = -1, TextHAlignment alignment = TextHAlignment::Left) {
        LayoutHelper::updateFntTextToLabel(root_.get(), "Title", text, width, alignment, color, scale, shadow,
                                           minScale, maxScale);
    }

    RefPtr<Node> root_;
    RefPtr<Node> firstTarget_, secondTarget_;
    RefPtr<engine::Button> soundButton_, close_;
    RefPtr<engine::CheckBox> soundBox_;
    RefPtr<engine::ImageView> picture_;
    RefPtr<engine::TextBMFont> title_;
    Node* group_ = nullptr;
};

// Pre-order means a node, then the whole branch of its first child, then the next child. The
// second Target is a direct child of the root, yet the one inside Panel is found first.
TEST_F(LayoutHelperTest, SeekFindsTheFirstMatchInPreOrder) {
    struct Case {
        const char* name;
        Node* expected;
    };
    const Case cases[] = {
        {"Root", root_.get()},           // the root itself
        {"Target", firstTarget_.get()},  // a match deep in an earlier child beats a later direct child
        {"Sound", soundButton_.get()},   // whatever its kind
        {"Picture", picture_.get()},
        {"Targe", nullptr},  // whole names only
        {"Target ", nullptr},
        {"target", nullptr},  // case counts
        {"", nullptr},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LayoutHelper::seekNodeByName(root_.get(), c.name), c.expected) << c.name;
    EXPECT_EQ(LayoutHelper::seekNodeByName(nullptr, "Root"), nullptr);
    EXPECT_EQ(LayoutHelper::seekNodeByName(group_, "Target"), nullptr);  // only below the given root
}

TEST_F(LayoutHelperTest, VisibilityIsSetOnTheNodeFound) {
    LayoutHelper::setChildVisible(root_.get(), "Target", false);
    EXPECT_FALSE(firstTarget_->isVisible());
    EXPECT_TRUE(secondTarget_->isVisible());
    // An unknown name and a null root both have to be ignored. The second call would show the
    // target again if it had any effect, which the last line rules out.
    LayoutHelper::setChildVisible(root_.get(), "Nothing", false);
    LayoutHelper::setChildVisible(nullptr, "Target", true);
    EXPECT_FALSE(firstTarget_->isVisible());
}

TEST_F(LayoutHelperTest, ButtonsAreWiredOnlyWhenTheNameIsAButton) {
    std::vector<engine::TouchEventType> first, second;
    LayoutHelper::registerButton(root_.get(), "Close",
                                 [&](engine::Ref*, engine::TouchEventType type) { first.push_back(type); });
    // Panel and Group stay at the origin, so the button's own position is also where to tap. One
    // tap reports two events, Began and Ended.
    touches()->tap({100, 100});
    EXPECT_EQ(first, (std::vector{engine::TouchEventType::Began, engine::TouchEventType::Ended}));
    LayoutHelper::registerButton(root_.get(), "Close",
                                 [&](engine::Ref*, engine::TouchEventType type) { second.push_back(type); });
    touches()->tap({100, 100});
    EXPECT_EQ(first.size(), 2u);  // replaced
    EXPECT_EQ(second.size(), 2u);

    // Picture exists but is an image view, so the name is found and still nothing may be attached.
    LayoutHelper::registerButton(root_.get(), "Picture", [](engine::Ref*, engine::TouchEventType) {});
    EXPECT_FALSE(picture_->hasTouchEventListener());
}

// Receives the check box events through a member function, the form registerCheckBox takes, and
// keeps sender and type of each call in matching order.
struct Board {
    void onCheck(engine::Ref* sender, engine::CheckBoxEventType type) {
        senders.push_back(sender);
        types.push_back(type);
    }
    std::vector<engine::Ref*> senders;
    std::vector<engine::CheckBoxEventType> types;
};

TEST_F(LayoutHelperTest, CheckBoxHandlersAndStates) {
    // "Sound" is a button first in pre-order: nothing is wired or set, not even the check box
    // of the same name further down.
    Board board;
    LayoutHelper::registerCheckBox(root_.get(), "Sound", &board, &Board::onCheck);
    EXPECT_FALSE(soundBox_->hasEventListener());
    LayoutHelper::setCheckBoxSelected(root_.get(), "Sound", true);
    EXPECT_FALSE(soundBox_->isSelected());

    // Searching from the group leaves Panel out, so here the first Sound is the check box.
    LayoutHelper::registerCheckBox(group_, "Sound", &board, &Board::onCheck);
    // Moved to a place of its own, so that the tap reaches the check box and no other control.
    soundBox_->setPosition(400, 400);
    touches()->tap({400, 400});
    EXPECT_EQ(board.types, std::vector{engine::CheckBoxEventType::Selected});
    EXPECT_EQ(board.senders, std::vector<engine::Ref*>{soundBox_.get()});
    LayoutHelper::setCheckBoxSelected(group_, "Sound", false);
    EXPECT_FALSE(soundBox_->isSelected());
    EXPECT_EQ(board.types.size(), 1u);  // set from code: no call
}

TEST_F(LayoutHelperTest, ImageViewsTakeANewPicture) {
    LayoutHelper::loadImageViewTexture(root_.get(), "Picture", "green.png");
    EXPECT_EQ(picture_->getFile(), "green.png");
    // The view takes the size of the new picture along with the picture itself.
    EXPECT_EQ(picture_->getContentSize(), (engine::Size{20, 20}));
    // Close is a button, so its picture has to stay as it was.
    LayoutHelper::loadImageViewTexture(root_.get(), "Close", "red.png");
    EXPECT_EQ(close_->getNormalFile(), "green.png");
}

TEST_F(LayoutHelperTest, TheLabelTakesThePlaceholdersPlace) {
    update("hello world", -1, LayoutHelper::kNoTextColor, -1, LayoutHelper::kNoShadow, -1, -1,
           TextHAlignment::Center);
    FontLabel* l = label();
    ASSERT_TRUE(l);
    EXPECT_FALSE(title_->isVisible());
    EXPECT_EQ(title_->getParent(), group_);  // hidden, not removed
    // Only the first letter of the text is raised; the second word keeps its small one.
    EXPECT_EQ(l->getString(), "Hello world");
    EXPECT_EQ(l->getBMFontFilePath(), "fonts/tarnquil_pictographic.fnt");
    EXPECT_EQ(l->getPosition(), (engine::Vec2{300, 500}));
    EXPECT_EQ(l->getAnchorPoint(), (engine::Vec2{0, 1}));
    EXPECT_EQ(l->getLocalZOrder(), 7);
    EXPECT_FLOAT_EQ(l->getScaleX(), 0.8f);  // the smaller of the placeholder's scales
    EXPECT_FLOAT_EQ(l->getScaleY(), 0.8f);
    EXPECT_EQ(l->getColor(), (Color3B{10, 20, 30}));
    // No width was given, and 0 stands for no wrapping.
    EXPECT_EQ(l->getMaxLineWidth(), 0);
    EXPECT_EQ(l->getHorizontalAlignment(), TextHAlignment::Center);
    EXPECT_FALSE(l->isShadowEnabled());
}

TEST_F(LayoutHelperTest, ASecondCallReplacesTheFirstLabel) {
    update("first");
    // The colour and scale given here go to the new label only and must not be written back to the
    // placeholder.
    update("second", -1, {200, 0, 0}, 2.0f);
    int count = 0;
    FontLabel* l = label(&count);
    // Finding exactly one label shows that the first was taken out and not merely covered.
    EXPECT_EQ(count, 1);
    ASSERT_TRUE(l);
    EXPECT_EQ(l->getString(), "Second");
    EXPECT_FLOAT_EQ(l->getScaleX(), 2.0f);
    // The placeholder keeps the layout's values, so the next call starts from them again.
    EXPECT_FLOAT_EQ(title_->getScaleX(), 0.8f);
    EXPECT_EQ(title_->getColor(), (Color3B{10, 20, 30}));
    update("third");
    EXPECT_EQ(label()->getColor(), (Color3B{10, 20, 30}));
    EXPECT_FLOAT_EQ(label()->getScaleX(), 0.8f);
}

TEST_F(LayoutHelperTest, OnlyTheExactNoColourMarkerKeepsThePlaceholdersColour) {
    struct Case {
        Color3B given;
        Color3B shown;
    };
    // The marker is the colour {1, 1, 1}. One step away in a single channel is already a real
    // colour, and so is black.
    const Case cases[] = {{{1, 1, 1}, {10, 20, 30}}, {{1, 1, 2}, {1, 1, 2}}, {{0, 0, 0}, {0, 0, 0}}};
    for (const Case& c : cases) {
        update("score", -1, c.given);
        EXPECT_EQ(label()->getColor(), c.shown);
    }
}

TEST_F(LayoutHelperTest, OnlyTheExactNoShadowMarkerLeavesTheShadowOff) {
    // Differs from the marker in the last component only, which is enough to turn the shadow on.
    update("score", -1, LayoutHelper::kNoTextColor, -1, {1, 1, 1, 2});
    EXPECT_TRUE(label()->isShadowEnabled());
    update("score", -1, LayoutHelper::kNoTextColor, -1, {1, 1, 1, 1});
    EXPECT_FALSE(label()->isShadowEnabled());
}

TEST_F(LayoutHelperTest, WidthWithoutBothScaleBoundsOnlyWraps) {
    struct Case {
        float minScale, maxScale;
    };
    // Fitting needs both bounds above zero: a smallest scale of 0 counts as not given, just like
    // -1.
    const Case cases[] = {{-1, -1}, {0.5f, -1}, {-1, 2}, {0, 2}};
    for (const Case& c : cases) {
        update("aaaa bbbb cccc", 50, LayoutHelper::kNoTextColor, -1, LayoutHelper::kNoShadow, c.minScale,
               c.maxScale);
        ASSERT_TRUE(label());
        EXPECT_FLOAT_EQ(label()->getScaleX(), 0.8f) << c.minScale << " " << c.maxScale;
        // The line width is measured before scaling, so the wanted width is divided by the scale:
        // 50 / 0.8 = 62.5, which is drawn 50 wide.
        EXPECT_FLOAT_EQ(label()->getMaxLineWidth(), 50 / 0.8f);
    }
}

TEST_F(LayoutHelperTest, FittedScaleIsKeptWithinTheBounds) {
    struct Case {
        const char* text;
        float width, minScale, maxScale;
        float scale;  // after clamping
    };
    // Five characters are 50 wide. For a width of 200 the fit is 200 / 50 = 4, cut to 3 where that
    // is the largest allowed; for a width of 20 it is 20 / 50 = 0.4, within its bounds. The line
    // width follows the clamped scale, so the second case has 200 / 3 and not 200 / 4.
    const Case cases[] = {
        {"abcde", 200, 0.5f, 10, 4},   // 50 x 20 into 200 x 200: the width limits at 4
        {"abcde", 200, 0.5f, 3, 3},    // above the largest
        {"abcde", 20, 0.1f, 3, 0.4f},  // shrinks to fit
    };
    for (const Case& c : cases) {
        update(c.text, c.width, LayoutHelper::kNoTextColor, -1, LayoutHelper::kNoShadow, c.minScale,
               c.maxScale);
        ASSERT_TRUE(label());
        EXPECT_FLOAT_EQ(label()->getScaleX(), c.scale) << c.text << " " << c.width;
        EXPECT_FLOAT_EQ(label()->getMaxLineWidth(), c.width / c.scale);
    }
}

TEST_F(LayoutHelperTest, BelowTheSmallestScaleTheTextWrapsInstead) {
    // 19 characters are 190 wide: fitting 50 would need 0.26, but 0.5 is the least.
    update("aaaa bbbb cccc dddd", 50, LayoutHelper::kNoTextColor, -1, LayoutHelper::kNoShadow, 0.5f, 2);
    FontLabel* l = label();
    ASSERT_TRUE(l);
    EXPECT_FLOAT_EQ(l->getScaleX(), 0.5f);
    // At a scale of 0.5 a line may be 50 / 0.5 = 100 units long. Two words with their space take
    // 90, a third would not fit, so the text breaks into lines drawn 45 wide.
    EXPECT_FLOAT_EQ(l->getMaxLineWidth(), 100);
    EXPECT_GT(l->getStringNumLines(), 1);
    EXPECT_LE(l->getContentSize().width * l->getScaleX(), 50);
}

// Three ways to have no placeholder: a node of another kind, a name that is not there, and no root
// at all.
TEST_F(LayoutHelperTest, NothingHappensWithoutATextPlaceholder) {
    LayoutHelper::updateFntTextToLabel(root_.get(), "Close", "x", -1, TextHAlignment::Left,
                                       LayoutHelper::kNoTextColor, -1, LayoutHelper::kNoShadow, -1, -1);
    LayoutHelper::updateFntTextToLabel(root_.get(), "Nowhere", "x", -1, TextHAlignment::Left,
                                       LayoutHelper::kNoTextColor, -1, LayoutHelper::kNoShadow, -1, -1);
    LayoutHelper::updateFntTextToLabel(nullptr, "Title", "x", -1, TextHAlignment::Left,
                                       LayoutHelper::kNoTextColor, -1, LayoutHelper::kNoShadow, -1, -1);
    // A node of the wrong kind must not be hidden, as a real placeholder would be, and gets no
    // label beside it.
    EXPECT_TRUE(close_->isVisible());
    EXPECT_TRUE(title_->isVisible());
    EXPECT_EQ(group_->getChildByName("Close_in_game"), nullptr);
    EXPECT_EQ(label(), nullptr);
}

TEST_F(LayoutHelperTest, FadesAndCascadingReachEveryDescendant) {
    LayoutHelper::setAllCascadeOpacityEnabled(root_.get(), true);
    for (Node* n :
         {root_.get(), group_, static_cast<Node*>(title_.get()), static_cast<Node*>(firstTarget_.get())}) {
        EXPECT_TRUE(n->isCascadeOpacityEnabled()) << n->getName();
    }
    LayoutHelper::fadeOutAll(root_.get(), 0.5f);
    // The 30 frames cover the half second of the fade at 60 frames a second.
    step(30);
    for (Node* n : {root_.get(), group_, static_cast<Node*>(close_.get())}) EXPECT_EQ(n->getOpacity(), 0);
    firstTarget_->setOpacity(255);  // fading in starts from transparent whatever the opacity was
    LayoutHelper::fadeInAll(root_.get(), 0.5f);
    // Checked before any frame has run: the opacity drops to 0 in the call itself, so the node is
    // not seen at full strength for a frame.
    EXPECT_EQ(firstTarget_->getOpacity(), 0);
    step(30);
    for (Node* n :
         {root_.get(), group_, static_cast<Node*>(close_.get()), static_cast<Node*>(firstTarget_.get())}) {
        EXPECT_EQ(n->getOpacity(), 255);
    }
    // Nothing to compare here; the calls pass by returning normally for a null root.
    LayoutHelper::fadeInAll(nullptr, 1);
    LayoutHelper::setAllCascadeOpacityEnabled(nullptr, true);
}

}  // namespace
