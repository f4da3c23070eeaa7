#pragma once

#include "engine/core/Geometry.h"

// The window every layout of the game is written against, and the view's frame and design for
// each orientation. Window sizes are in design units. On the phone shapes the layouts were
// written for the policy is fixed width: 720 units wide under the portrait design, 1280 under the
// landscape design, the other side following the frame's proportions. A frame squatter than
// that (a tablet upright, a square window, a wide phone turned sideways) keeps the height the
// layouts need instead, and the window grows wider than the design: the whole scene is drawn
// smaller and nothing of the table slips under the bottom menu.

// The engine's window with its sides turned to the host's orientation: (short, long) in portrait,
// (long, short) in landscape. The host is asked on every call.
engine::Size CLDWinSize();
// The middle of that window.
engine::Vec2 CLDWinCenter();
// A point of the window by fractions of its sides: CLDWinPos(0.5, 1) is the middle of the top.
engine::Vec2 CLDWinPos(float fx, float fy);

// The size of a card on the table in this window, as the table last worked it out (zero before
// that); the boards that leave room for a row of cards read it.
engine::Size tableCardSize();
void setTableCardSize(engine::Size size);

// The portrait frame (the view's own frame with its short side across) and the 720 x 1280 design,
// whatever `portrait` says: launch and the start screen both get the portrait window.
void setFrameAndDesignSize(bool portrait);
// The game table's portrait frame and design: the host's screen size with its short side across,
// 720 x 1280.
void setFrameAndDesignSizeWhenPortrait();
// The game table's landscape frame and design: the host's screen size with its long side across,
// 1280 x 720.
void setFrameAndDesignSizeWhenLandscape();

// The two design resolutions.
inline constexpr engine::Size kPortraitDesignSize{720, 1280};
inline constexpr engine::Size kLandscapeDesignSize{1280, 720};
// The squattest portrait frame (long side over short) drawn at fixed width: below it the window
// keeps 720 x 14 / 9 = 1120 units of height, what the pyramid, the stock, the draw button and
// the bottom menu need one above the other.
inline constexpr float kPortraitLeastAspect = 14.0f / 9.0f;
// The widest landscape frame drawn at fixed width: beyond it the window keeps 720 units of
// height, what the pyramid needs above the bottom menu and the play board above it.
inline constexpr float kLandscapeMostAspect = 16.0f / 9.0f;
