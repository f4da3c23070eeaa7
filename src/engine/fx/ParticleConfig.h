#pragma once

#include <optional>
#include <string>

#include "engine/core/Geometry.h"

namespace engine {

class Plist;

// An RGBA colour with components 0..1, as particle files write them.
struct ColorF {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;
};

// The emitter settings of a particle file (the usual keys of particle editors). Gravity mode
// moves particles by speed, gravity and radial/tangential acceleration; radius mode turns them
// around the emitter. Angles are in degrees, counter-clockwise from +x; times in seconds.
struct ParticleConfig {
    enum class Mode { Gravity, Radius };

    float duration = -1;  // negative: emits for ever
    int maxParticles = 0;
    float emissionRate = 0;  // particles per second
    float life = 1, lifeVariance = 0;
    float angle = 0, angleVariance = 0;
    float startSize = 0, startSizeVariance = 0;
    float endSize = -1, endSizeVariance = 0;  // negative end size: keeps the start size
    float startSpin = 0, startSpinVariance = 0;
    float endSpin = 0, endSpinVariance = 0;
    ColorF startColor, startColorVariance{0, 0, 0, 0};
    ColorF endColor, endColorVariance{0, 0, 0, 0};
    Vec2 sourcePosition, sourcePositionVariance;
    bool additive = false;  // destination factor ONE: colours add up

    Mode mode = Mode::Gravity;
    Vec2 gravity;
    float speed = 0, speedVariance = 0;
    float radialAccel = 0, radialAccelVariance = 0;
    float tangentialAccel = 0, tangentialAccelVariance = 0;
    float startRadius = 0, startRadiusVariance = 0;
    float endRadius = 0, endRadiusVariance = 0;
    float rotatePerSecond = 0, rotatePerSecondVariance = 0;

    std::string textureFileName;  // relative to the particle file's folder

    // The settings of a parsed particle file; nothing when it is not a dictionary or emits
    // nothing (no particles or no life).
    static std::optional<ParticleConfig> fromPlist(const Plist& plist, const std::string& name);
};

}  // namespace engine
