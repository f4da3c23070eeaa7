#pragma once

// Which built-in themes are locked and which carry a "new" mark, all kept in the settings
// store. The first run locks card backs 6-10 (freed by rating) and backdrops 7-9 (freed by
// inviting friends); downloaded themes are never locked.
class LockManager {
public:
    // Created on first use; the first run of an installation sets the initial locks.
    static LockManager* share();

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

    // Only the first rating unlocks: the card backs, then the success board of `boardType`
    // (12 also posts "msgRateSuccess"; any other marks the player as having rated, board 20).
    void unLockAllByRate(int boardType);
    // Only the first invitation unlocks: the backdrops, board 18 and "msgInviteSuccess".
    void unLockAllByInvite();

private:
    LockManager() = default;
};
