#include "engine/fx/SpinAtlas.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "engine/render/TextureCache.h"

namespace engine {

namespace {

constexpr int kRows = (SpinAtlas::kTurns + SpinAtlas::kColumns - 1) / SpinAtlas::kColumns;
// The largest difference (of 255, premultiplied) between a picture and itself turned that
// still counts as looking the same: what resampling a round glow costs.
constexpr float kSameTurned = 24;

// Premultiplied RGBA, so that mixing neighbours never darkens a soft edge.
using Premultiplied = std::array<float, 4>;

Premultiplied texel(const SDL_Surface& s, int x, int y) {
    if (x < 0 || y < 0 || x >= s.w || y >= s.h) return {0, 0, 0, 0};
    const auto* p = static_cast<const uint8_t*>(s.pixels) + static_cast<ptrdiff_t>(y) * s.pitch + x * 4;
    const float a = p[3] / 255.0f;
    return {p[0] * a, p[1] * a, p[2] * a, static_cast<float>(p[3])};
}

// The picture at (x, y) in its pixels, mixed from the four nearest (clear outside).
Premultiplied sample(const SDL_Surface& s, float x, float y) {
    const float fx = std::floor(x - 0.5f), fy = std::floor(y - 0.5f);
    const float wx = x - 0.5f - fx, wy = y - 0.5f - fy;
    const int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
    const Premultiplied a = texel(s, x0, y0), b = texel(s, x0 + 1, y0);
    const Premultiplied c = texel(s, x0, y0 + 1), d = texel(s, x0 + 1, y0 + 1);
    Premultiplied out{};
    for (int i = 0; i < 4; ++i) {
        out[i] = (a[i] * (1 - wx) + b[i] * wx) * (1 - wy) + (c[i] * (1 - wx) + d[i] * wx) * wy;
    }
    return out;
}

uint8_t byte(float v) { return static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L)); }

// The side in pixels of a cell: the widest circle round the centre that anything shows in (the
// picture stretched to a square), and a clear pixel round it so that no cell bleeds into the
// next. A round glow needs no more room turned than upright; a square picture needs its diagonal.
int cellSide(const SDL_Surface& picture) {
    const float side = static_cast<float>(std::max(picture.w, picture.h));
    const float sx = side / picture.w, sy = side / picture.h;
    float reach = 0;
    for (int y = 0; y < picture.h; ++y) {
        const auto* row =
            static_cast<const uint8_t*>(picture.pixels) + static_cast<ptrdiff_t>(y) * picture.pitch;
        for (int x = 0; x < picture.w; ++x) {
            if (row[x * 4 + 3] == 0) continue;
            const float dx = std::fabs((x + 0.5f) * sx - side / 2) + sx / 2;
            const float dy = std::fabs((y + 0.5f) * sy - side / 2) + sy / 2;
            reach = std::max(reach, std::hypot(dx, dy));
        }
    }
    return static_cast<int>(std::ceil(2 * reach)) + 2;
}

// Calls `out(i, j, colour)` for every pixel of a cell of side `cell` showing the picture turned
// `degrees` clockwise on the screen (y down) about its centre.
template <class Out>
void forEachTurnedPixel(const SDL_Surface& picture, float degrees, int cell, Out out) {
    const float side = static_cast<float>(std::max(picture.w, picture.h));
    const float toX = picture.w / side, toY = picture.h / side;
    const float radians = degrees * std::numbers::pi_v<float> / 180;
    const float cs = std::cos(radians), sn = std::sin(radians);
    for (int j = 0; j < cell; ++j) {
        const float y = j + 0.5f - cell / 2.0f;
        for (int i = 0; i < cell; ++i) {
            const float x = i + 0.5f - cell / 2.0f;
            // Each pixel of the cell looks back by the turn into the picture.
            const float sx = x * cs + y * sn + side / 2, sy = -x * sn + y * cs + side / 2;
            out(i, j, sample(picture, sx * toX, sy * toY));
        }
    }
}

// The largest difference between the picture and itself turned by awkward angles.
float turnedDifference(const SDL_Surface& picture, int cell) {
    float worst = 0;
    for (float degrees : {30.0f, 45.0f}) {
        const float side = static_cast<float>(std::max(picture.w, picture.h));
        const float offset = (side - cell) / 2;  // cell pixel to square pixel
        forEachTurnedPixel(picture, degrees, cell, [&](int i, int j, const Premultiplied& c) {
            const Premultiplied upright = sample(picture, (i + 0.5f + offset) * picture.w / side,
                                                 (j + 0.5f + offset) * picture.h / side);
            for (int k = 0; k < 4; ++k) worst = std::max(worst, std::fabs(c[k] - upright[k]));
        });
    }
    return worst;
}

SDL_Surface* turnAll(const SDL_Surface& picture, int cell) {
    SDL_Surface* atlas = SDL_CreateRGBSurfaceWithFormat(0, cell * SpinAtlas::kColumns, cell * kRows, 32,
                                                        SDL_PIXELFORMAT_RGBA32);
    if (!atlas) return nullptr;
    SDL_FillRect(atlas, nullptr, 0);
    for (int k = 0; k < SpinAtlas::kTurns; ++k) {
        const int left = (k % SpinAtlas::kColumns) * cell, top = (k / SpinAtlas::kColumns) * cell;
        forEachTurnedPixel(picture, k * 360.0f / SpinAtlas::kTurns, cell,
                           [&](int i, int j, const Premultiplied& c) {
                               auto* p = static_cast<uint8_t*>(atlas->pixels) +
                                         static_cast<ptrdiff_t>(top + j) * atlas->pitch + (left + i) * 4;
                               const float a = c[3];
                               for (int k = 0; k < 3; ++k) p[k] = a > 0 ? byte(c[k] * 255 / a) : 0;
                               p[3] = byte(a);
                           });
    }
    return atlas;
}

}  // namespace

std::optional<SpinAtlas> SpinAtlas::of(const TexturePtr& picture) {
    const int side = picture ? std::max(picture->width(), picture->height()) : 0;
    if (side <= 0) return std::nullopt;
    const std::string name = picture->key() + " [turned]";
    if (TexturePtr cached = TextureCache::share()->getTexture(name)) {
        return SpinAtlas(cached, static_cast<float>(cached->width()) / kColumns / side, false);
    }
    SDL_Surface* pixels = picture->copyPixels();
    if (!pixels) return std::nullopt;
    const int cell = cellSide(*pixels);
    std::optional<SpinAtlas> atlas;
    if (turnedDifference(*pixels, cell) <= kSameTurned) {
        atlas = SpinAtlas(picture, 1, true);
    } else if (TexturePtr turned = TextureCache::share()->addSurface(name, turnAll(*pixels, cell))) {
        atlas = SpinAtlas(std::move(turned), static_cast<float>(cell) / side, false);
    }
    SDL_FreeSurface(pixels);
    return atlas;
}

SpinAtlas::Cell SpinAtlas::cellFor(float degrees) const {
    if (round_) return {0, 0, 1, 1};
    const float step = 360.0f / kTurns;
    const long turns = std::lround(degrees / step);
    const int k = static_cast<int>(((turns % kTurns) + kTurns) % kTurns);
    const float col = static_cast<float>(k % kColumns), row = static_cast<float>(k / kColumns);
    return {col / kColumns, row / kRows, (col + 1) / kColumns, (row + 1) / kRows};
}

}  // namespace engine
