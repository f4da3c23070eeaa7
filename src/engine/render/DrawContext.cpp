#include "engine/render/DrawContext.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Texture.h"

namespace engine {

namespace {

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
    vertices_.reserve(4 * 256);
    indices_.reserve(6 * 256);
}

DrawContext::~DrawContext() { flush(); }

void DrawContext::begin(SDL_Texture* texture, BlendMode blend) {
    if (texture == texture_ && blend == blend_) return;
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
    if (software_ && copyUpright(v)) return;
    const int base = static_cast<int>(vertices_.size());
    vertices_.insert(vertices_.end(), v, v + 4);
    for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + i);
}

namespace {

bool near(float a, float b) { return std::fabs(a - b) < 0.01f; }

bool sameColor(const SDL_Color& a, const SDL_Color& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

}  // namespace

bool DrawContext::copyUpright(const SDL_Vertex v[4]) {
    // Corners 0..3 go round the quad; upright means edges 0-1 and 2-3 run along one axis and
    // 1-2 and 3-0 along the other, with the picture's corners following the quad's.
    const auto& p = v;
    const bool horizontalFirst =
        near(p[0].position.y, p[1].position.y) && near(p[2].position.y, p[3].position.y) &&
        near(p[1].position.x, p[2].position.x) && near(p[3].position.x, p[0].position.x);
    if (!horizontalFirst) return false;
    if (!sameColor(v[0].color, v[1].color) || !sameColor(v[0].color, v[2].color) ||
        !sameColor(v[0].color, v[3].color)) {
        return false;
    }
    if (!near(v[0].tex_coord.y, v[1].tex_coord.y) || !near(v[2].tex_coord.y, v[3].tex_coord.y) ||
        !near(v[1].tex_coord.x, v[2].tex_coord.x) || !near(v[3].tex_coord.x, v[0].tex_coord.x)) {
        return false;
    }
    flush();
    const float x0 = std::min(p[0].position.x, p[1].position.x);
    const float x1 = std::max(p[0].position.x, p[1].position.x);
    const float y0 = std::min(p[1].position.y, p[2].position.y);
    const float y1 = std::max(p[1].position.y, p[2].position.y);
    const SDL_FRect dest{x0, y0, x1 - x0, y1 - y0};
    const SDL_Color c = v[0].color;
    if (!texture_) {
        SDL_SetRenderDrawBlendMode(renderer_, sdlBlend(blend_));
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        SDL_RenderFillRectF(renderer_, &dest);
        return true;
    }
    int tw = 0, th = 0;
    Uint32 format = 0;
    SDL_QueryTexture(texture_, &format, nullptr, &tw, &th);
    // The picture's left and top edges in the quad, whichever way the quad was mirrored.
    const bool mirroredX = (p[1].position.x < p[0].position.x) != (v[1].tex_coord.x < v[0].tex_coord.x);
    const bool mirroredY = (p[2].position.y < p[1].position.y) != (v[2].tex_coord.y < v[1].tex_coord.y);
    const float u0 = std::min(v[0].tex_coord.x, v[1].tex_coord.x),
                u1 = std::max(v[0].tex_coord.x, v[1].tex_coord.x);
    const float t0 = std::min(v[1].tex_coord.y, v[2].tex_coord.y),
                t1 = std::max(v[1].tex_coord.y, v[2].tex_coord.y);
    const SDL_Rect src{static_cast<int>(std::lround(u0 * tw)), static_cast<int>(std::lround(t0 * th)),
                       static_cast<int>(std::lround((u1 - u0) * tw)),
                       static_cast<int>(std::lround((t1 - t0) * th))};
    if (src.w <= 0 || src.h <= 0) return true;
    // An opaque picture drawn opaque is a plain copy; SDL's blending path for pictures without
    // an alpha channel is the slowest it has.
    const bool opaque = !SDL_ISPIXELFORMAT_ALPHA(format) && c.a == 255 && blend_ == BlendMode::Alpha;
    SDL_SetTextureBlendMode(texture_, opaque ? SDL_BLENDMODE_NONE : sdlBlend(blend_));
    SDL_SetTextureColorMod(texture_, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture_, c.a);
    const int flip = (mirroredX ? SDL_FLIP_HORIZONTAL : 0) | (mirroredY ? SDL_FLIP_VERTICAL : 0);
    SDL_RenderCopyExF(renderer_, texture_, &src, &dest, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
    SDL_SetTextureColorMod(texture_, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture_, 255);
    ++batches_;
    return true;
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
    const SDL_FPoint uv[4] = {{u0, v1}, {u1, v1}, {u1, v0}, {u0, v0}};
    const SDL_Color c = tinted(tint, state);
    const SDL_Color colors[4] = {c, c, c, c};
    begin(sdl, blend);
    push(corners, uv, colors, worldToPixels_ * state.world);
}

void DrawContext::drawQuad(Texture* texture, const Vec2 corners[4], const SDL_FPoint uv[4],
                           const Color4B colors[4], const AffineTransform& nodeToWorld, BlendMode blend) {
    SDL_Texture* sdl = texture ? texture->sdlTexture(renderer_) : nullptr;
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
    const SDL_FPoint uv[4] = {};
    const SDL_Color colors[4] = {c, c, c, c};
    begin(nullptr, BlendMode::Alpha);
    push(corners, uv, colors, worldToPixels_ * state.world);
}

void DrawContext::flush() {
    if (indices_.empty()) return;
    if (texture_) {
        SDL_SetTextureBlendMode(texture_, sdlBlend(blend_));
    } else {
        SDL_SetRenderDrawBlendMode(renderer_, sdlBlend(blend_));
    }
    SDL_RenderGeometry(renderer_, texture_, vertices_.data(), static_cast<int>(vertices_.size()),
                       indices_.data(), static_cast<int>(indices_.size()));
    ++batches_;
    vertices_.clear();
    indices_.clear();
}

}  // namespace engine
