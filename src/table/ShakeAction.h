#pragma once

#include "engine/core/Action.h"

// The shake of a refused move: an interval action whose first step starts, on its node, ten
// horizontal moves of a tenth of its duration each (+10, -20, +20, ... -10: the node ends where
// it started). The action itself then simply runs out.
class ShakeAction : public engine::ActionInterval {
public:
    static constexpr int kSteps = 10;

    static engine::RefPtr<ShakeAction> create(float duration);

    void update(float progress) override;
    // Starts the ten moves on the target.
    void shock();

    // Steps seen so far.
    [[nodiscard]] int getCount() const { return count_; }

private:
    explicit ShakeAction(float duration) : ActionInterval(duration) {}

    int count_ = 0;
};
