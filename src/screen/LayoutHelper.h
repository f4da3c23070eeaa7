#pragma once

#include <string>

#include "engine/core/Color.h"
#include "engine/core/Node.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/Widget.h"

// How every screen reaches the widgets of its layout tree by name: find, show or hide, wire
// buttons and check boxes, swap a picture, and put a label in the current language's font in
// place of a text placeholder. Stateless; every operation does nothing for a null root, a name
// that is not there, or a node of another kind.
class LayoutHelper {
public:
    // Options of updateFntTextToLabel that are not wanted.
    static constexpr engine::Color3B kNoTextColor{1, 1, 1};
    static constexpr engine::Color4B kNoShadow{1, 1, 1, 1};
    static constexpr float kNoValue = -1;

    // The first node of that exact name, searching depth first in pre-order: the root, then each
    // child's whole subtree in child order. Null when none matches.
    static engine::Node* seekNodeByName(engine::Node* root, const std::string& name);
    static void setChildVisible(engine::Node* root, const std::string& name, bool visible);

    // Installs the handler of a button's touches, replacing an earlier one.
    static void registerButton(engine::Node* root, const std::string& name,
                               engine::Widget::TouchEventHandler handler);
    // Installs `target->method` as a check box's selection handler. The target must outlive the
    // check box (it is the board that owns the layout).
    template <class T>
    static void registerCheckBox(engine::Node* root, const std::string& name, T* target,
                                 void (T::*method)(engine::Ref* sender, engine::CheckBoxEventType type)) {
        registerCheckBox(root, name, [target, method](engine::Ref* sender, engine::CheckBoxEventType type) {
            (target->*method)(sender, type);
        });
    }
    static void registerCheckBox(engine::Node* root, const std::string& name,
                                 engine::CheckBox::EventHandler handler);
    // Sets a check box's state without calling its handler.
    static void setCheckBoxSelected(engine::Node* root, const std::string& name, bool selected);
    // Shows another picture file in an image view.
    static void loadImageViewTexture(engine::Node* root, const std::string& name, const std::string& file);

    // Hides the text placeholder `name` and puts in its place a label of `text` in the current
    // language's font, named `name` + "_in_game" (replacing one an earlier call made). Options
    // that are not wanted: maxWidth, scale, minScale or maxScale of kNoValue (any value <= 0 for
    // the widths and bounds, < 0 for the scale), kNoTextColor and kNoShadow. With a maximum width
    // and both scale bounds the label is fitted into a square of that width and its scale kept
    // within the bounds; with a maximum width its lines wrap at that width.
    static void updateFntTextToLabel(engine::Node* root, const std::string& name, const std::string& text,
                                     float maxWidth, engine::TextHAlignment alignment,
                                     engine::Color3B textColor, float scale, engine::Color4B shadowColor,
                                     float minScale, float maxScale);

    // updateFntTextToLabel for a caption that must stay on one line inside `maxWidth` (in the
    // placeholder's parent's units): drawn at the placeholder's own scale when it fits there,
    // smaller when it does not, down to kLeastFitScale (below it, it wraps).
    static void updateFntTextToFit(engine::Node* root, const std::string& name, const std::string& text,
                                   float maxWidth);
    // Shrinks a label (never grows it) so that it ends `gap` units left of `obstacle` where the
    // two share a line: a title before the close button at the end of its bar. A label centred
    // on its position shrinks about that centre; one anchored on its left keeps its left edge.
    // A label that wrapped is joined into one line first. Nothing when either is null.
    static void keepClearOf(engine::Node* label, const engine::Node* obstacle, float gap);
    static constexpr float kLeastFitScale = 0.2f;

    // The node and every descendant fade in from transparent / fade out from where they are.
    static void fadeInAll(engine::Node* root, float duration);
    static void fadeOutAll(engine::Node* root, float duration);
    static void setAllCascadeOpacityEnabled(engine::Node* root, bool enabled);

    // The suffix of the label that stands in for a text placeholder.
    static constexpr const char* kLabelSuffix = "_in_game";
};
