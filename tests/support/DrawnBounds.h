#pragma once

// Where a node tree draws on the window: the world rectangles of its visible pictures and texts,
// for tests that check what lies inside the window and what overlaps.

#include <string>

#include "engine/core/Geometry.h"
#include "engine/core/Node.h"
#include "engine/render/NineSliceSprite.h"
#include "engine/render/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"

namespace testing_support {

// The node's content rectangle in world units (axis-aligned around any rotation).
inline engine::Rect worldRect(const engine::Node& node) {
    const engine::Size size = node.getContentSize();
    return node.getNodeToWorldTransform().apply(engine::Rect(0, 0, size.width, size.height));
}

// Whether the node itself puts a picture or a text on the screen (colour layers, touch catchers
// and plain nodes do not count: they are meant to cover everything or nothing).
inline bool drawsItself(const engine::Node& node) {
    if (node.getOpacity() == 0 || node.getContentSize().width <= 0 || node.getContentSize().height <= 0)
        return false;
    if (const auto* sprite = dynamic_cast<const engine::Sprite*>(&node))
        return sprite->getTexture() != nullptr;
    if (const auto* nine = dynamic_cast<const engine::NineSliceSprite*>(&node))
        return nine->getTexture() != nullptr;
    if (const auto* image = dynamic_cast<const engine::ImageView*>(&node)) return !image->getFile().empty();
    if (const auto* button = dynamic_cast<const engine::Button*>(&node))
        return !button->getNormalFile().empty();
    if (const auto* label = dynamic_cast<const engine::Label*>(&node)) return !label->getString().empty();
    return false;
}

namespace detail {
inline void addDrawn(const engine::Node& node, engine::Rect& bounds, bool& any) {
    if (!node.isVisible()) return;
    if (drawsItself(node)) {
        const engine::Rect r = worldRect(node);
        bounds = any ? bounds.unionWithRect(r) : r;
        any = true;
    }
    for (const auto& child : node.getChildren()) addDrawn(*child, bounds, any);
}
}  // namespace detail

// The union of everything the visible tree draws; an empty rectangle when it draws nothing.
inline engine::Rect drawnBounds(const engine::Node& root) {
    engine::Rect bounds;
    bool any = false;
    detail::addDrawn(root, bounds, any);
    return bounds;
}

// `inner` lies inside `outer`, give or take `slack` units on each side.
inline bool liesInside(const engine::Rect& inner, const engine::Rect& outer, float slack = 0.5f) {
    return inner.getMinX() >= outer.getMinX() - slack && inner.getMinY() >= outer.getMinY() - slack &&
           inner.getMaxX() <= outer.getMaxX() + slack && inner.getMaxY() <= outer.getMaxY() + slack;
}

// The two rectangles share more than a hair's breadth of area.
inline bool overlaps(const engine::Rect& a, const engine::Rect& b, float slack = 0.5f) {
    return a.getMinX() < b.getMaxX() - slack && b.getMinX() < a.getMaxX() - slack &&
           a.getMinY() < b.getMaxY() - slack && b.getMinY() < a.getMaxY() - slack;
}

inline std::string describe(const engine::Rect& r) {
    return "(" + std::to_string(r.getMinX()) + "," + std::to_string(r.getMinY()) + " .. " +
           std::to_string(r.getMaxX()) + "," + std::to_string(r.getMaxY()) + ")";
}

}  // namespace testing_support
