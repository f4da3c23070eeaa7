#pragma once

#include <string>

#include "engine/ui/Widget.h"
#include "screen/BaseBoard.h"

// What the backdrop, card back, card front and new-theme boards share. Each draws itself from
// its own layout file in the current orientation, which brings its own title ("TextTitle" on
// "ImgTitleBg") and close button ("ButtonClose") in place of the base title bar. The item boards
// show one button per theme, "ButtonItem1" … "ButtonItemN" (item n is theme id n): tapping one
// chooses that theme at once and moves the in-use sign ("ImgInUse") onto it; a locked theme opens
// the board that unlocks it instead. Every change is stored by Themes; the board stores
// nothing of its own and asks the table to redraw with "msgUpdateGameLayer".
class ThemeBoard : public BaseBoard {
public:
    static constexpr const char* kItemPrefix = "ButtonItem";
    static constexpr const char* kInUseSign = "ImgInUse";
    static constexpr const char* kCloseButton = "ButtonClose";
    static constexpr const char* kTitleText = "TextTitle";
    static constexpr const char* kTitleBg = "ImgTitleBg";
    // The title stays this much narrower than its plate and never grows past this scale.
    static constexpr float kTitleMargin = 80;
    static constexpr float kTitleMaxScale = 0.65f;

    // What tells one board from another.
    struct Setup {
        BoardKind type;
        const char* layout;       // "Backdrop" loads uiforms/port/Backdrop_port.csb …
        int itemCount;            // 0 for a board without items
        const char* titleKey;     // language key of the title
        float titleMinScale;      // the title never shrinks below this scale
        const char* event;        // analytics event of an item tap, null for none
        const char* valueFormat;  // its value, formatted with the item number
    };

    using BaseBoard::init;
    // Builds the board over the base (touch blocker, dark layer, background), then its layout,
    // buttons, texts and marks, and chooses the current theme again so that the in-use sign
    // sits on it. With the effect the layout drops in from one window height above. False only
    // when the base cannot be built; a missing layout file leaves a board that can still close.
    bool init(bool withEffect);

    // Loads the layout file of the current orientation.
    virtual void initRootCSBNode();
    // "ButtonClose" closes; every "ButtonItem%d" chooses its theme.
    virtual void handleButton();
    // The title in capitals, fitted to its plate.
    virtual void updateLanguage();
    // Chooses the theme of the zero-based item `index` (theme id index + 1). Nothing here; each
    // item board knows its kind of theme.
    virtual void select(int index);

    // A tap on an item: on touch ended, chooses the theme named by the sender's number, reports
    // it and clears the "new" marks when the theme carried one.
    void selectBgCallBack(engine::Ref* sender, engine::TouchEventType type);
    // "ButtonClose": closes on touch ended.
    void btnCloseCallBack(engine::Ref* sender, engine::TouchEventType type);
    // Off the stack, one window height down, then gone; the slide-out sound at once.
    void closeEffect() override;
    // Moves the in-use sign onto the button of theme `id` and shows it; nothing when either is
    // missing (a downloaded theme has no button here).
    void resetInUseSignPos(int id);

    // Every decimal digit of the text, in order, read as one number: "ButtonItem10" gives 10.
    // An empty text gives 1, a text without digits 0; a number too long for an int gives 0.
    [[nodiscard]] static int getNumFromString(const std::string& text);
    // "ButtonItem" followed by the number.
    [[nodiscard]] static std::string itemName(int id);

protected:
    explicit ThemeBoard(const Setup& setup);

    // The signs of the items once the layout is built ("new", locks). Nothing here.
    virtual void refreshMarks() {}
    // The id of the theme in use, or 0 for a board that has no items.
    [[nodiscard]] virtual int currentThemeId() const { return 0; }
    // After an item was chosen and reported: whether the theme carried a "new" mark, and then
    // clearing every mark of the board. Boards without marks do nothing.
    [[nodiscard]] virtual bool isThemeNew(int /*id*/) const { return false; }
    virtual void clearNewMarks() {}
    // Hides the parts of the base board that the layout draws itself.
    virtual void hideBaseParts();

    // The node of that name in the layout tree, or null.
    [[nodiscard]] engine::Node* child(const std::string& name) const;
    // Shows or hides the node named `prefix` followed by `id`.
    void setMarkVisible(const char* prefix, int id, bool visible);
    // Wires the buttons named `prefix` 1 … count to selectBgCallBack.
    void registerItemButtons(const char* prefix, int count);
    // Puts a language text into a placeholder of the layout, left-aligned with the placeholder's
    // own colour and scale; a maximum width > 0 wraps it there.
    void setPlainText(const char* placeholder, const char* key, float maxWidth = -1);

    [[nodiscard]] int itemCount() const { return setup_.itemCount; }

private:
    Setup setup_;
};
