#pragma once

#include "engine/core/Node.h"

namespace engine {

// A full-window node that screens are built on (the game table, the start screen). Made at the
// window's size, anchored at its bottom-left corner.
class Layer : public Node {
public:
    static RefPtr<Layer> create();
    bool init() override;
};

}  // namespace engine
