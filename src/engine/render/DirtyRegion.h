#pragma once

#include <SDL.h>

#include <vector>

namespace engine {

struct DrawnQuad;

// The part of the window that must be drawn again, as a few rectangles of window pixels.
//
// Built from two frames' quads in draw order: the quads both frames share, in the same order,
// draw the same pixels, so only the pixels under the others (where they were, where they are)
// can differ. Nearby rectangles are joined when that costs few extra pixels.
class DirtyRegion {
public:
    // The region where `before` and `after` can differ, inside `window`.
    static DirtyRegion between(const std::vector<DrawnQuad>& before, const std::vector<DrawnQuad>& after,
                               const SDL_Rect& window);

    explicit DirtyRegion(const SDL_Rect& window) : window_(window) {}

    // Adds a rectangle (cut to the window).
    void add(const SDL_Rect& rect);
    // Grows the region over every quad that must be drawn whole (DrawnQuad::mustBeDrawnWhole)
    // and that it touches, until none is cut by its edge.
    void growOverWholeQuads(const std::vector<DrawnQuad>& quads);

    [[nodiscard]] const std::vector<SDL_Rect>& rects() const { return rects_; }
    [[nodiscard]] bool empty() const { return rects_.empty(); }
    // Pixels covered (rectangles do not overlap after joining, so this is their sum).
    [[nodiscard]] long area() const;
    [[nodiscard]] bool touches(const SDL_Rect& rect) const;

private:
    void join();
    // Grows over whole quads once; true when something grew.
    bool growOnce(const std::vector<SDL_Rect>& whole);

    SDL_Rect window_;
    std::vector<SDL_Rect> rects_;
};

}  // namespace engine
