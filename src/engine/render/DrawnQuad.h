#pragma once

#include <SDL.h>

#include <cstring>

#include "engine/render/DrawContext.h"

namespace engine {

// One quad of a frame as it goes to SDL: its corners in window pixels with their tints and
// picture coordinates, its picture and its blending. Two frames that hand SDL the same quads in
// the same order look the same, so the renderer compares lists of these to find what changed.
struct DrawnQuad {
    SDL_Texture* texture = nullptr;
    BlendMode blend = BlendMode::Alpha;
    SDL_Vertex v[4]{};

    [[nodiscard]] bool operator==(const DrawnQuad& other) const {
        return texture == other.texture && blend == other.blend && std::memcmp(v, other.v, sizeof v) == 0;
    }

    // An additive picture is copied by SDL at its shown size straight away (see DrawContext),
    // and SDL samples a copy cut by a clip rectangle differently from the whole copy: such a
    // quad is drawn whole or not at all.
    [[nodiscard]] bool mustBeDrawnWhole() const { return texture != nullptr && blend == BlendMode::Additive; }

    // The pixels the quad can touch, with a pixel to spare on every side for SDL's rounding.
    [[nodiscard]] SDL_Rect bounds() const {
        float x0 = v[0].position.x, x1 = x0, y0 = v[0].position.y, y1 = y0;
        for (const SDL_Vertex& p : v) {
            x0 = SDL_min(x0, p.position.x);
            x1 = SDL_max(x1, p.position.x);
            y0 = SDL_min(y0, p.position.y);
            y1 = SDL_max(y1, p.position.y);
        }
        // Far outside any window either way; keeps the conversions to int defined.
        constexpr float kFar = 1e6f;
        const auto pixel = [](float value) {
            if (!(value > -kFar)) return static_cast<int>(-kFar);
            return static_cast<int>(value < kFar ? value : kFar);
        };
        const int left = pixel(SDL_floorf(x0)) - 1;
        const int top = pixel(SDL_floorf(y0)) - 1;
        return {left, top, pixel(SDL_ceilf(x1)) + 1 - left, pixel(SDL_ceilf(y1)) + 1 - top};
    }
};

}  // namespace engine
