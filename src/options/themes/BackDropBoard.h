#pragma once

#include "engine/core/Ref.h"
#include "options/themes/ThemeBoard.h"

// The backdrop board: the nine built-in backdrops. A locked backdrop shows its lock sign
// ("LockNode%d") and a tap on it opens the invitation board that unlocks it; a backdrop that was
// just unlocked shows its "new" sign ("ImgNew%d") until the player taps any backdrop that carries
// one. An invitation that succeeds while the board is open takes the locks off at once.
class BackDropBoard : public ThemeBoard {
public:
    static constexpr int kItemCount = 9;
    static constexpr const char* kLockPrefix = "LockNode";
    static constexpr const char* kNewPrefix = "ImgNew";

    // Null when the board cannot be built.
    static engine::RefPtr<BackDropBoard> create(bool withEffect);

    BackDropBoard();
    ~BackDropBoard() override;

    // Every lock sign and every "new" sign starts hidden.
    void initRootCSBNode() override;
    // A locked backdrop opens the invitation board and changes nothing; any other becomes the
    // table's backdrop.
    void select(int index) override;

    // Zero-based item index.
    void showNewSignAt(int index);
    void showLockSignAt(int index);
    void hideAllNewSign();
    void hideAllLock();
    // Clears the "new" marks of the built-in backdrops.
    void setAllBgNotNew();

    // "msgInviteSuccess": the unlocked backdrops show their "new" signs and no lock is left.
    void msgInviteSuccessCallBack(intptr_t object);

protected:
    void refreshMarks() override;
    [[nodiscard]] int currentThemeId() const override;
    [[nodiscard]] bool isThemeNew(int id) const override;
    void clearNewMarks() override;

private:
    void showNewSigns();
};
