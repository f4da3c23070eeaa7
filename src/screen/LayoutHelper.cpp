/*
 * Finds nodes of a layout tree by name and works on the hit: each named helper runs the same
 * depth-first search, casts if it needs a certain widget kind, and does nothing when either step
 * fails. A text placeholder is hidden, not removed, so a later call can find it again and take its
 * position, anchor, scale and colour. The label made for it becomes its sibling and replaces the
 * one before. Titles can then be shrunk against a neighbour in world coordinates, and the fades
 * walk the tree recursively.
 */
#include "screen/LayoutHelper.h"

#include <algorithm>

#include "engine/core/IntervalActions.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/TextBMFont.h"
#include "screen/FontLabel.h"
#include "screen/Language.h"

using engine::Node;

// The first hit ends the search, so an earlier node hides a later one of the same name. The typed
// helpers cast only that hit: if it is of another kind they do nothing, even when a later namesake
// would fit.
engine::Node* LayoutHelper::seekNodeByName(Node* root, const std::string& name) {
    if (!root) return nullptr;
    if (root->getName() == name) return root;
    for (const auto& child : root->getChildren()) {
        if (Node* found = seekNodeByName(child.get(), name)) return found;
    }
    return nullptr;
}

void LayoutHelper::setChildVisible(Node* root, const std::string& name, bool visible) {
    if (Node* node = seekNodeByName(root, name)) node->setVisible(visible);
}

void LayoutHelper::registerButton(Node* root, const std::string& name,
                                  engine::Widget::TouchEventHandler handler) {
    if (auto* button = dynamic_cast<engine::Button*>(seekNodeByName(root, name))) {
        button->addTouchEventListener(std::move(handler));
    }
}

void LayoutHelper::registerCheckBox(Node* root, const std::string& name,
                                    engine::CheckBox::EventHandler handler) {
    if (auto* box = dynamic_cast<engine::CheckBox*>(seekNodeByName(root, name))) {
        box->addEventListener(std::move(handler));
    }
}

void LayoutHelper::setCheckBoxSelected(Node* root, const std::string& name, bool selected) {
    if (auto* box = dynamic_cast<engine::CheckBox*>(seekNodeByName(root, name))) box->setSelected(selected);
}

void LayoutHelper::loadImageViewTexture(Node* root, const std::string& name, const std::string& file) {
    if (auto* image = dynamic_cast<engine::ImageView*>(seekNodeByName(root, name))) image->loadTexture(file);
}

void LayoutHelper::updateFntTextToLabel(Node* root, const std::string& name, const std::string& text,
                                        float maxWidth, engine::TextHAlignment alignment,
                                        engine::Color3B textColor, float scale, engine::Color4B shadowColor,
                                        float minScale, float maxScale) {
    auto* placeholder = dynamic_cast<engine::TextBMFont*>(seekNodeByName(root, name));
    if (!placeholder) return;
    Node* parent = placeholder->getParent();
    // The placeholder keeps the layout's values, so every call starts from them.
    const engine::Color3B color = textColor == kNoTextColor ? placeholder->getColor() : textColor;
    // A scale of 0 or more counts as given. Otherwise the smaller axis serves both, so a
    // placeholder scaled 0.8 by 0.6 starts the label at 0.6 and the letters keep their
    // proportions.
    const float startScale =
        scale >= 0 ? scale : std::min(placeholder->getScaleX(), placeholder->getScaleY());
    placeholder->setVisible(false);

    const std::string labelName = name + kLabelSuffix;
    if (parent) {
        // Without this step repeated calls would stack labels on top of each other.
        if (Node* previous = parent->getChildByName(labelName)) parent->removeChild(previous);
    }
    auto label = FontLabel::createWithBMFont(Language::getCurBMFontFileName(), text, true, false,
                                             engine::TextHAlignment::Left, 0, engine::Vec2{});
    if (!label) return;
    label->setScale(startScale);
    if (maxWidth > 0 && minScale > 0 && maxScale > 0) {
        // The fit changes the label's scale, which is read back and clamped. The upper bound is
        // applied last, so it wins if the bounds cross. With bounds 0.2 and 0.8, a fit of 1.3
        // becomes 0.8, 0.5 stays, and 0.1 becomes 0.2.
        label->setTextSize({maxWidth, maxWidth});
        const float fitted = std::min(std::max(label->getScaleX(), minScale), maxScale);
        label->setScale(fitted);
    }
    // The line width is in the label's unscaled units, so this must follow the last scale change:
    // 300 at scale 0.5 allows lines of 600.
    if (maxWidth > 0) label->setMaxLineWidth(maxWidth / label->getScaleX());
    if (!(shadowColor == kNoShadow)) label->enableShadow(shadowColor, {2, -2});
    label->setHorizontalAlignment(alignment);
    label->setAnchorPoint(placeholder->getAnchorPoint());
    label->setColor(color);
    label->setPosition(placeholder->getPosition());
    label->setName(labelName);
    if (parent) parent->addChild(label, placeholder->getLocalZOrder());
}

void LayoutHelper::updateFntTextToFit(Node* root, const std::string& name, const std::string& text,
                                      float maxWidth) {
    Node* placeholder = seekNodeByName(root, name);
    if (!placeholder) return;
    const float layoutScale = std::min(placeholder->getScaleX(), placeholder->getScaleY());
    // The layout's own scale is the upper bound, so short text is not enlarged to fill the width.
    // If that scale is not positive, kNoValue turns the fitting off and only the wrapping is left.
    updateFntTextToLabel(root, name, text, maxWidth, engine::TextHAlignment::Left, kNoTextColor, kNoValue,
                         kNoShadow, kLeastFitScale, layoutScale > 0 ? layoutScale : kNoValue);
}

namespace {

// World coordinates let nodes with different parents and scales be compared. Only the node's own
// content rectangle counts, not children that reach beyond it.
engine::Rect worldBox(const Node& node) {
    const engine::Size size = node.getContentSize();
    return node.getNodeToWorldTransform().apply(engine::Rect(0, 0, size.width, size.height));
}

}  // namespace

void LayoutHelper::keepClearOf(Node* label, const Node* obstacle, float gap) {
    if (!label || !obstacle) return;
    // A title that wrapped hangs its second line under the button: one line, then shrunk.
    if (auto* text = dynamic_cast<engine::Label*>(label); text && text->getStringNumLines() > 1)
        text->setMaxLineWidth(0);
    // Measured after the unwrapping above, which changes the label's width. The gap below is
    // therefore in world units too.
    const engine::Rect box = worldBox(*label);
    const engine::Rect other = worldBox(*obstacle);
    const bool sameLine = box.getMinY() < other.getMaxY() && other.getMinY() < box.getMaxY();
    const float limit = other.getMinX() - gap;
    if (!sameLine || box.size.width <= 0 || box.getMaxX() <= limit) return;
    const float anchorShare = label->getAnchorPoint().x;
    const float anchorX = box.getMinX() + anchorShare * box.size.width;
    // A label that starts past the obstacle, or hangs from its right end, is not in its way.
    if (anchorShare >= 1 || anchorX >= limit) return;
    // The anchor stays put while the label scales, so only the share of the width to its right has
    // to fit. A box from 100 to 500 with anchor 0.5 has its anchor at 300; with the limit at 440
    // the width may be 140 / 0.5 = 280, a shrink of 0.7, and the box becomes 160 to 440.
    const float width = (limit - anchorX) / (1 - anchorShare);
    const float shrink = width / box.size.width;
    label->setScale(label->getScaleX() * shrink, label->getScaleY() * shrink);
}

void LayoutHelper::fadeInAll(Node* root, float duration) {
    if (!root) return;
    // Set on each node before its action starts, so the fade begins from transparent whatever
    // opacity the node had.
    root->setOpacity(0);
    root->runAction(engine::FadeIn::create(duration));
    for (const auto& child : root->getChildren()) fadeInAll(child.get(), duration);
}

void LayoutHelper::fadeOutAll(Node* root, float duration) {
    if (!root) return;
    root->runAction(engine::FadeOut::create(duration));
    for (const auto& child : root->getChildren()) fadeOutAll(child.get(), duration);
}

void LayoutHelper::setAllCascadeOpacityEnabled(Node* root, bool enabled) {
    if (!root) return;
    root->setCascadeOpacityEnabled(enabled);
    for (const auto& child : root->getChildren()) setAllCascadeOpacityEnabled(child.get(), enabled);
}
