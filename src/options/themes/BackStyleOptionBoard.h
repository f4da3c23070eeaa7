#pragma once

#include "engine/core/Ref.h"
#include "options/themes/ThemeBoard.h"

// The card back board: the ten built-in card backs. A locked card back shows no button of its
// own; in its place the layout keeps a padlocked blank card ("ButtonLocked%d") whose tap opens
// the rating board that unlocks the card backs. A card back that was just unlocked shows its
// "new" sign ("ImgNew%d") until the player taps any card back that carries one. A rating that
// succeeds while the board is open brings the unlocked card backs in at once.
class BackStyleOptionBoard : public ThemeBoard {
public:
    static constexpr int kItemCount = 10;
    static constexpr const char* kLockPrefix = "LockNode";
    static constexpr const char* kNewPrefix = "ImgNew";
    static constexpr const char* kLockedPrefix = "ButtonLocked";

    // Null when the board cannot be built.
    static engine::RefPtr<BackStyleOptionBoard> create(bool withEffect);

    BackStyleOptionBoard();
    ~BackStyleOptionBoard() override;

    // Every lock sign and every "new" sign starts hidden.
    void initRootCSBNode() override;
    // The card backs, and the blank cards that stand for locked ones.
    void handleButton() override;
    // A locked card back opens the rating board and changes nothing; any other becomes the back
    // of every card.
    void select(int index) override;

    // Zero-based item index.
    void showNewSignAt(int index);
    // Shows / hides the button of the card back.
    void showLockCardAt(int index);
    void hideLockCardAt(int index);
    void hideAllNewSign();
    void hideAllLock();
    // New card backs show their button and "new" sign; locked ones hide their button.
    void refreshLockAndNew();
    // Clears the "new" marks of the built-in card backs.
    void setAllBgNotNew();

    // "msgRateSuccess": the unlocked card backs come in with their "new" signs; no lock is left.
    void msgRateSuccessCallBack(intptr_t object);

protected:
    void refreshMarks() override { refreshLockAndNew(); }
    [[nodiscard]] int currentThemeId() const override;
    [[nodiscard]] bool isThemeNew(int id) const override;
    void clearNewMarks() override;
};
