#include "engine/fx/ParticleConfig.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/fx/Plist.h"
#include "engine/platform/Log.h"

namespace engine {

namespace {

constexpr int kMaxParticlesLimit = 10000;    // more than any effect of ours; bounds the memory
constexpr int kBlendOne = 1;                 // GL_ONE as particle editors write it
constexpr int kBlendOneMinusSrcAlpha = 771;  // GL_ONE_MINUS_SRC_ALPHA, the usual blending

// A number as a float; one that is not finite or lies outside the float range reads as the
// fallback, since converting it would be undefined.
float f(const Plist& p, const char* key, double fallback = 0) {
    const double v = p.number(key, fallback);
    constexpr double kLargest = std::numeric_limits<float>::max();
    return std::isfinite(v) && std::fabs(v) <= kLargest ? static_cast<float>(v)
                                                        : static_cast<float>(fallback);
}

// A number that names a choice (an emitter kind, a blend factor) as an int; one outside the
// int range, where converting it would be undefined, reads as the fallback.
int choice(const Plist& p, const char* key, int fallback) {
    const double v = p.number(key, fallback);
    if (!std::isfinite(v) || v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
        return fallback;
    return static_cast<int>(v);
}

ColorF color(const Plist& p, const std::string& prefix, float fallback) {
    return {f(p, (prefix + "Red").c_str(), fallback), f(p, (prefix + "Green").c_str(), fallback),
            f(p, (prefix + "Blue").c_str(), fallback), f(p, (prefix + "Alpha").c_str(), fallback)};
}

}  // namespace

std::optional<ParticleConfig> ParticleConfig::fromPlist(const Plist& p, const std::string& name) {
    if (p.kind() != Plist::Kind::Dict) {
        Log::debug("[particle] %s: not a dictionary", name.c_str());
        return std::nullopt;
    }
    ParticleConfig c;
    c.duration = f(p, "duration", -1);
    c.maxParticles = static_cast<int>(std::clamp(f(p, "maxParticles"), 0.f, float(kMaxParticlesLimit)));
    c.life = std::max(0.f, f(p, "particleLifespan", 1));
    c.lifeVariance = f(p, "particleLifespanVariance");
    c.emissionRate = f(p, "emissionRate", c.life > 0 ? c.maxParticles / c.life : 0);
    c.angle = f(p, "angle");
    c.angleVariance = f(p, "angleVariance");
    c.startSize = f(p, "startParticleSize");
    c.startSizeVariance = f(p, "startParticleSizeVariance");
    c.endSize = f(p, "finishParticleSize", -1);
    c.endSizeVariance = f(p, "finishParticleSizeVariance");
    c.startSpin = f(p, "rotationStart");
    c.startSpinVariance = f(p, "rotationStartVariance");
    c.endSpin = f(p, "rotationEnd");
    c.endSpinVariance = f(p, "rotationEndVariance");
    c.startColor = color(p, "startColor", 1);
    c.startColorVariance = color(p, "startColorVariance", 0);
    c.endColor = color(p, "finishColor", 1);
    c.endColorVariance = color(p, "finishColorVariance", 0);
    c.sourcePosition = {f(p, "sourcePositionx"), f(p, "sourcePositiony")};
    c.sourcePositionVariance = {f(p, "sourcePositionVariancex"), f(p, "sourcePositionVariancey")};
    c.additive = choice(p, "blendFuncDestination", kBlendOneMinusSrcAlpha) == kBlendOne;
    c.mode = choice(p, "emitterType", 0) == 1 ? Mode::Radius : Mode::Gravity;
    c.gravity = {f(p, "gravityx"), f(p, "gravityy")};
    c.speed = f(p, "speed");
    c.speedVariance = f(p, "speedVariance");
    c.radialAccel = f(p, "radialAcceleration");
    c.radialAccelVariance = f(p, "radialAccelVariance");
    c.tangentialAccel = f(p, "tangentialAcceleration");
    c.tangentialAccelVariance = f(p, "tangentialAccelVariance");
    c.startRadius = f(p, "maxRadius");
    c.startRadiusVariance = f(p, "maxRadiusVariance");
    c.endRadius = f(p, "minRadius");
    c.endRadiusVariance = f(p, "minRadiusVariance");
    c.rotatePerSecond = f(p, "rotatePerSecond");
    c.rotatePerSecondVariance = f(p, "rotatePerSecondVariance");
    c.textureFileName = p.string("textureFileName");
    if (c.maxParticles <= 0 || c.life + c.lifeVariance <= 0) {
        Log::debug("[particle] %s: emits nothing", name.c_str());
        return std::nullopt;
    }
    return c;
}

}  // namespace engine
