#pragma once

#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Node.h"
#include "game/CardSpot.h"

class TableScene;

// Keyboard play on the desktop. A visible focus moves over what can be used on the table: the
// exposed pyramid cards, the tops of the stock and the waste, the draw button and every button
// on the table (bottom menu, the solver's notice); while a board is open, over the buttons of
// the top board only. Enter or Space picks the focused card, and the next one pressed is paired
// with it (a King goes alone), through the table's own move as a tap makes it; on a button it
// taps the button through the touch dispatcher. So the keyboard can do exactly what the mouse
// can, and nothing else.
//
// It lives on the table as a child node (TableKeyboard::of), which keeps the focus frame over
// its item as the table moves.
class TableKeyboard : public engine::Node {
public:
    // What the focus can rest on.
    struct Item {
        enum Kind { Card, Draw, Button };
        Kind kind = Card;
        CardSpot spot;                 // Card: where it lies now
        int areaId = -1;               // Card in the pyramid: its place in the row
        engine::Node* node = nullptr;  // Button (and Draw): the widget or menu item
        engine::Vec2 at;               // centre, world space
        engine::Size size;             // world space
        [[nodiscard]] bool sameAs(const Item& other) const;
    };

    static constexpr const char* kName = "tableKeyboard";
    static constexpr int kFrameZ = 20000;

    // The keyboard of a table, made on first use.
    static TableKeyboard* of(TableScene& table);
    explicit TableKeyboard(TableScene* table) : table_(table) {}
    bool init() override;

    // Arrow keys: the nearest item that way (dx, dy: -1, 0 or 1 each).
    void move(int dx, int dy);
    // Tab (forward) and Shift+Tab: the next item in reading order, round the ring.
    void next(bool forward);
    // Enter or Space.
    void press();
    // Esc: drops a pick; false when there was none (the back button then closes a board).
    bool cancel();

    // The items the focus can rest on now, in reading order.
    [[nodiscard]] std::vector<Item> items() const;
    // The focused item, if the focus rests on one that is still there.
    [[nodiscard]] const Item* focused() const;
    [[nodiscard]] bool hasPick() const { return picked_; }
    [[nodiscard]] const Item& pick() const { return pick_; }
    [[nodiscard]] engine::Node* getFocusFrame() const { return focusFrame_; }

    void update(float dt) override;

private:
    void focusOn(const Item& item);
    void refreshFrames();
    void collectButtons(engine::Node* root, std::vector<Item>& out) const;
    void tapAt(engine::Vec2 world) const;
    [[nodiscard]] bool boardOpen() const;

    TableScene* table_;
    mutable std::vector<Item> current_;  // the items when last looked at
    Item focus_;
    bool hasFocus_ = false;
    Item pick_;
    bool picked_ = false;
    engine::Node* focusFrame_ = nullptr;
    engine::Node* pickFrame_ = nullptr;
};
