#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Widget.h"
#include "game/GameRules.h"
#include "screen/BaseBoard.h"

// The player's lifetime results over the whole window: games played and won, the winning
// streak, the share of games won, the best moves, time and score of a won game and the sum of
// all winning scores, with a button that resets them after a confirmation (ResetDataBoard).
// It listens for "msgResetStaData" while it exists. The results are those of one set of rules
// (StatisticsKeys): the board opens on the set of the game in force, names it under the title,
// and its two arrows beside the name go through the other sets.
class StatisticsBoard : public BaseBoard {
public:
    static constexpr const char* kLayoutName = "Statistic";
    // The title fits the plate behind it, less this margin, within these scales.
    static constexpr float kTitleMargin = 80;
    static constexpr float kTitleMinScale = 0.5f;
    static constexpr float kTitleMaxScale = 0.65f;
    // The close button sits this far inside the backdrop's top-right corner.
    static constexpr float kCloseInset = 50;
    static constexpr const char* kPreviousSetName = "ButtonSetPrevious";
    static constexpr const char* kNextSetName = "ButtonSetNext";

    static engine::RefPtr<StatisticsBoard> create(bool withEffect);
    ~StatisticsBoard() override;

    using BaseBoard::init;
    // With the effect the layout drops in from one window height above.
    virtual bool init(bool withEffect);

    // Every text and every value (again after a language change or a reset).
    void updateLanguage();
    void updateContentKey();
    void updateContentValue();
    // Clears the seven counters of the set shown and shows the zeros at once.
    void resetData();
    // Shows the statistics of the set `step` places further on (negative: back), round.
    void showOtherSet(int step);
    // The rules of the set shown.
    [[nodiscard]] GameRules getShownSet() const;

    // The framework's scale, then the backdrop stretched over the whole window and the close
    // button in its top-right corner.
    void fixScreen() override;
    void closeEffect() override;

private:
    void handleButtons();
    void onButton(engine::TouchEventType type, void (StatisticsBoard::*action)());
    void showResetBoard();
    void addSetArrows();

    int set_ = 0;  // the set shown, its place in StatisticsKeys::sets()
};
