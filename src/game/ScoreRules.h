#pragma once

#include "game/Pyramid.h"

// The move a scoring call looks at: the area and row the moved card came from, and the area
// and row of its partner (the same as the source for a card that leaves alone). Rows matter
// for the pyramid only.
struct CardMove {
    int resArea = 0;
    int resQueIndex = 0;
    int destArea = 0;
    int destQueIndex = 0;
};

// Score and moves of the running game, and the rule that scores a move. It stores nothing: the
// game saves its numbers with each action, in the action's transaction.
class ScoreRules {
public:
    static constexpr int kPointsPerCall = 5;

    // A resumed game: score and moves as it left them.
    void restore(int score, int moves) {
        score_ = score;
        moves_ = moves;
    }
    // A new game: both numbers 0.
    void reset() { restore(0, 0); }

    // Scores a completed move and returns the points added (0 or 5). A pair is scored twice,
    // once for each card, so it earns 10 or 0. Call it when the moved card
    // has left its pile and its partner is still in place.
    int changeScoreWhenMoveSuccess(const CardMove& move, const Pyramid& place);
    // One more move: a turn, a recycle, a removed pair or King, an undo step.
    void countMove();

    [[nodiscard]] int score() const { return score_; }
    [[nodiscard]] int moves() const { return moves_; }

    // The points of one scoring call, without changing anything.
    [[nodiscard]] static int pointsOf(const CardMove& move, const Pyramid& place);
    // Whether a pyramid move between rows row1 and row2 earns points, judged by the last card
    // of each row: not when both are empty, always when just one is, and otherwise not when
    // the two last cards have equal rank and alike colour.
    [[nodiscard]] static bool isMoveEffectly(const Pyramid& place, int row1, int row2);

private:
    int score_ = 0;
    int moves_ = 0;
};
