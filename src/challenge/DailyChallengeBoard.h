#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/CheckBox.h"
#include "screen/BaseBoard.h"

class Calendar;

// The board on which the player picks and starts a daily challenge: the month calendar, whether
// the selected day is solved, the month's progress towards the three trophies, a play button
// (replay for a solved day), help, close, and the switch for challenge invitations. Right after
// a first solution it opens on the solved date's month and celebrates.
class DailyChallengeBoard : public BaseBoard {
public:
    static constexpr const char* kLayoutName = "DailyChallenge";
    static constexpr const char* kSolvedCrown = "Pic/UI-Icon-Crown-lv2-x128.png";
    static constexpr const char* kUnsolvedCrown = "Pic/UI-Icon-GetTodayCrown-UnGet.png";
    static constexpr const char* kPlayPicture = "Pic/UI-Button-Green.png";
    static constexpr const char* kPlayPressedPicture = "Pic/UI-Button-Green-Press.png";
    static constexpr const char* kReplayPicture = "Pic/UI-Button-Orange.png";
    static constexpr const char* kReplayPressedPicture = "Pic/UI-Button-Orange-Press.png";
    static constexpr engine::Color3B kUnsolvedColor{255, 113, 50};
    // The game starts this long after the play button, while the board slides away.
    static constexpr float kStartDelay = 0.16f;
    // The celebration after a first solution: shown this long, then faded out in kWinFadeTime.
    static constexpr float kWinShowTime = 3.0f;
    static constexpr float kWinFadeTime = 0.5f;
    static constexpr int kWinEffectZ = 1000;
    // The level marker sits this far below the trophy it marks.
    static constexpr float kLevelMarkDrop = 15;
    // The title fits the title background less this, at a scale within these bounds.
    static constexpr float kTitleMargin = 80;
    static constexpr float kTitleMinScale = 0.5f;
    static constexpr float kTitleMaxScale = 0.65f;
    // The layout drops in from one window height above, then rests a moment.
    static constexpr float kAppearTime = 0.3f;
    static constexpr float kAppearPause = 0.3f;

    // The board for that month (the solved date's month right after a first solution); null
    // when the node cannot be set up.
    static engine::RefPtr<DailyChallengeBoard> create(int year, int month, int day, bool withEffect);
    ~DailyChallengeBoard() override;

    using BaseBoard::init;
    virtual bool init(int year, int month, int day, bool withEffect);

    // Shows the state of the calendar's selected day and the month's progress.
    void refresh();
    // Stretches the backdrop over the window, puts the close button in its corner and lifts the
    // layout so that a taller window's extra room lies below it.
    void fixScreen() override;
    // Off the stack, one window height down, removed.
    void closeEffect() override;
    // Asks the table to deal the stored challenge date.
    void startDailyChallengeGame();

    [[nodiscard]] Calendar* getCalendar() const { return calendar_; }

private:
    void placeCalendar(int year, int month, int day);
    void wireButtons();
    void writeTexts();
    void playSuccessEffect();
    void updateLevelMarker(int solved, int days);
    void checkBoxCallBack(engine::Ref* sender, engine::CheckBoxEventType type);
    void play();
    void appear();

    Calendar* calendar_ = nullptr;
    // How far the layout sits above the board's middle (fixScreen).
    float layoutLift_ = 0;
};
