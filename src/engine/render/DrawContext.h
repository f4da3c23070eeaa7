#pragma once

#include <SDL.h>

#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"
#include "engine/core/Node.h"

namespace engine {

class ScaledPictureCache;
class Texture;
struct DrawnQuad;

enum class BlendMode {
    Alpha,     // ordinary transparency
    Additive,  // colours add up (glows, particles)
};

// A rectangle of a picture in its pixels, x right and y down from the picture's top-left.
struct TextureRect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
};

// The drawing surface of one frame. Nodes hand it textured quads in their own space; it maps
// them through the node's world transform and the view (design units to pixels, y flipped),
// tints them by the node's colour and opacity, and batches quads that share a picture and a
// blend mode into one SDL_RenderGeometry call.
//
// SDL's software renderer fills triangles pixel by pixel, which costs a whole frame budget
// for one full-screen picture; its rectangle copy is many times faster. So on the software
// renderer a quad of one colour that shows a rectangle of a picture (most sprites: cards at rest,
// backdrops, panels, and turned, cards in flight) is copied as a rectangle, in order with the
// batched triangles.
class DrawContext {
public:
    DrawContext(SDL_Renderer* renderer, const AffineTransform& worldToPixels, bool software = false);
    ~DrawContext();
    DrawContext(const DrawContext&) = delete;
    DrawContext& operator=(const DrawContext&) = delete;

    // Draws the part `src` of a picture over the rectangle `dest` of the node's space.
    void drawTexture(Texture& texture, const TextureRect& src, const Rect& dest, const DrawState& state,
                     BlendMode blend = BlendMode::Alpha, Color4B tint = {});
    // Any four corners (bottom-left, bottom-right, top-right, top-left in node space) with the
    // matching picture coordinates (0..1); `colors` per corner (before the node's tint).
    void drawQuad(Texture* texture, const Vec2 corners[4], const SDL_FPoint uv[4], const Color4B colors[4],
                  const AffineTransform& nodeToWorld, BlendMode blend);
    // A rectangle of solid colour (its alpha times the node's opacity).
    void drawSolidRect(const Rect& dest, Color4B color, const DrawState& state);

    // Sends what is batched to SDL.
    void flush();

    // While a list is given, quads are kept in it (in draw order) instead of being drawn; the
    // renderer draws them later with drawRecorded, all of them or only those it must.
    void recordInto(std::vector<DrawnQuad>* quads) { record_ = quads; }
    void drawRecorded(const DrawnQuad& quad);
    // Software renderer: scaled copies of alpha-blended pictures are drawn from pictures made
    // at their size (see ScaledPictureCache), so that they look the same when clipped.
    void usePictureCache(ScaledPictureCache* pictures) { pictures_ = pictures; }

    [[nodiscard]] SDL_Renderer* sdlRenderer() const { return renderer_; }
    // Design units (world space) to the output's pixels.
    [[nodiscard]] const AffineTransform& worldToPixels() const { return worldToPixels_; }
    // SDL's software renderer: turned pictures cost far more than upright ones.
    [[nodiscard]] bool isSoftware() const { return software_; }
    [[nodiscard]] int quadCount() const { return quads_; }
    [[nodiscard]] int batchCount() const { return batches_; }

private:
    void begin(SDL_Texture* texture, BlendMode blend);
    void push(const Vec2 corners[4], const SDL_FPoint uv[4], const SDL_Color colors[4],
              const AffineTransform& toPixels);
    // Draws a one-colour rectangle of a picture, upright or turned, as a rectangle copy; false
    // when the quad is not one.
    bool copyRectangle(const SDL_Vertex v[4]);
    void submit(const SDL_Vertex v[4]);
    // Copies `src` of a picture upright over `dest` with `blend`; the part of `opaqueCore` (in the
    // picture's pixels) inside it as a plain copy, when that is most of it.
    void copyUpright(SDL_Texture* picture, const SDL_Rect& src, const SDL_FRect& dest, SDL_RendererFlip flip,
                     SDL_BlendMode blend, const SDL_Rect& opaqueCore);

    SDL_Renderer* renderer_;
    AffineTransform worldToPixels_;
    bool software_;
    SDL_Texture* texture_ = nullptr;
    BlendMode blend_ = BlendMode::Alpha;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    int quads_ = 0;
    int batches_ = 0;
    std::vector<DrawnQuad>* record_ = nullptr;
    ScaledPictureCache* pictures_ = nullptr;
};

}  // namespace engine
