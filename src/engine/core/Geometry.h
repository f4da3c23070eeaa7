#pragma once

namespace engine {

// A point or vector in design units (origin bottom-left, y up).
struct Vec2 {
    float x = 0;
    float y = 0;
};

// A width and height in design units.
struct Size {
    float width = 0;
    float height = 0;
};

}  // namespace engine
