#pragma once

// What the game table asks of its bottom menu. The shell's menu node implements it; the table
// holds the menu as a plain node and reaches these through a cast, so the table builds and
// plays without any menu at all.
class TableBottomMenu {
public:
    virtual ~TableBottomMenu() = default;

    // Tapping the felt away from the cards shows or hides the menu.
    virtual void switchShowAndHide() = 0;
    // The left-hand setting ("st_is_left_hand") as the table read it at start-up.
    virtual void setHandType(bool leftHand) = 0;
    // The pulsing play button on an empty table, and its end when a game is built.
    virtual void addPlayEffect() = 0;
    virtual void stopPlayEffect() = 0;
    // The captions again, in the language just chosen. A menu without captions keeps this empty.
    virtual void updateLanguage() {}
    // The height of the bar's upper edge on the window, which notices keep above (0 for a menu
    // without a bar).
    [[nodiscard]] virtual float barTop() const { return 0; }
};
