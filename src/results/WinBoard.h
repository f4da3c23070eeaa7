#pragma once

#include <optional>
#include <string>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/ui/Widget.h"
#include "game/WinRecorder.h"
#include "screen/BaseBoard.h"

// The board of a won game: its moves, time and score, the best score of the day and the all-time
// best, an invitation button and a button to go on (a winnable deal after an ordinary game, back
// to the daily challenge after a challenge game). Closing it after the first solution of a
// challenge date celebrates it (the solution itself is stored with the win). Half a second
// after it opens it may ask for a rating, as the online configuration says.
class WinBoard : public BaseBoard {
public:
    static constexpr const char* kLayoutName = "Win";
    static constexpr const char* kBackgroundFile = "Pic/UI-Box-TipBox-Bg.png";
    static constexpr engine::Size kBackgroundSize{640, 580};
    static constexpr float kTitleMargin = 80;
    static constexpr float kTitleMinScale = 0.5f;
    static constexpr float kTitleMaxScale = 0.65f;
    static constexpr float kDealCodeWidth = 560;  // the deal code line fits inside the box
    // After the drop-in the board rests this long before anything else moves.
    static constexpr float kAppearPause = 0.3f;
    static constexpr float kRatePromptDelay = 0.5f;
    static constexpr const char* kRatePromptKey = "WinBoardRatePrompt";

    // The results of the game just won, kept until the next win. The five numbers alone say
    // that no challenge date was solved first by this win.
    static void setData(int moves, int time, int score, int todayBest, int record);
    static void setData(const WinBoardData& data);
    static inline int m_moves = 0;
    static inline int m_time = 0;
    static inline int m_score = 0;
    static inline int m_todayBest = 0;
    static inline int m_record = 0;
    // The win solved its challenge date for the first time; cleared once celebrated.
    static inline bool m_firstChallengeSolution = false;

    static engine::RefPtr<WinBoard> create(bool withEffect);
    using BaseBoard::init;
    // With the effect (the win itself) the layout drops in, the kind of game won is reported and
    // the rating prompt is tried; the rebuild after a turn only shows the board again.
    virtual bool init(bool withEffect);
    void initBg() override;

    void updateLanguage();
    void updateContentKey();
    void updateContentValue();
    void updateDealCode();

    // Opens the rating board the online configuration asks for on this win, if any.
    void tryToShowRateBoard();
    // The rating board a player who has not rated yet is asked with: the kind named by
    // `ratePopType` ("1" RATE, "2" OTHER_RATE) when `ratePop` is a positive number equal to the
    // total of wins, this one included; none otherwise.
    static std::optional<BoardKind> ratePromptBoard(int wins, const std::string& ratePop,
                                                    const std::string& ratePopType);

    void closeEffect() override;
    // Removes the board; after the first solution of a challenge date, sets the just-solved mark
    // and opens the daily challenge board to celebrate.
    void removeSelfCallFunc() override;

private:
    static bool isChallengeGame();
    static void celebrateChallengeSolution();
    void handleButtons();
    void onButton(engine::TouchEventType type, void (WinBoard::*action)());
    void goOn();
    void newGame();
    void invite();
    // Puts the deal code on the clipboard; the button then says "COPIED".
    void copyCode();
    void placeCopyCaption(const char* key);
    void dropIn();
};
