#include "options/themes/BackStyleOptionBoard.h"

#include "bridge/MessageNames.h"
#include "engine/platform/MessageBus.h"
#include "screen/ThemeLocks.h"
#include "screen/Themes.h"

namespace {

constexpr ThemeBoard::Setup kSetup{
    BACK_STYLE,       "CardBackStyle", BackStyleOptionBoard::kItemCount, "card back style", 0.4f,
    "SelectCardBack", "CardBack%d"};

}  // namespace

engine::RefPtr<BackStyleOptionBoard> BackStyleOptionBoard::create(bool withEffect) {
    auto board = engine::makeRef<BackStyleOptionBoard>();
    if (!board->init(withEffect)) return nullptr;
    return board;
}

BackStyleOptionBoard::BackStyleOptionBoard() : ThemeBoard(kSetup) {
    // The callback captures this, so the observer must not outlive the board; the destructor
    // removes it.
    engine::MessageBus::share()->addObserver(this, Msg::kRateSuccess,
                                             [this](intptr_t object) { msgRateSuccessCallBack(object); });
}

BackStyleOptionBoard::~BackStyleOptionBoard() {
    engine::MessageBus::share()->removeObserver(this, Msg::kRateSuccess);
}

void BackStyleOptionBoard::initRootCSBNode() {
    ThemeBoard::initRootCSBNode();
    hideAllLock();
    hideAllNewSign();
}

void BackStyleOptionBoard::handleButton() {
    ThemeBoard::handleButton();
    // The blank card under a locked card back answers as the card back would: with the rating board.
    registerItemButtons(kLockedPrefix, kItemCount);
}

void BackStyleOptionBoard::select(int index) {
    const int id = index + 1;
    if (ThemeLocks::share()->isBackStyleLock(id)) {
        engine::MessageBus::share()->post(Msg::kShowOptionBoard, RATE);
        return;
    }
    // Stored before the message is posted, so the table finds the new card back when it redraws.
    Themes::share()->selectCardBack(id);
    resetInUseSignPos(id);
    engine::MessageBus::share()->post(Msg::kUpdateGameLayer);
}

void BackStyleOptionBoard::showNewSignAt(int index) { setMarkVisible(kNewPrefix, index + 1, true); }

// Acts on "ButtonItem%d": index 3 shows "ButtonItem4". The blank "ButtonLocked4" is left as it is.
void BackStyleOptionBoard::showLockCardAt(int index) { setMarkVisible(kItemPrefix, index + 1, true); }

void BackStyleOptionBoard::hideLockCardAt(int index) { setMarkVisible(kItemPrefix, index + 1, false); }

void BackStyleOptionBoard::hideAllNewSign() {
    for (int id = 1; id <= kItemCount; ++id) setMarkVisible(kNewPrefix, id, false);
}

void BackStyleOptionBoard::hideAllLock() {
    for (int id = 1; id <= kItemCount; ++id) setMarkVisible(kLockPrefix, id, false);
}

void BackStyleOptionBoard::refreshLockAndNew() {
    ThemeLocks* locks = ThemeLocks::share();
    for (int id = 1; id <= kItemCount; ++id) {
        if (locks->isBackStyleIsNew(id)) {
            showLockCardAt(id - 1);
            showNewSignAt(id - 1);
        }
        // Tested after the "new" mark, so the lock decides whether the button shows. A card back
        // that is neither new nor locked keeps the visibility the layout gave it.
        if (locks->isBackStyleLock(id)) hideLockCardAt(id - 1);
    }
}

void BackStyleOptionBoard::setAllBgNotNew() {
    for (int id = 1; id <= kItemCount; ++id) ThemeLocks::share()->setBackStyleIsNew(id, false);
}

// The "new" marks must already be set in ThemeLocks when the message arrives: a card back without
// one is skipped, and its button stays as it was.
void BackStyleOptionBoard::msgRateSuccessCallBack(intptr_t /*object*/) {
    ThemeLocks* locks = ThemeLocks::share();
    for (int id = 1; id <= kItemCount; ++id) {
        if (!locks->isBackStyleIsNew(id)) continue;
        showNewSignAt(id - 1);
        showLockCardAt(id - 1);
    }
    hideAllLock();
}

int BackStyleOptionBoard::currentThemeId() const { return Themes::share()->getCardBackID(); }

bool BackStyleOptionBoard::isThemeNew(int id) const { return ThemeLocks::share()->isBackStyleIsNew(id); }

void BackStyleOptionBoard::clearNewMarks() {
    // Both the signs and the stored marks are cleared; a mark left in ThemeLocks would show again
    // on the next board.
    hideAllNewSign();
    setAllBgNotNew();
}
