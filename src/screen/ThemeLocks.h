#pragma once

#include "bridge/BoardKind.h"

// Which built-in themes are locked and which carry a "new" mark, all kept in the settings
// store. The first run locks card backs 6-10 (freed by rating) and backdrops 7-9 (freed by
// inviting friends); downloaded themes are never locked.
class ThemeLocks {
public:
    // Created on first use; the first run of an installation sets the initial locks.
    static ThemeLocks* share();

    // Sets the initial locks once per installation (marker "stShowBackStyleBoardNum").
    void initFirstRunLocks();
    void lockOriginBackStyle();
    void lockOriginBg();

    // Zero-based: index 0 is theme id 1.
    void lockBackStyle(int index);
    void unLockBackStyle(int index);
    void lockBg(int index);
    void unLockBg(int index);

    // One-based theme ids.
    [[nodiscard]] bool isBackStyleLock(int id) const;
    [[nodiscard]] bool isBgLock(int id) const;
    [[nodiscard]] bool isBackStyleIsNew(int id) const;
    [[nodiscard]] bool isBgIsNew(int id) const;
    void setBackStyleIsNew(int id, bool isNew);
    void setBgIsNew(int id, bool isNew);

    // Only the first rating unlocks: the card backs, then the success board `board`
    // (RATE_SUCCESS also posts "msgRateSuccess"; OTHER_RATE_SUCCESS marks the player as having
    // rated).
    void unLockAllByRate(BoardKind board);
    // Only the first invitation unlocks: the backdrops, INVITE_SUCCESS and "msgInviteSuccess".
    void unLockAllByInvite();

private:
    ThemeLocks() = default;
};
