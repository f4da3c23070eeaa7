#pragma once

#include <optional>

#include "engine/render/Texture.h"

struct SDL_Surface;

namespace engine {

// A particle picture turned in advance to kTurns evenly spaced angles, side by side in one
// texture. SDL's software renderer copies an upright rectangle many times faster than it fills
// a turned one, so spinning particles draw the turn nearest to theirs upright instead. Each cell
// holds the picture stretched to a square and turned about its centre, with room for what it
// shows at any angle; the cells of a picture are made once and kept in the texture cache.
//
// A picture that looks the same at every turn (a round glow) needs no cells: it is drawn
// upright as it is.
class SpinAtlas {
public:
    static constexpr int kTurns = 64;
    static constexpr int kColumns = 8;

    // The turns of `picture`, made on first use; nothing when its pixels cannot be read.
    static std::optional<SpinAtlas> of(const TexturePtr& picture);

    // A cell in picture coordinates (0..1, y down).
    struct Cell {
        float left, top, right, bottom;
    };

    [[nodiscard]] Texture& texture() const { return *texture_; }
    // The cell of the turn nearest to `degrees` clockwise.
    [[nodiscard]] Cell cellFor(float degrees) const;
    // A cell's side over the side of the square the picture is stretched to: a particle of size
    // s draws its cell s × sideRatio() wide.
    [[nodiscard]] float sideRatio() const { return sideRatio_; }
    [[nodiscard]] bool isRound() const { return round_; }

private:
    SpinAtlas(TexturePtr texture, float sideRatio, bool round)
        : texture_(std::move(texture)), sideRatio_(sideRatio), round_(round) {}

    TexturePtr texture_;
    float sideRatio_;
    bool round_;
};

}  // namespace engine
