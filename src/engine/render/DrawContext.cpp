#include "engine/render/DrawContext.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>

#include "engine/render/DrawnQuad.h"
#include "engine/render/ScaledPictureCache.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {

// Multiplies two values on a 0 to 255 scale, where 255 leaves the other unchanged. The 127 rounds
// to nearest: 128 and 127 give (16256 + 127) / 255 = 64, where plain division would give 63.
Uint8 mul(Uint8 a, Uint8 b) { return static_cast<Uint8>((a * b + 127) / 255); }

SDL_Color tinted(Color4B c, const DrawState& state) {
    return {mul(c.r, state.color.r), mul(c.g, state.color.g), mul(c.b, state.color.b),
            mul(c.a, state.opacity)};
}

SDL_BlendMode sdlBlend(BlendMode blend) {
    return blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

}  // namespace

DrawContext::DrawContext(SDL_Renderer* renderer, const AffineTransform& worldToPixels, bool software)
    : renderer_(renderer), worldToPixels_(worldToPixels), software_(software) {
    // Room for 256 quads of four corners and six indices; a larger batch still grows the vectors.
    vertices_.reserve(4 * 256);
    indices_.reserve(6 * 256);
}

// Draws what is still gathered, so the renderer and the current texture must outlive the context.
DrawContext::~DrawContext() { flush(); }

void DrawContext::begin(SDL_Texture* texture, BlendMode blend) {
    if (texture == texture_ && blend == blend_) return;
    // The waiting triangles belong to the old texture and blend mode, so they must be drawn before
    // the two change.
    flush();
    texture_ = texture;
    blend_ = blend;
}

void DrawContext::push(const Vec2 corners[4], const SDL_FPoint uv[4], const SDL_Color colors[4],
                       const AffineTransform& toPixels) {
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) {
        const Vec2 p = toPixels.apply(corners[i]);
        v[i] = SDL_Vertex{{p.x, p.y}, colors[i], uv[i]};
    }
    ++quads_;
    // While recording, nothing reaches the renderer. The quad keeps its pixel corners and the
    // texture and blend mode set by begin(), which is why begin() has to come before push().
    if (record_ != nullptr) {
        DrawnQuad& quad = record_->emplace_back();
        quad.texture = texture_;
        quad.blend = blend_;
        std::copy(v, v + 4, quad.v);
        return;
    }
    submit(v);
}

// The corners are already in pixels, so no transform is applied. Going round push() also means the
// quad is neither counted nor recorded a second time.
void DrawContext::drawRecorded(const DrawnQuad& quad) {
    begin(quad.texture, quad.blend);
    submit(quad.v);
}

void DrawContext::submit(const SDL_Vertex v[4]) {
    if (software_ && copyRectangle(v)) return;
    const int base = static_cast<int>(vertices_.size());
    vertices_.insert(vertices_.end(), v, v + 4);
    // Two triangles share the diagonal from corner 0 to corner 2. With 8 vertices already waiting,
    // the indices are 8, 9, 10 and 8, 10, 11.
    for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + i);
}

namespace {

bool near(float a, float b) { return std::fabs(a - b) < 0.01f; }

bool sameColor(const SDL_Color& a, const SDL_Color& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

float dot(SDL_FPoint a, SDL_FPoint b) { return a.x * b.x + a.y * b.y; }
SDL_FPoint minus(SDL_FPoint a, SDL_FPoint b) { return {a.x - b.x, a.y - b.y}; }

// Corners 0..3 go round a rectangle (turned any way) whose picture runs along its edges: u along
// 0-1 and v along 3-0, in one colour.
bool isPictureRectangle(const SDL_Vertex v[4]) {
    // A copy has one colour for the whole picture, so a quad with differing corner colours is left
    // to the triangles.
    if (!sameColor(v[0].color, v[1].color) || !sameColor(v[0].color, v[2].color) ||
        !sameColor(v[0].color, v[3].color)) {
        return false;
    }
    if (!near(v[0].tex_coord.y, v[1].tex_coord.y) || !near(v[2].tex_coord.y, v[3].tex_coord.y) ||
        !near(v[1].tex_coord.x, v[2].tex_coord.x) || !near(v[3].tex_coord.x, v[0].tex_coord.x)) {
        return false;
    }
    // Equal edges 0-1 and 3-2 make a parallelogram, and the near-zero dot product then rules out a
    // slanted one. The strict comparison also turns away a rectangle with a side of no length,
    // since 0 < 0 is false.
    const SDL_FPoint across = minus(v[1].position, v[0].position);
    const SDL_FPoint up = minus(v[3].position, v[0].position);
    const SDL_FPoint opposite = minus(v[2].position, v[3].position);
    // Opposite edges equal and the corners square (to a twentieth of a degree).
    return near(across.x, opposite.x) && near(across.y, opposite.y) &&
           std::fabs(dot(across, up)) <
               0.001f * (std::fabs(across.x) + std::fabs(across.y)) * (std::fabs(up.x) + std::fabs(up.y));
}

// The opaque core of `src` in a copy of it scaled to w × h and mirrored, a pixel narrower on
// each side: nearest-pixel scaling may take the pixels next to the core's edge from its rim.
SDL_Rect scaledCore(const SDL_Rect& core, const SDL_Rect& src, int w, int h, SDL_RendererFlip flip) {
    SDL_Rect inside{0, 0, 0, 0};
    if (SDL_IntersectRect(&core, &src, &inside) != SDL_TRUE) return {0, 0, 0, 0};
    // With src 0 to 100 wide, a core from 10 to 70 and w = 50, the edges 5 and 35 become x0 = 6
    // and x1 = 34. Mirrored, they become 50 - 34 = 16 and 50 - 6 = 44.
    int x0 = static_cast<int>(std::ceil(static_cast<double>(inside.x - src.x) * w / src.w)) + 1;
    int x1 = static_cast<int>(std::floor(static_cast<double>(inside.x + inside.w - src.x) * w / src.w)) - 1;
    int y0 = static_cast<int>(std::ceil(static_cast<double>(inside.y - src.y) * h / src.h)) + 1;
    int y1 = static_cast<int>(std::floor(static_cast<double>(inside.y + inside.h - src.y) * h / src.h)) - 1;
    if ((flip & SDL_FLIP_HORIZONTAL) != 0) std::tie(x0, x1) = std::pair(w - x1, w - x0);
    if ((flip & SDL_FLIP_VERTICAL) != 0) std::tie(y0, y1) = std::pair(h - y1, h - y0);
    // A core too small to survive the narrowing is reported as empty, and copyUpright() then draws
    // the picture in one piece.
    if (x1 <= x0 || y1 <= y0) return {0, 0, 0, 0};
    return {x0, y0, x1 - x0, y1 - y0};
}

// The pixels an upright quad covers: from its rounded left edge to its rounded right edge, and
// the same from top to bottom.
SDL_FRect roundedEdges(const SDL_Vertex v[4]) {
    const float x0 = std::round(std::min(v[0].position.x, v[1].position.x));
    const float x1 = std::round(std::max(v[0].position.x, v[1].position.x));
    const float y0 = std::round(std::min(v[1].position.y, v[2].position.y));
    const float y1 = std::round(std::max(v[1].position.y, v[2].position.y));
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

bool DrawContext::copyRectangle(const SDL_Vertex v[4]) {
    if (!isPictureRectangle(v)) return false;
    const bool upright = near(v[0].position.y, v[1].position.y) && near(v[1].position.x, v[2].position.x);
    if (!upright && !texture_) return false;  // a turned solid rectangle: triangles draw it
    flush();
    const SDL_Color c = v[0].color;
    if (!texture_) {
        const float x0 = std::min(v[0].position.x, v[1].position.x);
        const float y0 = std::min(v[1].position.y, v[2].position.y);
        const SDL_FRect dest{x0, y0, std::fabs(v[1].position.x - v[0].position.x),
                             std::fabs(v[2].position.y - v[1].position.y)};
        SDL_SetRenderDrawBlendMode(renderer_, sdlBlend(blend_));
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        SDL_RenderFillRectF(renderer_, &dest);
        return true;
    }
    int tw = 0, th = 0;
    Uint32 format = 0;
    SDL_QueryTexture(texture_, &format, nullptr, &tw, &th);
    const float u0 = std::min(v[0].tex_coord.x, v[1].tex_coord.x),
                u1 = std::max(v[0].tex_coord.x, v[1].tex_coord.x);
    const float t0 = std::min(v[1].tex_coord.y, v[2].tex_coord.y),
                t1 = std::max(v[1].tex_coord.y, v[2].tex_coord.y);
    const SDL_Rect src{static_cast<int>(std::lround(u0 * tw)), static_cast<int>(std::lround(t0 * th)),
                       static_cast<int>(std::lround((u1 - u0) * tw)),
                       static_cast<int>(std::lround((t1 - t0) * th))};
    if (src.w <= 0 || src.h <= 0) return true;
    // The directions in which the picture's u and v grow on the screen. Unturned, u grows
    // rightwards and v downwards; a turn by `angle` (clockwise on the screen) takes u to
    // (cos, sin) and v to (-sin, cos). A v the other way is a mirror image: flipped before it turns.
    SDL_FPoint u = minus(v[1].position, v[0].position);
    SDL_FPoint w = minus(v[0].position, v[3].position);
    if (v[1].tex_coord.x < v[0].tex_coord.x) u = {-u.x, -u.y};
    if (v[0].tex_coord.y < v[3].tex_coord.y) w = {-w.x, -w.y};
    const float width = std::hypot(u.x, u.y), height = std::hypot(w.x, w.y);
    double angle = 0;
    int flip = SDL_FLIP_NONE;
    if (upright) {
        // Exact for pictures on the grid: a mirror in either direction, no turn.
        if (u.x < 0) flip |= SDL_FLIP_HORIZONTAL;
        if (w.y < 0) flip |= SDL_FLIP_VERTICAL;
    } else {
        angle = std::atan2(u.y, u.x) * 180.0 / 3.14159265358979323846;
        if (dot(w, {-u.y, u.x}) < 0) flip = SDL_FLIP_VERTICAL;
    }
    const float cx = (v[0].position.x + v[2].position.x) / 2, cy = (v[0].position.y + v[2].position.y) / 2;
    // Upright, the copy covers the pixels between its rounded edges: two quads that share an
    // edge meet on the same pixel line. (SDL cuts a copy's position and size towards zero one
    // by one, which leaves a line of pixels between neighbours now and then: a seam.)
    const SDL_FRect dest =
        upright ? roundedEdges(v) : SDL_FRect{cx - width / 2, cy - height / 2, width, height};
    // An opaque picture drawn opaque and upright is a plain copy; SDL's blending path for
    // pictures without an alpha channel is the slowest it has. So is the opaque middle of a
    // picture with one. Turned, its corners must blend.
    const bool opaqueTint = upright && c.a == 255 && blend_ == BlendMode::Alpha;
    const bool opaque = opaqueTint && !SDL_ISPIXELFORMAT_ALPHA(format);
    const auto* owner = static_cast<const Texture*>(SDL_GetTextureUserData(texture_));
    SDL_Rect core = opaqueTint && !opaque && owner != nullptr ? owner->opaqueCore() : SDL_Rect{0, 0, 0, 0};
    SDL_Texture* picture = texture_;
    SDL_Rect part = src;
    SDL_FRect at = dest;
    auto mirror = static_cast<SDL_RendererFlip>(flip);
    // Sized as SDL sizes a copy: whole pixels, cut towards zero.
    const int shownW = static_cast<int>(upright ? dest.w : width),
              shownH = static_cast<int>(upright ? dest.h : height);
    if (pictures_ != nullptr && blend_ != BlendMode::Additive &&
        (shownW != src.w || shownH != src.h || flip != SDL_FLIP_NONE)) {
        if (shownW <= 0 || shownH <= 0) return true;
        if (SDL_Texture* scaled = pictures_->scaled(texture_, src, shownW, shownH, mirror)) {
            core = scaledCore(core, src, shownW, shownH, mirror);
            picture = scaled;
            part = {0, 0, shownW, shownH};
            mirror = SDL_FLIP_NONE;
            const auto fw = static_cast<float>(shownW), fh = static_cast<float>(shownH);
            at = upright ? SDL_FRect{std::trunc(dest.x), std::trunc(dest.y), fw, fh}
                         : SDL_FRect{cx - fw / 2, cy - fh / 2, fw, fh};
        }
    }
    SDL_SetTextureColorMod(picture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(picture, c.a);
    if (upright) {
        copyUpright(picture, part, at, mirror, opaque ? SDL_BLENDMODE_NONE : sdlBlend(blend_), core);
    } else {
        SDL_SetTextureBlendMode(picture, sdlBlend(blend_));
        SDL_RenderCopyExF(renderer_, picture, &part, &at, angle, nullptr, mirror);
        ++batches_;
    }
    SDL_SetTextureColorMod(picture, 255, 255, 255);
    SDL_SetTextureAlphaMod(picture, 255);
    return true;
}

void DrawContext::copyUpright(SDL_Texture* picture, const SDL_Rect& src, const SDL_FRect& dest,
                              SDL_RendererFlip flip, SDL_BlendMode blend, const SDL_Rect& opaqueCore) {
    SDL_Rect core{0, 0, 0, 0};
    // Five copies pay off only if the core fills at least half of the part: in 100 by 100, a core
    // of 80 by 80 is split (12800 >= 10000) and one of 70 by 70 is not (9800).
    const bool split =
        SDL_IntersectRect(&opaqueCore, &src, &core) == SDL_TRUE && 2 * core.w * core.h >= src.w * src.h;
    if (!split) {
        SDL_SetTextureBlendMode(picture, blend);
        SDL_RenderCopyExF(renderer_, picture, &src, &dest, 0.0, nullptr, flip);
        ++batches_;
        return;
    }
    // The whole copy covers the pixels SDL would give it (it drops the fractions); the pieces'
    // edges are rounded inside it, so that they meet without gaps or overlaps.
    const int left = static_cast<int>(dest.x), top = static_cast<int>(dest.y);
    const int width = static_cast<int>(dest.w), height = static_cast<int>(dest.h);
    // With left = 10, width = 50 and a source 100 wide from 0, x = 30 gives t = 15 and lands at
    // 25, or at 45 when mirrored. Pieces that share an edge get the same number for it.
    auto screenX = [&](int x) {
        const int t = static_cast<int>(std::lround(static_cast<double>(x - src.x) * width / src.w));
        return (flip & SDL_FLIP_HORIZONTAL) != 0 ? left + width - t : left + t;
    };
    auto screenY = [&](int y) {
        const int t = static_cast<int>(std::lround(static_cast<double>(y - src.y) * height / src.h));
        return (flip & SDL_FLIP_VERTICAL) != 0 ? top + height - t : top + t;
    };
    const int xs[4] = {src.x, core.x, core.x + core.w, src.x + src.w};
    const int ys[4] = {src.y, core.y, core.y + core.h, src.y + src.h};
    // Above and below the core across the whole width; beside it, its height; the core last.
    const struct {
        // Positions in xs and ys, not pixels: {0, 3, 0, 1} is the full width from the top of the
        // part to the top of the core.
        int x0, x1, y0, y1;
    } pieces[5] = {{0, 3, 0, 1}, {0, 3, 2, 3}, {0, 1, 1, 2}, {2, 3, 1, 2}, {1, 2, 1, 2}};
    for (const auto& p : pieces) {
        const SDL_Rect from{xs[p.x0], ys[p.y0], xs[p.x1] - xs[p.x0], ys[p.y1] - ys[p.y0]};
        const int sx0 = screenX(xs[p.x0]), sx1 = screenX(xs[p.x1]);
        const int sy0 = screenY(ys[p.y0]), sy1 = screenY(ys[p.y1]);
        // Mirroring swaps the order of the two edges, so the smaller one is the origin. The flip
        // passed to SDL still mirrors the pixels within the piece.
        const SDL_FRect to{static_cast<float>(std::min(sx0, sx1)), static_cast<float>(std::min(sy0, sy1)),
                           static_cast<float>(std::abs(sx1 - sx0)), static_cast<float>(std::abs(sy1 - sy0))};
        // A strip is empty where the core reaches the edge of the part, or where scaling rounds it
        // to no pixels.
        if (from.w <= 0 || from.h <= 0 || to.w <= 0 || to.h <= 0) continue;
        // The core is recognised by its address in the array, so p has to stay a reference and the
        // core has to stay last.
        SDL_SetTextureBlendMode(picture, &p == &pieces[4] ? SDL_BLENDMODE_NONE : blend);
        SDL_RenderCopyExF(renderer_, picture, &from, &to, 0.0, nullptr, flip);
        ++batches_;
    }
}

void DrawContext::drawTexture(Texture& texture, const TextureRect& src, const Rect& dest,
                              const DrawState& state, BlendMode blend, Color4B tint) {
    if (state.opacity == 0 || tint.a == 0 || dest.size.width == 0 || dest.size.height == 0) return;
    SDL_Texture* sdl = texture.sdlTexture(renderer_);
    if (!sdl) return;
    const float w = static_cast<float>(texture.width());
    const float h = static_cast<float>(texture.height());
    const float u0 = src.x / w, u1 = (src.x + src.width) / w;
    const float v0 = src.y / h, v1 = (src.y + src.height) / h;
    const Vec2 corners[4] = {{dest.getMinX(), dest.getMinY()},
                             {dest.getMaxX(), dest.getMinY()},
                             {dest.getMaxX(), dest.getMaxY()},
                             {dest.getMinX(), dest.getMaxY()}};
    // Corner 0 has the smallest y of dest but takes v1, the bottom of the source part: y grows
    // upwards in dest and downwards in the picture.
    const SDL_FPoint uv[4] = {{u0, v1}, {u1, v1}, {u1, v0}, {u0, v0}};
    const SDL_Color c = tinted(tint, state);
    const SDL_Color colors[4] = {c, c, c, c};
    begin(sdl, blend);
    push(corners, uv, colors, worldToPixels_ * state.world);
}

void DrawContext::drawQuad(Texture* texture, const Vec2 corners[4], const SDL_FPoint uv[4],
                           const Color4B colors[4], const AffineTransform& nodeToWorld, BlendMode blend) {
    SDL_Texture* sdl = texture ? texture->sdlTexture(renderer_) : nullptr;
    // A texture that yields no SDL handle draws nothing; going on with null would draw a plain
    // coloured quad instead. The colours are used as given, so opacity must already be in them.
    if (texture && !sdl) return;
    SDL_Color c[4];
    for (int i = 0; i < 4; ++i) c[i] = {colors[i].r, colors[i].g, colors[i].b, colors[i].a};
    begin(sdl, blend);
    push(corners, uv, c, worldToPixels_ * nodeToWorld);
}

void DrawContext::drawSolidRect(const Rect& dest, Color4B color, const DrawState& state) {
    const SDL_Color c = tinted(color, state);
    if (c.a == 0) return;
    const Vec2 corners[4] = {{dest.getMinX(), dest.getMinY()},
                             {dest.getMaxX(), dest.getMinY()},
                             {dest.getMaxX(), dest.getMaxY()},
                             {dest.getMinX(), dest.getMaxY()}};
    // The coordinates are all zero, which passes the check in isPictureRectangle(), so the
    // software path can fill the rectangle directly.
    const SDL_FPoint uv[4] = {};
    const SDL_Color colors[4] = {c, c, c, c};
    begin(nullptr, BlendMode::Alpha);
    push(corners, uv, colors, worldToPixels_ * state.world);
}

void DrawContext::flush() {
    // An empty batch costs no draw call, so callers need not check first. Afterwards texture_ and
    // blend_ stay as they are, and further quads can join without a new begin().
    if (indices_.empty()) return;
    if (texture_) {
        SDL_SetTextureBlendMode(texture_, sdlBlend(blend_));
    } else {
        // Geometry without a texture takes its blend mode from the renderer instead.
        SDL_SetRenderDrawBlendMode(renderer_, sdlBlend(blend_));
    }
    SDL_RenderGeometry(renderer_, texture_, vertices_.data(), static_cast<int>(vertices_.size()),
                       indices_.data(), static_cast<int>(indices_.size()));
    ++batches_;
    vertices_.clear();
    indices_.clear();
}

}  // namespace engine
