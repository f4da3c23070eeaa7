#include "engine/render/DirtyRegion.h"

#include "engine/render/DrawnQuad.h"

namespace engine {

namespace {

// How far ahead the comparison looks for the quad where two frames agree again (a node added or
// removed shifts the rest of the frame by its quads).
constexpr size_t kLookAhead = 48;
// Two rectangles are joined when that draws at most this many pixels more than the two do.
constexpr long kJoinSlack = 32 * 32;
// More rectangles than this and they become one around them all.
constexpr size_t kMaxRects = 16;

long areaOf(const SDL_Rect& r) { return static_cast<long>(r.w) * r.h; }

SDL_Rect unite(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect u;
    SDL_UnionRect(&a, &b, &u);
    return u;
}

bool contains(const SDL_Rect& outer, const SDL_Rect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

}  // namespace

DirtyRegion DirtyRegion::between(const std::vector<DrawnQuad>& before, const std::vector<DrawnQuad>& after,
                                 const SDL_Rect& window) {
    DirtyRegion region(window);
    const size_t n = before.size(), m = after.size();
    size_t i = 0, j = 0;
    // Quads matched in order form a sequence both frames share; every other quad is dirty.
    while (i < n && j < m) {
        if (before[i] == after[j]) {
            ++i;
            ++j;
            continue;
        }
        size_t dropped = 1, added = 1;  // a quad that changed in place
        for (size_t k = 1; k <= kLookAhead; ++k) {
            if (i + k < n && before[i + k] == after[j]) {
                dropped = k;
                added = 0;
                break;
            }
            if (j + k < m && after[j + k] == before[i]) {
                dropped = 0;
                added = k;
                break;
            }
        }
        for (size_t k = 0; k < dropped; ++k) region.add(before[i + k].bounds());
        for (size_t k = 0; k < added; ++k) region.add(after[j + k].bounds());
        i += dropped;
        j += added;
    }
    for (; i < n; ++i) region.add(before[i].bounds());
    for (; j < m; ++j) region.add(after[j].bounds());
    region.join();
    return region;
}

void DirtyRegion::add(const SDL_Rect& rect) {
    SDL_Rect cut;
    if (!SDL_IntersectRect(&rect, &window_, &cut)) return;
    for (SDL_Rect& r : rects_) {
        const SDL_Rect u = unite(r, cut);
        if (areaOf(u) <= areaOf(r) + areaOf(cut) + kJoinSlack) {
            r = u;
            return;
        }
    }
    rects_.push_back(cut);
    if (rects_.size() > kMaxRects) {
        SDL_Rect all = rects_.front();
        for (const SDL_Rect& r : rects_) all = unite(all, r);
        rects_.assign(1, all);
    }
}

void DirtyRegion::join() {
    for (bool joined = true; joined;) {
        joined = false;
        for (size_t a = 0; a < rects_.size() && !joined; ++a) {
            for (size_t b = a + 1; b < rects_.size(); ++b) {
                const SDL_Rect u = unite(rects_[a], rects_[b]);
                if (areaOf(u) <= areaOf(rects_[a]) + areaOf(rects_[b]) + kJoinSlack) {
                    rects_[a] = u;
                    rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(b));
                    joined = true;
                    break;
                }
            }
        }
    }
}

void DirtyRegion::growOverWholeQuads(const std::vector<DrawnQuad>& quads) {
    if (rects_.empty()) return;
    std::vector<SDL_Rect> whole;
    for (const DrawnQuad& quad : quads) {
        const SDL_Rect bounds = quad.bounds();
        SDL_Rect cut;
        if (quad.mustBeDrawnWhole() && SDL_IntersectRect(&bounds, &window_, &cut)) whole.push_back(cut);
    }
    while (growOnce(whole)) {
    }
    join();
}

// Every rectangle a whole quad touches takes it in, so that each drawing of the quad (one per
// rectangle it touches) is whole.
bool DirtyRegion::growOnce(const std::vector<SDL_Rect>& whole) {
    bool grew = false;
    for (const SDL_Rect& quad : whole) {
        for (SDL_Rect& r : rects_) {
            if (SDL_HasIntersection(&r, &quad) && !contains(r, quad)) {
                r = unite(r, quad);
                grew = true;
            }
        }
    }
    return grew;
}

long DirtyRegion::area() const {
    long sum = 0;
    for (const SDL_Rect& r : rects_) sum += areaOf(r);
    return sum;
}

bool DirtyRegion::touches(const SDL_Rect& rect) const {
    for (const SDL_Rect& r : rects_) {
        if (SDL_HasIntersection(&r, &rect)) return true;
    }
    return false;
}

}  // namespace engine
