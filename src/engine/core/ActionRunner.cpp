#include "engine/core/ActionRunner.h"

#include "engine/core/Node.h"

namespace engine {

void ActionRunner::attach(Node* node) {
    if (!node || node->actionSlot_ >= 0) return;
    node->actionSlot_ = static_cast<int>(targets_.size());
    targets_.push_back(node);
}

void ActionRunner::detach(Node* node) {
    if (!node || node->actionSlot_ < 0) return;
    const auto slot = static_cast<size_t>(node->actionSlot_);
    if (slot < targets_.size() && targets_[slot] == node) targets_[slot] = nullptr;
    node->actionSlot_ = -1;  // the slot is compacted away after the next frame
}

void ActionRunner::update(float dt) {
    updating_ = true;
    // Nodes that get their first action during this frame start stepping on the next one.
    const size_t n = targets_.size();
    for (size_t i = 0; i < n; ++i) {
        Node* node = targets_[i];
        if (!node || !node->isRunning()) continue;
        // An action or call-back may remove the node from the tree; keep it alive meanwhile.
        RefPtr<Node> keep(node);
        node->stepActions(dt);
    }
    updating_ = false;
    compact();
}

void ActionRunner::compact() {
    size_t out = 0;
    for (Node* node : targets_) {
        if (!node) continue;
        if (node->actions_.empty()) {
            node->actionSlot_ = -1;
            continue;
        }
        node->actionSlot_ = static_cast<int>(out);
        targets_[out++] = node;
    }
    targets_.resize(out);
}

size_t ActionRunner::getTargetCount() const {
    size_t count = 0;
    for (Node* node : targets_) count += node ? 1 : 0;
    return count;
}

bool ActionRunner::hasRunningActions() const {
    for (const Node* node : targets_) {
        if (node && node->isRunning() && !node->actions_.empty()) return true;
    }
    return false;
}

void ActionRunner::clear() {
    for (Node* node : targets_) {
        if (node) node->actionSlot_ = -1;
    }
    targets_.clear();
}

}  // namespace engine
