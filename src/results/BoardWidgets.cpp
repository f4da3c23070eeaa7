/*
 * Builds labels and plate buttons on a parent node, and adjusts a board's title or text
 * afterwards. The add functions create a node, configure it, hand it to the parent and return a
 * raw pointer that is valid only while the parent keeps the node, or null when a needed piece
 * could not be made. addButton gets its caption from addFittedText, and captionOf finds that label
 * again by its name. The other functions work on nodes that already exist and skip those that are
 * missing.
 */
#include "results/BoardWidgets.h"

#include <algorithm>
#include <utility>

#include "engine/render/Menu.h"
#include "engine/render/MenuItemSprite.h"
#include "engine/render/NineSliceSprite.h"
#include "screen/BaseBoard.h"
#include "screen/FontLabel.h"
#include "screen/LangKeys.h"
#include "screen/Language.h"

FontLabel* BoardWidgets::addText(engine::Node* parent, const std::string& text, const TextLook& look,
                                 engine::Vec2 where, int z) {
    if (parent == nullptr) return nullptr;
    auto label =
        FontLabel::createWithBMFont(Language::getCurBMFontFileName(), text, true, false, look.alignment);
    if (!label) return nullptr;
    // The scale is set along with the wrap width because they depend on each other: a width of 608
    // at scale 0.5 becomes 1216 in label units. Changing the scale later without setting the wrap
    // width again would change where lines break for the parent.
    label->setScale(look.scale);
    // The wrap width is in the label's own units, so a scaled label wraps where the parent sees it.
    if (look.maxWidth > 0 && look.scale > 0) label->setMaxLineWidth(look.maxWidth / look.scale);
    label->setColor(look.color);
    label->setAnchorPoint(look.anchor);
    label->setPosition(where);
    // The raw pointer is taken before the move, since the owning pointer must not be relied on
    // afterwards.
    FontLabel* raw = label.get();
    parent->addChild(std::move(label), z);
    return raw;
}

void BoardWidgets::shrinkToHeight(FontLabel* label, float maxWidth, float maxHeight, float minScale) {
    if (label == nullptr || maxWidth <= 0 || maxHeight <= 0) return;
    constexpr float kStep = 0.95f;
    float scale = label->getScaleY();
    // Each pass shrinks the scale by 5% and widens the wrap to match, so lines may rejoin and the
    // height has to be read again. With a width of 576, going from 0.5 to 0.475 moves the wrap
    // from 1152 to about 1213 units. The loop stops before a step would fall below minScale, so
    // the text can still be taller than maxHeight at the end.
    while (label->getContentSize().height * scale > maxHeight && scale * kStep >= minScale) {
        scale *= kStep;
        label->setScale(scale);
        label->setMaxLineWidth(maxWidth / scale);
    }
}

FontLabel* BoardWidgets::addFittedText(engine::Node* parent, const std::string& text, engine::Size box,
                                       float maxScale, engine::Color3B color, engine::Vec2 where, int z) {
    if (parent == nullptr) return nullptr;
    auto label = FontLabel::createWithBMFont(Language::getCurBMFontFileName(), text, true, false);
    if (!label) return nullptr;
    // An empty text has no size to fit; it stays at scale 1 and draws nothing.
    const engine::Size content = label->getContentSize();
    if (content.width > 0 && content.height > 0) label->setTextSize(box);
    // The cap comes after the fit, so a short text in a large box ends at maxScale instead of
    // filling the box.
    if (maxScale > 0 && label->getScaleX() > maxScale) label->setScale(maxScale);
    label->setColor(color);
    label->setPosition(where);
    FontLabel* raw = label.get();
    parent->addChild(std::move(label), z);
    return raw;
}

engine::MenuItem* BoardWidgets::addButton(engine::Node* parent, const ButtonLook& look, engine::Vec2 where,
                                          int z, const std::string& caption,
                                          engine::MenuItem::Callback action, int tag) {
    if (parent == nullptr) return nullptr;
    auto normal = engine::NineSliceSprite::create(look.normal, look.size);
    if (!normal) return nullptr;
    auto pressed = engine::NineSliceSprite::create(look.pressed, look.size);
    auto item = engine::MenuItemSprite::create(normal, pressed, std::move(action));
    if (!item) return nullptr;
    auto menu = engine::Menu::createWithItem(item);
    if (!menu) return nullptr;
    menu->setPosition(where);
    // The tag and the position belong to the menu, not to the returned item. Callers that hide a
    // button look up this menu by its tag.
    if (tag != engine::Node::kInvalidTag) menu->setTag(tag);
    // The caption is laid out in the item's own space: a 220 by 75 item with the default shares
    // gives a box of 176 by 45, centred at (110, 37.5). Without a label the button is still added,
    // just bare.
    const engine::Size size = item->getContentSize();
    FontLabel* label = addFittedText(
        item.get(), caption, {size.width * look.captionWidthShare, size.height * look.captionHeightShare},
        look.maxCaptionScale, engine::Color3B::white(), {size.width * 0.5f, size.height * 0.5f}, 1);
    if (label != nullptr) {
        label->setName(kCaptionName);
        label->enableShadow(kShadowColor, kShadowOffset);
    }
    engine::MenuItem* raw = item.get();
    parent->addChild(std::move(menu), z);
    return raw;
}

void BoardWidgets::showTitleWithoutBar(BaseBoard& board) {
    if (engine::Node* bar = board.getTitleBar()) bar->setVisible(false);
    FontLabel* title = board.getTitleLabel();
    if (title == nullptr) return;
    title->setColor(kBodyColor);
    title->disableShadow();
    keepTitleClearOfClose(board, *title);
}

void BoardWidgets::keepTitleClearOfClose(const BaseBoard& board, FontLabel& title) {
    // Centred on the bar, a long title would run under the close button at the bar's right end.
    const engine::Node* menu = board.getChildByTag(BaseBoard::kDoneMenuTag);
    if (menu == nullptr || !menu->isVisible() || menu->getChildrenCount() == 0) return;
    const engine::Rect close = menu->getChildren().front()->getBoundingBox();
    // The item's box is relative to its menu, so the menu's x is added. The title spreads equally
    // to both sides of its middle, hence the doubling: with the close button's left edge at 280
    // and the title at 0, the room is 2 * (280 - 6) = 548, and a title 600 wide is scaled by 548 /
    // 600.
    const float room = 2 * (menu->getPositionX() + close.origin.x - kTitleClearance - title.getPositionX());
    const float width = title.getContentSize().width * title.getScaleX();
    if (room > 0 && width > room) title.setScale(title.getScaleX() * room / width);
}

FontLabel* BoardWidgets::captionOf(const engine::Node* item) {
    if (item == nullptr) return nullptr;
    // The cast also gives null when a child of that name exists but is not a FontLabel.
    return dynamic_cast<FontLabel*>(item->getChildByName(kCaptionName));
}

bool BoardWidgets::tellInviteOutcome(BaseBoard& board, FontLabel* text, HostBridge::InviteOutcome outcome,
                                     int inviteMenuTag) {
    if (outcome == HostBridge::InviteOutcome::Shared) return true;
    const char* key =
        outcome == HostBridge::InviteOutcome::Copied ? LangKeys::kInviteCopied : LangKeys::kInviteFailed;
    if (text != nullptr) text->setString(Language::shared()->getValue(key));
    // Only the menu with the caller's tag is hidden, so the board's other buttons stay usable. The
    // boards number their menus differently, which is why the tag is passed in.
    if (engine::Node* menu = board.getChildByTag(inviteMenuTag)) menu->setVisible(false);
    return false;
}
