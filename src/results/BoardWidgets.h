#pragma once

#include <string>

#include "bridge/HostBridge.h"
#include "engine/core/Color.h"
#include "engine/core/Geometry.h"
#include "engine/core/Node.h"
#include "engine/render/MenuItem.h"
#include "engine/text/TextLayout.h"

class BaseBoard;
class FontLabel;

// The pieces the small result boards draw from code instead of a layout file: texts in the
// current language's font, and push buttons made of a nine-slice plate with a fitted caption.
class BoardWidgets {
public:
    // The colour of the body texts on the light boards.
    static constexpr engine::Color3B kBodyColor{90, 70, 80};
    // A caption fills this share of its plate (width, height).
    static constexpr float kCaptionWidthShare = 0.8f;
    static constexpr float kCaptionHeightShare = 0.6f;
    // The caption's black shadow.
    static constexpr engine::Color4B kShadowColor{0, 0, 0, 255};
    static constexpr engine::Size kShadowOffset{2, -2};

    struct TextLook {
        engine::Color3B color = kBodyColor;
        float scale = 1;
        // Lines wrap at this width in the parent's units; 0: no wrapping.
        float maxWidth = 0;
        engine::Vec2 anchor{0.5f, 0.5f};
        engine::TextHAlignment alignment = engine::TextHAlignment::Left;
    };

    struct ButtonLook {
        const char* normal;
        const char* pressed;
        engine::Size size;
        // The caption is fitted into this share of the plate, and never drawn larger than
        // maxCaptionScale (0: no limit).
        float captionWidthShare = kCaptionWidthShare;
        float captionHeightShare = kCaptionHeightShare;
        float maxCaptionScale = 0;
    };

    // Adds a label of `text` (first letter capital) to `parent`; null when the font cannot be read.
    static FontLabel* addText(engine::Node* parent, const std::string& text, const TextLook& look,
                              engine::Vec2 where, int z);
    // Shrinks a wrapped label (lines at `maxWidth` in the parent's units) step by step until it is
    // no taller than `maxHeight`, never below `minScale`: a long translation takes a smaller
    // size rather than running into what lies below it.
    static void shrinkToHeight(FontLabel* label, float maxWidth, float maxHeight, float minScale);
    // Adds a label of `text` scaled to fit inside `box`, never above `maxScale` (0: no limit).
    static FontLabel* addFittedText(engine::Node* parent, const std::string& text, engine::Size box,
                                    float maxScale, engine::Color3B color, engine::Vec2 where, int z);

    // Adds to `parent` a menu at `where` holding one item of the look's two plates that runs
    // `action` when tapped, with `caption` fitted on it and shadowed. Returns the item; null
    // (nothing added) when the plate picture cannot be read. The menu gets `tag`.
    static engine::MenuItem* addButton(engine::Node* parent, const ButtonLook& look, engine::Vec2 where,
                                       int z, const std::string& caption, engine::MenuItem::Callback action,
                                       int tag = engine::Node::kInvalidTag);
    // On the light boards whose dark title bar is hidden, the framework's white title would not
    // read: it takes the body colour instead, without its shadow.
    static void showTitleWithoutBar(BaseBoard& board);
    // Scales the title down where it would reach under the close button.
    static void keepTitleClearOfClose(const BaseBoard& board, FontLabel& title);
    static constexpr float kTitleClearance = 6;

    // The caption label on a button item made by addButton; null when it has none.
    static FontLabel* captionOf(const engine::Node* item);

    static constexpr const char* kCaptionName = "Caption";

    // After an invitation: true when the host shared it (the board then closes as before);
    // otherwise the board's text says where the invitation went (the clipboard) or that it went
    // nowhere, and its invite button is hidden, so that the player is told the truth.
    static bool tellInviteOutcome(BaseBoard& board, FontLabel* text, HostBridge::InviteOutcome outcome,
                                  int inviteMenuTag);
};
