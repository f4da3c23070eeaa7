/*
 * Puts a button into the gap between two check boxes of a layout and keeps its two lines of text
 * current. addTo measures the gap from the check boxes' positions, adds the button and ends with
 * refresh, which finds the button again by name, so no pointer is kept between calls. Both lines
 * go through setLine, which makes a label the first time and reuses it afterwards. A tap only
 * posts a message that asks for the rules board.
 */
#include "options/RulesButton.h"

#include <algorithm>
#include <cmath>

#include "bridge/BoardKind.h"
#include "bridge/MessageNames.h"
#include "engine/platform/MessageBus.h"
#include "engine/ui/Button.h"
#include "game/GameRules.h"
#include "screen/FontLabel.h"
#include "screen/LangKeys.h"
#include "screen/Language.h"
#include "screen/LayoutHelper.h"
#include "screen/RulesName.h"

namespace {

constexpr const char* kPicture = "Pic/UI_Button_Blue.png";
constexpr const char* kPressed = "Pic/UI_Button_Blue_press.png";
constexpr const char* kCaptionName = "TextRules";
// Room left of the button for the draw-three sign (three small cards and a "3"), and right of
// it before the left-hand switch.
constexpr float kAfterDrawThree = 112;
constexpr float kBeforeLeftHand = 44;
constexpr float kHeight = 72;
constexpr float kLineHeight = 26;

// A child of that name that is not a FontLabel counts as absent, and a label is then made.
void setLine(engine::Node* parent, const char* name, const std::string& words, engine::Vec2 at, float width) {
    auto* label = dynamic_cast<FontLabel*>(parent->getChildByName(name));
    if (label == nullptr) {
        auto made = FontLabel::createWithBMFont(Language::getCurBMFontFileName(), words, true, false,
                                                engine::TextHAlignment::Center);
        if (!made) return;
        made->setName(name);
        parent->addChild(made, 1);
        label = made.get();
    }
    label->setString(words);
    label->setTextSize({width, kLineHeight});
    label->setPosition(at);
}

}  // namespace

void RulesButton::addTo(engine::Node* layout) {
    engine::Node* drawThree = LayoutHelper::seekNodeByName(layout, "CheckBoxDraw3");
    engine::Node* leftHand = LayoutHelper::seekNodeByName(layout, "CheckBoxLeftHand");
    // The x positions are subtracted from each other below, which only makes sense when both are
    // measured in the same parent.
    if (drawThree == nullptr || leftHand == nullptr || drawThree->getParent() != leftHand->getParent()) return;
    const float left = drawThree->getPositionX() + kAfterDrawThree;
    const float right = leftHand->getPositionX() - kBeforeLeftHand;
    // Check boxes at x 100 and 400 give 212 to 356, a button 144 wide; with the second at 320 the
    // gap is 64, less than 72, and no button is added.
    if (right - left < kHeight) return;
    auto button = engine::Button::create(kPicture, kPressed);
    if (!button) return;
    button->setScale9Enabled(true);
    button->setAdaptsToPicture(false);
    // Whole units: a nine-slice picture at a fractional place shows a seam.
    button->setContentSize({std::floor(right - left), kHeight});
    button->setPosition(std::round((left + right) / 2), drawThree->getPositionY());
    button->setName(kName);
    button->addTouchEventListener([](engine::Ref*, engine::TouchEventType type) {
        if (type == engine::TouchEventType::Ended)
            engine::MessageBus::share()->post(Msg::kShowOptionBoard, RULES);
    });
    drawThree->getParent()->addChild(button);
    // Must follow addChild, since refresh searches the layout for the button.
    refresh(layout);
}

void RulesButton::refresh(engine::Node* layout) {
    auto* button = dynamic_cast<engine::Button*>(LayoutHelper::seekNodeByName(layout, kName));
    if (button == nullptr) return;
    const engine::Size size = button->getContentSize();
    const float width = size.width - 16;
    const std::string rules = Language::shared()->getValue(LangKeys::kRules);
    // Without a text for the key, the key itself is shown. At height 72 the two lines sit at 51
    // and 21.
    setLine(button, kCaptionName, rules.empty() ? LangKeys::kRules : rules,
            {size.width / 2, size.height / 2 + kLineHeight / 2 + 2}, width);
    setLine(button, kSetName, RulesName::of(GameRules::chosen()),
            {size.width / 2, size.height / 2 - kLineHeight / 2 - 2}, width);
}
