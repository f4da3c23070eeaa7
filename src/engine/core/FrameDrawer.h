#pragma once

namespace engine {

class Scene;

// What the director calls to draw a frame. The renderer (engine/render) implements it, so the
// core runs headless when none is installed.
class FrameDrawer {
public:
    virtual ~FrameDrawer() = default;
    // Draws the running scene. Node::getTreeRevision() tells whether anything changed since the
    // last frame drawn.
    virtual void draw(Scene& scene) = 0;
};

}  // namespace engine
