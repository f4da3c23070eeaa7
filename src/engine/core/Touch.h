#pragma once

#include "engine/core/Geometry.h"

namespace engine {

// One finger on the screen, in world (design) coordinates: origin bottom-left, y up.
class Touch {
public:
    Touch() = default;
    Touch(int id, Vec2 location) : id_(id), start_(location), previous_(location), location_(location) {}

    [[nodiscard]] int getId() const { return id_; }
    [[nodiscard]] Vec2 getLocation() const { return location_; }
    // Where the finger went down.
    [[nodiscard]] Vec2 getStartLocation() const { return start_; }
    // Where the finger was at the previous event.
    [[nodiscard]] Vec2 getPreviousLocation() const { return previous_; }
    [[nodiscard]] Vec2 getDelta() const { return location_ - previous_; }

    void moveTo(Vec2 location) {
        previous_ = location_;
        location_ = location;
    }

private:
    int id_ = 0;
    Vec2 start_;
    Vec2 previous_;
    Vec2 location_;
};

}  // namespace engine
