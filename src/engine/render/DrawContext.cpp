#include "engine/render/DrawContext.h"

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

DrawContext::DrawContext(SDL_Renderer* renderer, const AffineTransform& worldToPixels)
    : renderer_(renderer), worldToPixels_(worldToPixels) {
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
    const int base = static_cast<int>(vertices_.size());
    for (int i = 0; i < 4; ++i) {
        const Vec2 p = toPixels.apply(corners[i]);
        vertices_.push_back(SDL_Vertex{{p.x, p.y}, colors[i], uv[i]});
    }
    for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + i);
    ++quads_;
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
