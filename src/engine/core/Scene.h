#pragma once

#include "engine/core/Node.h"

namespace engine {

// The root of a tree the director runs. Its space is the world: design units of the window,
// origin bottom-left. Made at the window's size.
class Scene : public Node {
public:
    static RefPtr<Scene> create();
    bool init() override;
};

}  // namespace engine
