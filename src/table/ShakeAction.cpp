#include "table/ShakeAction.h"

#include <array>

#include "engine/core/Actions.h"
#include "engine/core/Node.h"

namespace {

// Out, across and back: the offsets add up to zero.
constexpr std::array<float, ShakeAction::kSteps> kOffsets = {10, -20, 20, -20, 20, -20, 20, -20, 20, -10};

}  // namespace

engine::RefPtr<ShakeAction> ShakeAction::create(float duration) {
    return engine::RefPtr<ShakeAction>(new ShakeAction(duration));
}

void ShakeAction::update(float /*progress*/) {
    if (count_++ == 0) shock();
}

void ShakeAction::shock() {
    if (target_ == nullptr) return;
    const float stepDuration = getDuration() / kSteps;
    engine::FiniteActions moves;
    for (float dx : kOffsets) moves.push_back(engine::MoveBy::create(stepDuration, {dx, 0}));
    // The moves carry the shake's own tag, so that stopping the shake by its tag stops them too.
    auto swing = engine::Sequence::create(std::move(moves));
    swing->setTag(getTag());
    target_->runAction(swing);
}
