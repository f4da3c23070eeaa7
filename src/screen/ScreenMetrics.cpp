/*
 * Sizes the view for upright or sideways play and answers questions about the window in design
 * units. Each set-up function fetches the view, sets the frame with the wanted side across and
 * then lets a design helper pick the resolution policy from that frame. CLDWinSize() turns the
 * engine's window to the host's orientation, and the centre and position functions build on it.
 * The table card size is a separate shared value that is only stored and returned here.
 */
#include "screen/ScreenMetrics.h"

#include <algorithm>

#include "bridge/HostBridge.h"
#include "bridge/ScreenShape.h"
#include "engine/core/Director.h"
#include "engine/core/View.h"
#include "engine/platform/Log.h"

namespace {

engine::Size shortAcross(engine::Size s) {
    return {std::min(s.width, s.height), std::max(s.width, s.height)};
}
engine::Size longAcross(engine::Size s) { return {std::max(s.width, s.height), std::min(s.width, s.height)}; }

// Returns null when the director has no view; the set-up functions then leave without changing
// anything.
engine::View* view() {
    engine::View* v = engine::Director::share()->getView();
    if (!v) engine::Log::debug("[screen] no view to set the frame and design of");
    return v;
}

engine::Size g_tableCardSize;

engine::Size hostScreenSize() {
    HostBridge* host = HostBridge::current();
    return {static_cast<float>(host->getScreenWidth()), static_cast<float>(host->getScreenHeight())};
}

// The frame's long side over its short side.
float aspectOf(engine::Size frame) {
    const float shortSide = std::min(frame.width, frame.height);
    // A frame without a positive short side counts as square, which avoids a division by zero.
    // Such a frame gets fixed height in portrait and fixed width in landscape.
    return shortSide > 0 ? std::max(frame.width, frame.height) / shortSide : 1;
}

// Fixed width while the frame is at least as tall as the table's layout needs; a squatter frame
// keeps that height instead, and the window grows sideways.
void applyPortraitDesign(engine::View& v) {
    // A 1080 x 1920 frame has aspect 1.78, above 1.56, and keeps 720 units of width. A 1536 x 2048
    // tablet has 1.33, so it keeps 1120 units of height and the window becomes 1120 x 1536 / 2048
    // = 840 units wide.
    if (aspectOf(v.getFrameSize()) >= kPortraitLeastAspect) {
        v.setDesignResolutionSize(kPortraitDesignSize.width, kPortraitDesignSize.height,
                                  engine::ResolutionPolicy::FixedWidth);
    } else {
        v.setDesignResolutionSize(kPortraitDesignSize.width, kPortraitDesignSize.width * kPortraitLeastAspect,
                                  engine::ResolutionPolicy::FixedHeight);
    }
}

// Fixed width up to 16 : 9; a wider frame keeps the design's 720 units of height and the window
// grows sideways.
void applyLandscapeDesign(engine::View& v) {
    // A 2048 x 1536 frame (1.33) stays 1280 units wide and gets 960 units of height. A 2400 x 1080
    // frame (2.22) keeps 720 units of height and becomes 1600 wide.
    const engine::ResolutionPolicy policy = aspectOf(v.getFrameSize()) <= kLandscapeMostAspect
                                                ? engine::ResolutionPolicy::FixedWidth
                                                : engine::ResolutionPolicy::FixedHeight;
    v.setDesignResolutionSize(kLandscapeDesignSize.width, kLandscapeDesignSize.height, policy);
}

}  // namespace

engine::Size CLDWinSize() {
    const engine::Size win = engine::Director::share()->getWinSize();
    // The engine's window may still have its sides the other way round from the host's
    // orientation; sorting them gives layouts the right shape in either case.
    return ScreenShape::isPortrait() ? shortAcross(win) : longAcross(win);
}

engine::Size tableCardSize() { return g_tableCardSize; }

void setTableCardSize(engine::Size size) { g_tableCardSize = size; }

engine::Vec2 CLDWinCenter() { return {CLDWinSize().width / 2, CLDWinSize().height / 2}; }

// The fractions are not clamped: a value below 0 or above 1 gives a point outside the window,
// which suits a position off screen.
engine::Vec2 CLDWinPos(float fx, float fy) { return {CLDWinSize().width * fx, CLDWinSize().height * fy}; }

void setFrameAndDesignSize(bool /*portrait*/) {
    engine::View* v = view();
    if (!v) return;
    const engine::Size frame = v->getFrameSize();
    engine::Log::debug("screenFix,frameSize,w:%f,h:%f", frame.width, frame.height);
    // The frame has to be set before the design, because applyPortraitDesign() reads it back to
    // work out the aspect.
    v->setFrameSize(shortAcross(frame));
    applyPortraitDesign(*v);
}

void setFrameAndDesignSizeWhenPortrait() {
    engine::View* v = view();
    if (!v) return;
    // The size comes from the host rather than from the view, whose frame may still be that of the
    // other orientation.
    const engine::Size screen = hostScreenSize();
    engine::Log::debug("setFrameAndDesignSizeWhenPortrait,fframeSize,w:%f, h:%f", screen.width,
                       screen.height);
    const engine::Size before = v->getFrameSize();
    engine::Log::debug("setFrameAndDesignSizeWhenPortrait,beforeframeSize,w:%f, h:%f", before.width,
                       before.height);
    v->setFrameSize(shortAcross(screen));
    // Read back from the view, so the log shows the frame it really took and not the one
    // requested.
    const engine::Size after = v->getFrameSize();
    engine::Log::debug("setFrameAndDesignSizeWhenPortrait,afterframeSize,w:%f, h:%f", after.width,
                       after.height);
    applyPortraitDesign(*v);
    const engine::Size design = v->getDesignResolutionSize();
    engine::Log::debug("setFrameAndDesignSizeWhenPortrait,afterDesign,w:%f, h:%f", design.width,
                       design.height);
}

void setFrameAndDesignSizeWhenLandscape() {
    engine::View* v = view();
    if (!v) return;
    const engine::Size screen = hostScreenSize();
    engine::Log::debug("setFrameAndDesignSizeWhenLandscape,fframeSize,w:%f, h:%f", screen.width,
                       screen.height);
    // The long side goes across whichever way round the host reports its screen, and again before
    // the design that depends on it.
    v->setFrameSize(longAcross(screen));
    engine::Log::debug("designSize.height ================ %d",
                       static_cast<int>(kLandscapeDesignSize.height));
    applyLandscapeDesign(*v);
    const engine::Size design = v->getDesignResolutionSize();
    engine::Log::debug("setFrameAndDesignSizeWhenLandscape,afterDesign,w:%f, h:%f", design.width,
                       design.height);
}
