#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Widget.h"
#include "screen/OptionBaseBoard.h"

// The player's lifetime results over the whole window: games played and won, the winning
// streak, the share of games won, the best moves, time and score of a won game and the sum of
// all winning scores, with a button that resets them after a confirmation (ResetDataBoard).
// It listens for "msgResetStaData" while it exists.
class StatisticsBoard : public OptionBaseBoard {
public:
    static constexpr const char* kLayoutName = "Statistic";
    // The title fits the plate behind it, less this margin, within these scales.
    static constexpr float kTitleMargin = 80;
    static constexpr float kTitleMinScale = 0.5f;
    static constexpr float kTitleMaxScale = 0.65f;
    // The close button sits this far inside the backdrop's top-right corner.
    static constexpr float kCloseInset = 50;

    static engine::RefPtr<StatisticsBoard> create(bool withEffect);
    ~StatisticsBoard() override;

    using OptionBaseBoard::init;
    // With the effect the layout drops in from one window height above.
    virtual bool init(bool withEffect);

    // Every text and every value (again after a language change or a reset).
    void updateLanguage();
    void updateContentKey();
    void updateContentValue();
    // Clears the seven counters and shows the zeros at once.
    void resetData();

    // The framework's scale, then the backdrop stretched over the whole window and the close
    // button in its top-right corner.
    void fixScreen() override;
    void closeEffect() override;

private:
    void handleButtons();
    void onButton(engine::TouchEventType type, void (StatisticsBoard::*action)());
    void showResetBoard();
};
