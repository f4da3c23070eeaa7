/*
 * Fills in the ThemeBoard flow for backdrops: which one is in use, which signs to show and what a
 * tap does. The signs in the layout are only a display of what ThemeLocks holds; building the
 * board hides them all, and refreshMarks then shows the ones that apply. An invitation message
 * updates the signs while the board exists.
 */
#include "options/themes/BackDropBoard.h"

#include "bridge/MessageNames.h"
#include "engine/platform/MessageBus.h"
#include "screen/ThemeLocks.h"
#include "screen/Themes.h"

namespace {

constexpr ThemeBoard::Setup kSetup{BACK_DROP,      "Backdrop", BackDropBoard::kItemCount, "backdrop", 0.5f,
                                   "SelectGameBG", "GameBg%d"};

}  // namespace

engine::RefPtr<BackDropBoard> BackDropBoard::create(bool withEffect) {
    auto board = engine::makeRef<BackDropBoard>();
    if (!board->init(withEffect)) return nullptr;
    return board;
}

BackDropBoard::BackDropBoard() : ThemeBoard(kSetup) {
    // The callback captures this, so the destructor has to remove the observer before the board is
    // gone.
    engine::MessageBus::share()->addObserver(this, Msg::kInviteSuccess,
                                             [this](intptr_t object) { msgInviteSuccessCallBack(object); });
}

BackDropBoard::~BackDropBoard() { engine::MessageBus::share()->removeObserver(this, Msg::kInviteSuccess); }

void BackDropBoard::initRootCSBNode() {
    // The layout has to be loaded first, because the signs are looked up in it by name.
    ThemeBoard::initRootCSBNode();
    hideAllLock();
    hideAllNewSign();
}

void BackDropBoard::refreshMarks() {
    ThemeLocks* locks = ThemeLocks::share();
    // Theme ids start at 1 and sign indexes at 0: id 3 is passed as index 2, which setMarkVisible
    // gets back as 3.
    for (int id = 1; id <= kItemCount; ++id) {
        if (locks->isBgIsNew(id)) showNewSignAt(id - 1);
        if (locks->isBgLock(id)) showLockSignAt(id - 1);
    }
}

void BackDropBoard::select(int index) {
    const int id = index + 1;
    if (ThemeLocks::share()->isBgLock(id)) {
        engine::MessageBus::share()->post(Msg::kShowOptionBoard, INVITE_FRIEND_SIMPLE);
        return;
    }
    // The choice is stored before the message goes out, so the table can read the new id when it
    // redraws.
    Themes::share()->selectGameBg(id);
    resetInUseSignPos(id);
    engine::MessageBus::share()->post(Msg::kUpdateGameLayer);
}

void BackDropBoard::showNewSignAt(int index) { setMarkVisible(kNewPrefix, index + 1, true); }

void BackDropBoard::showLockSignAt(int index) { setMarkVisible(kLockPrefix, index + 1, true); }

void BackDropBoard::hideAllNewSign() {
    for (int id = 1; id <= kItemCount; ++id) setMarkVisible(kNewPrefix, id, false);
}

void BackDropBoard::hideAllLock() {
    for (int id = 1; id <= kItemCount; ++id) setMarkVisible(kLockPrefix, id, false);
}

void BackDropBoard::setAllBgNotNew() {
    for (int id = 1; id <= kItemCount; ++id) ThemeLocks::share()->setBgIsNew(id, false);
}

void BackDropBoard::msgInviteSuccessCallBack(intptr_t /*object*/) {
    showNewSigns();
    // Every lock sign goes without asking ThemeLocks about each backdrop, unlike the "new" signs.
    hideAllLock();
}

void BackDropBoard::showNewSigns() {
    for (int id = 1; id <= kItemCount; ++id) {
        if (ThemeLocks::share()->isBgIsNew(id)) showNewSignAt(id - 1);
    }
}

int BackDropBoard::currentThemeId() const { return Themes::share()->getGameBgID(); }

bool BackDropBoard::isThemeNew(int id) const { return ThemeLocks::share()->isBgIsNew(id); }

void BackDropBoard::clearNewMarks() {
    // Hiding the signs alone would not last: the stored marks would bring them back when the board
    // is next built.
    hideAllNewSign();
    setAllBgNotNew();
}
