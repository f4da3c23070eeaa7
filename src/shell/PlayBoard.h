#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/Node.h"

// The small menu the play button opens over the table: new game, winning deal, replay and
// statistics. Its items pop in one after another; a tap anywhere outside them closes it, and so
// does every item before it posts its message. Replay is greyed out (and does nothing) while the
// table is empty or no game has ever been played.
class PlayBoard : public engine::Node {
public:
    // On the table while open.
    static constexpr int kTag = 1000;
    static constexpr int kZ = 100;
    static constexpr int kItemCount = 4;
    static constexpr int kMenuTagBase = 100;     // + the item
    static constexpr int kCaptionTagBase = 200;  // + the item
    static constexpr engine::Size kBackgroundSize{530, 550};
    static constexpr engine::Size kItemSize{450, 90};
    static constexpr float kFirstItemY = 180;
    static constexpr float kItemStep = 110;
    // Captions are drawn at most at this scale, smaller when they must to fit their item.
    static constexpr float kCaptionScale = 0.7f;
    // Item k pops in this long after the board was made.
    [[nodiscard]] static constexpr float itemDelay(int k) { return 0.2f + 0.1f * static_cast<float>(k); }

    // Null when the board cannot be made. Replay works when it is wanted (the table has cards) and
    // a game has been played. Without the effect the items show at once.
    static engine::RefPtr<PlayBoard> create(bool replayWanted, bool withEffect);
    ~PlayBoard() override;
    using engine::Node::init;
    bool init(bool replayWanted, bool withEffect);

    // The background's size times its scale.
    [[nodiscard]] engine::Size getBgSize() const;
    [[nodiscard]] bool isReplayAllowed() const { return replayAllowed_; }
    [[nodiscard]] bool isClosing() const { return closing_; }
    // The scale item k's caption ends at: fitted to the item, at most kCaptionScale.
    [[nodiscard]] float getCaptionScale(int k) const { return captionScales_[k]; }

    // Animated: grows from nothing with a spring and rises by 0.4 of its height, and the host's own
    // more-games icon is hidden. Not animated: it only rises, at once.
    void appearEffect(bool animated);
    // Shrinks away while dropping half its height in 0.2 s, then leaves the table.
    void disappearEffect();
    void closeCallBack(engine::Ref* sender);

    void menuNewGameCallBack(engine::Ref* sender);
    void menuWinDealCallBack(engine::Ref* sender);
    void menuReplayCallBack(engine::Ref* sender);
    void menuStatisticsCallBack(engine::Ref* sender);

    // The table's side. A board placed for the table (which adds it at kZ with kTag) above the
    // bottom menu whose y is `menuY`; `tableHasCards` decides whether replay is wanted. With the
    // effect it pops in and the opening is reported and heard; without (after an orientation
    // change) it stands at once, with no sound and no report. Null when it cannot be made.
    static engine::RefPtr<PlayBoard> createOnTable(bool tableHasCards, float menuY, bool withEffect);
    // Closes the board open on `table` with its animation; false when none is.
    static bool closeOnTable(engine::Node* table);

private:
    bool addItems(bool withEffect);
    void addMenuAppearEffect();

    bool replayAllowed_ = false;
    bool closing_ = false;
    engine::Node* background_ = nullptr;
    float captionScales_[kItemCount] = {kCaptionScale, kCaptionScale, kCaptionScale, kCaptionScale};
};
