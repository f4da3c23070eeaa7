#pragma once

#include <cstdint>

namespace engine {

// An opaque colour, 0-255 per channel; nodes are tinted by it (white leaves pictures unchanged).
struct Color3B {
    uint8_t r = 255;
    uint8_t g = 255;
    uint8_t b = 255;

    bool operator==(const Color3B&) const = default;

    static constexpr Color3B white() { return {255, 255, 255}; }
    static constexpr Color3B black() { return {0, 0, 0}; }
    static constexpr Color3B gray() { return {166, 166, 166}; }
};

// A colour with alpha, 0-255 per channel (colour layers, label shadows).
struct Color4B {
    uint8_t r = 255;
    uint8_t g = 255;
    uint8_t b = 255;
    uint8_t a = 255;

    bool operator==(const Color4B&) const = default;
};

}  // namespace engine
