/*
 * Runs the common life of the theme boards: build from a layout, react to taps, slide away. init
 * calls the virtual steps in a fixed order, and each board overrides the ones where it differs. An
 * item is known only by the number at the end of its node name, which links its button, its signs
 * and its theme id. A tap goes through selectBgCallBack to the board's select, then to analytics,
 * then to the clearing of marks.
 */
#include "options/themes/ThemeBoard.h"

#include <climits>
#include <cstdio>

#include "host/Analytics.h"
#include "screen/FontLabel.h"
#include "screen/Language.h"
#include "screen/LayoutHelper.h"

// Copies the pointers and not the texts, so the strings must outlive the board; the boards pass
// literals.
ThemeBoard::ThemeBoard(const Setup& setup) : setup_(setup) {}

// Called after construction, so that the virtual steps reach the derived boards' overrides. The
// layout comes first because buttons, texts and marks are all looked up in it.
bool ThemeBoard::init(bool withEffect) {
    if (!BaseBoard::init(setup_.type)) return false;
    initRootCSBNode();
    handleButton();
    updateLanguage();
    refreshMarks();
    // Choosing the current theme again places the in-use sign and lets the table redraw.
    if (const int id = currentThemeId(); id > 0) select(id - 1);
    if (withEffect) slideLayoutIn();
    hideBaseParts();
    return true;
}

void ThemeBoard::initRootCSBNode() { loadLayout(setup_.layout); }

void ThemeBoard::handleButton() {
    LayoutHelper::registerButton(
        root_, kCloseButton,
        [this](engine::Ref* sender, engine::TouchEventType type) { btnCloseCallBack(sender, type); });
    registerItemButtons(kItemPrefix, setup_.itemCount);
}

void ThemeBoard::registerItemButtons(const char* prefix, int count) {
    for (int id = 1; id <= count; ++id) {
        LayoutHelper::registerButton(
            root_, prefix + std::to_string(id),
            [this](engine::Ref* sender, engine::TouchEventType type) { selectBgCallBack(sender, type); });
    }
}

void ThemeBoard::updateLanguage() {
    // The plate bounds the title; without one the title may run as wide as it likes.
    float maxWidth = LayoutHelper::kNoValue;
    // A plate 400 wide leaves 320 for the title.
    if (const engine::Node* plate = child(kTitleBg)) maxWidth = plate->getContentSize().width - kTitleMargin;
    const std::string title =
        FontLabel::convertAllLetterToCapital(Language::shared()->getValue(setup_.titleKey));
    LayoutHelper::updateFntTextToLabel(root_, kTitleText, title, maxWidth, engine::TextHAlignment::Center,
                                       LayoutHelper::kNoTextColor, LayoutHelper::kNoValue,
                                       LayoutHelper::kNoShadow, setup_.titleMinScale, kTitleMaxScale);
}

void ThemeBoard::setPlainText(const char* placeholder, const char* key, float maxWidth) {
    LayoutHelper::updateFntTextToLabel(root_, placeholder, Language::shared()->getValue(key), maxWidth,
                                       engine::TextHAlignment::Left, LayoutHelper::kNoTextColor,
                                       LayoutHelper::kNoValue, LayoutHelper::kNoShadow,
                                       LayoutHelper::kNoValue, LayoutHelper::kNoValue);
}

void ThemeBoard::select(int /*index*/) {}

void ThemeBoard::selectBgCallBack(engine::Ref* sender, engine::TouchEventType type) {
    const auto* button = dynamic_cast<const engine::Node*>(sender);
    if (button == nullptr || type != engine::TouchEventType::Ended) return;
    // "ButtonItem10" gives theme id 10 and so select(9).
    const int number = getNumFromString(button->getName());
    select(number - 1);
    // Checked before formatting, since a board without an event has no value format either. A
    // value longer than 31 characters is cut to fit the buffer.
    if (setup_.event != nullptr) {
        char value[32];
        std::snprintf(value, sizeof value, setup_.valueFormat, number);
        Analytics::reportEventParam(setup_.event, value);
    }
    // One new theme looked at is enough: every "new" mark of the board goes.
    if (isThemeNew(number)) clearNewMarks();
}

void ThemeBoard::btnCloseCallBack(engine::Ref* /*sender*/, engine::TouchEventType type) {
    if (type == engine::TouchEventType::Ended) closeEffect();
}

void ThemeBoard::closeEffect() { slideDownAndRemove(); }

void ThemeBoard::resetInUseSignPos(int id) {
    engine::Node* sign = child(kInUseSign);
    const engine::Node* button = child(itemName(id));
    // The parents are needed too, as both conversions below go through them.
    if (sign == nullptr || button == nullptr || sign->getParent() == nullptr ||
        button->getParent() == nullptr) {
        return;
    }
    // The sign and the buttons may sit in different groups of the layout: go through the world.
    const engine::Vec2 world = button->getParent()->convertToWorldSpace(button->getPosition());
    sign->setPosition(sign->getParent()->convertToNodeSpace(world));
    sign->setVisible(true);
}

int ThemeBoard::getNumFromString(const std::string& text) {
    if (text.empty()) return 1;
    long long number = 0;
    for (const char c : text) {
        // Other characters are skipped and do not end the number, so "a1b2" gives 12.
        if (c < '0' || c > '9') continue;
        number = number * 10 + (c - '0');
        // Tested after each digit, so the number is at most INT_MAX before the next multiplication
        // and the long long cannot overflow.
        if (number > INT_MAX) return 0;
    }
    return static_cast<int>(number);
}

std::string ThemeBoard::itemName(int id) { return kItemPrefix + std::to_string(id); }

void ThemeBoard::hideBaseParts() { hideBaseHead(); }

engine::Node* ThemeBoard::child(const std::string& name) const {
    return LayoutHelper::seekNodeByName(root_, name);
}

void ThemeBoard::setMarkVisible(const char* prefix, int id, bool visible) {
    // Prefix "ImgNew" with id 3 addresses "ImgNew3".
    LayoutHelper::setChildVisible(root_, prefix + std::to_string(id), visible);
}
