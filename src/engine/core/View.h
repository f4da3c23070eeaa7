#pragma once

#include <string>

#include "engine/core/Geometry.h"

namespace engine {

// How a design resolution is fitted to a frame of another shape.
enum class ResolutionPolicy {
    FixedWidth,   // the design width fills the frame; the visible height follows the frame's shape
    FixedHeight,  // the design height fills the frame; the visible width follows
    ShowAll,      // the whole design is visible, letter-boxed
    NoBorder,     // the design fills the frame, cropped on one axis
    ExactFit,     // the design is stretched to the frame
};

// The window's metrics: the frame (pixels of the real window or offscreen surface) and the design
// resolution that game coordinates are written in. With the fixed-width policy a 720 × 1280
// design on a 1080 × 2400 frame gives a visible window of 720 × 1600 design units.
class View {
public:
    explicit View(std::string name, Size frameSize = {720, 1280});

    [[nodiscard]] const std::string& getName() const { return name_; }

    // Pixels. Keeps the design resolution request and fits it again.
    void setFrameSize(Size frameSize);
    [[nodiscard]] Size getFrameSize() const { return frameSize_; }

    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    // The design size after the policy (for fixed width: the design width by the visible height).
    [[nodiscard]] Size getDesignResolutionSize() const { return designSize_; }
    [[nodiscard]] ResolutionPolicy getResolutionPolicy() const { return policy_; }

    // The part of the design that shows in the frame, and where it starts.
    [[nodiscard]] Size getVisibleSize() const;
    [[nodiscard]] Vec2 getVisibleOrigin() const;
    // Pixels per design unit.
    [[nodiscard]] float getScaleX() const { return scaleX_; }
    [[nodiscard]] float getScaleY() const { return scaleY_; }
    // Where the design rectangle lands in the frame, in pixels from the bottom-left corner.
    [[nodiscard]] Rect getViewport() const { return viewport_; }

    // A frame pixel (origin top-left, y down, as windows report them) to design units
    // (origin bottom-left, y up), and back.
    [[nodiscard]] Vec2 convertFrameToDesign(Vec2 pixel) const;
    [[nodiscard]] Vec2 convertDesignToFrame(Vec2 point) const;

private:
    void fit();

    std::string name_;
    Size frameSize_;
    Size requestedDesign_;
    Size designSize_;
    ResolutionPolicy policy_ = ResolutionPolicy::FixedWidth;
    float scaleX_ = 1;
    float scaleY_ = 1;
    Rect viewport_;
};

}  // namespace engine
