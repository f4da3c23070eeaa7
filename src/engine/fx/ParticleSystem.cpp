/*
 * Turns a particle file into a node that emits, moves and draws particles. The create functions
 * settle the configuration and a texture; after that update does the work of each frame, adding
 * particles through emit, advancing them through step and dropping the dead ones. Each particle
 * stores its current values and their change per second, worked out once at birth, so step only
 * adds. draw reads that state without changing the particles, and tints each square by the node's
 * colour and opacity.
 */
#include "engine/fx/ParticleSystem.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <unordered_set>

#include "engine/core/Director.h"
#include "engine/fx/Plist.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Log.h"
#include "engine/render/TextureCache.h"

namespace engine {

namespace {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
constexpr int kDotSize = 32;
constexpr const char* kDotName = "[particle dot]";

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// The clamp matters because step can carry a colour slightly past 0 or 1 in a particle's last
// frame, and a rounded value above 255 would wrap in a Uint8. With scale 255, 0.5 gives 128.
Uint8 channel(float v, uint8_t scale) { return static_cast<Uint8>(std::lround(clamp01(v) * scale)); }

// The picture a particle file names: beside the file first, then through the search paths.
TexturePtr textureFor(const ParticleConfig& config, const std::string& plistPath,
                      const std::string& plistName) {
    if (config.textureFileName.empty()) return ParticleSystem::defaultTexture();
    const size_t slash = plistPath.rfind('/');
    // With no slash in the path, rfind gives npos, and npos + 1 wraps to 0, so the folder part is
    // empty and the bare file name is tried.
    const std::string beside = plistPath.substr(0, slash + 1) + config.textureFileName;
    TexturePtr texture = FileSystem::share()->isFileExist(beside)
                             ? TextureCache::share()->addImage(beside)
                             : TextureCache::share()->addImage(config.textureFileName);
    if (texture) return texture;
    // Keyed by particle file, so an effect spawned again and again logs its lacking picture once.
    // The set is never deleted, so no destructor runs for it at exit.
    static auto* reported = new std::unordered_set<std::string>();
    if (reported->insert(plistName).second) {
        Log::debug("[particle] %s: no picture %s, drawing dots", plistName.c_str(),
                   config.textureFileName.c_str());
    }
    return ParticleSystem::defaultTexture();
}

}  // namespace

// Built once and then found in the texture cache by its name. White pixels let the particle colour
// show unchanged, and the alpha falls with the square of the distance left to the rim: halfway out
// it is 0.25, stored as 64. The result is null when the surface cannot be created.
TexturePtr ParticleSystem::defaultTexture() {
    if (TexturePtr cached = TextureCache::share()->getTexture(kDotName)) return cached;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kDotSize, kDotSize, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    auto* pixels = static_cast<uint32_t*>(s->pixels);
    const float r = kDotSize / 2.0f;
    for (int y = 0; y < kDotSize; ++y) {
        for (int x = 0; x < kDotSize; ++x) {
            const float d = std::hypot(x + 0.5f - r, y + 0.5f - r) / r;
            const float a = clamp01(1 - d);
            pixels[y * (s->pitch / 4) + x] = SDL_MapRGBA(s->format, 255, 255, 255, channel(a * a, 255));
        }
    }
    return TextureCache::share()->addSurface(kDotName, s);
}

RefPtr<ParticleSystem> ParticleSystem::create(const std::string& plistFile) {
    const std::string path = FileSystem::share()->fullPathForFilename(plistFile);
    const auto text = path.empty() ? std::nullopt : FileSystem::share()->readFile(path);
    if (!text) {
        Log::warning("[particle] cannot read %s", plistFile.c_str());
        return nullptr;
    }
    const auto plist = Plist::parse(*text, plistFile);
    const auto config = plist ? ParticleConfig::fromPlist(*plist, plistFile) : std::nullopt;
    if (!config) return nullptr;
    return createWithConfig(*config, textureFor(*config, path, plistFile));
}

// maxParticles must not be negative here, as it is cast to size_t for the reservation; fromPlist
// clamps it. Reserving up front keeps emit from reallocating during play.
RefPtr<ParticleSystem> ParticleSystem::createWithConfig(const ParticleConfig& config, TexturePtr texture) {
    auto system = makeRef<ParticleSystem>();
    system->config_ = config;
    system->texture_ = texture ? std::move(texture) : defaultTexture();
    system->particles_.reserve(static_cast<size_t>(config.maxParticles));
    system->setPosition(config.sourcePosition);
    return system;
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

void ParticleSystem::stopSystem() {
    active_ = false;
    elapsed_ = config_.duration;
    emitCounter_ = 0;
}

// The random seed runs on, so a replay scatters its particles differently. Marking dirty is needed
// for the cleared particles to leave the screen.
void ParticleSystem::resetSystem() {
    active_ = true;
    elapsed_ = 0;
    emitCounter_ = 0;
    particles_.clear();
    markDirty();
}

// The seed must never be 0, which xorshift would keep at 0 for ever; a non-zero seed never reaches
// it.
float ParticleSystem::random11() {
    // xorshift32: cheap, deterministic, and independent of the game's random sequence.
    seed_ ^= seed_ << 13;
    seed_ ^= seed_ >> 17;
    seed_ ^= seed_ << 5;
    return static_cast<float>(seed_) / static_cast<float>(UINT32_MAX) * 2.0f - 1.0f;
}

void ParticleSystem::emit() {
    const ParticleConfig& c = config_;
    Particle p{};
    p.life = c.life + c.lifeVariance * random11();
    // Variance can use up the whole life. Such a particle is dropped here, before the divisions by
    // life below, though update still charges its interval.
    if (p.life <= 0) return;
    p.pos = {c.sourcePositionVariance.x * random11(), c.sourcePositionVariance.y * random11()};
    // Braced initialisers are evaluated left to right, so the random draws come in a fixed order
    // and a given seed gives the same colours.
    auto vary = [this](const ColorF& base, const ColorF& var) {
        return ColorF{clamp01(base.r + var.r * random11()), clamp01(base.g + var.g * random11()),
                      clamp01(base.b + var.b * random11()), clamp01(base.a + var.a * random11())};
    };
    p.color = vary(c.startColor, c.startColorVariance);
    const ColorF end = vary(c.endColor, c.endColorVariance);
    p.deltaColor = {(end.r - p.color.r) / p.life, (end.g - p.color.g) / p.life, (end.b - p.color.b) / p.life,
                    (end.a - p.color.a) / p.life};
    p.size = std::max(0.0f, c.startSize + c.startSizeVariance * random11());
    const float endSize = c.endSize < 0 ? p.size : std::max(0.0f, c.endSize + c.endSizeVariance * random11());
    // Change per second: growing from 10 to 30 over a life of 2 gives 10. A negative configured
    // end size gives 0.
    p.deltaSize = (endSize - p.size) / p.life;
    p.rotation = c.startSpin + c.startSpinVariance * random11();
    p.deltaRotation = (c.endSpin + c.endSpinVariance * random11() - p.rotation) / p.life;
    const float angle = (c.angle + c.angleVariance * random11()) * kDegToRad;
    if (c.mode == ParticleConfig::Mode::Gravity) {
        const float speed = c.speed + c.speedVariance * random11();
        p.dir = {std::cos(angle) * speed, std::sin(angle) * speed};
        p.radialAccel = c.radialAccel + c.radialAccelVariance * random11();
        p.tangentialAccel = c.tangentialAccel + c.tangentialAccelVariance * random11();
    } else {
        p.angle = angle;
        p.radius = c.startRadius + c.startRadiusVariance * random11();
        p.deltaRadius = (c.endRadius + c.endRadiusVariance * random11() - p.radius) / p.life;
        // Holds radians per second despite its name, matching p.angle, which step advances with
        // it.
        p.degreesPerSecond = (c.rotatePerSecond + c.rotatePerSecondVariance * random11()) * kDegToRad;
    }
    particles_.push_back(p);
}

void ParticleSystem::step(Particle& p, float dt) const {
    if (config_.mode == ParticleConfig::Mode::Gravity) {
        Vec2 radial;
        const float length = p.pos.length();
        // A particle exactly at the emitter has no outward direction; skipping the division leaves
        // only gravity to act on it.
        if (length > 0) radial = p.pos / length;
        // The outward direction turned a quarter counter-clockwise: outward (1, 0) pushes along
        // (0, 1) for a positive value.
        const Vec2 tangential{-radial.y * p.tangentialAccel, radial.x * p.tangentialAccel};
        p.dir += (radial * p.radialAccel + tangential + config_.gravity) * dt;
        p.pos += p.dir * dt;
    } else {
        p.angle += p.degreesPerSecond * dt;
        p.radius += p.deltaRadius * dt;
        // Overwrites the scattered start position from emit. The minus signs put angle 0 to the
        // left of the emitter, at (-radius, 0).
        p.pos = {-std::cos(p.angle) * p.radius, -std::sin(p.angle) * p.radius};
    }
    p.color = {p.color.r + p.deltaColor.r * dt, p.color.g + p.deltaColor.g * dt,
               p.color.b + p.deltaColor.b * dt, p.color.a + p.deltaColor.a * dt};
    p.size = std::max(0.0f, p.size + p.deltaSize * dt);
    p.rotation += p.deltaRotation * dt;
    p.life -= dt;
}

void ParticleSystem::update(float dt) {
    const bool hadParticles = !particles_.empty();
    if (active_) {
        if (config_.emissionRate > 0) {
            const float interval = 1.0f / config_.emissionRate;
            const auto max = static_cast<size_t>(config_.maxParticles);
            // Time is not saved up while the system is full, so freed places are not followed by a
            // burst.
            if (particles_.size() < max) emitCounter_ += dt;
            // The remainder carries over to keep the average rate: at 10 per second, a step of
            // 0.25 emits two and leaves 0.05.
            while (particles_.size() < max && emitCounter_ > interval) {
                emit();
                emitCounter_ -= interval;
            }
        }
        elapsed_ += dt;
        if (config_.duration >= 0 && elapsed_ > config_.duration) stopSystem();
    }
    for (Particle& p : particles_) step(p, dt);
    std::erase_if(particles_, [](const Particle& p) { return p.life <= 0; });
    // hadParticles covers the frame in which the last particle dies, which must still be redrawn
    // to erase it.
    if (hadParticles || !particles_.empty()) markDirty();
    // Particles move without actions: the host must not rest while any are in the air.
    if (active_ || !particles_.empty()) Director::share()->requestFrameWithin(0);
    // Kept last, so no member is touched once the node has left its parent.
    if (!active_ && particles_.empty() && autoRemove_ && getParent()) {
        unscheduleUpdate();
        removeFromParent();
    }
}

const SpinAtlas* ParticleSystem::turnsFor(const DrawContext& context) {
    const ParticleConfig& c = config_;
    const bool spins =
        c.startSpin != 0 || c.startSpinVariance != 0 || c.endSpin != 0 || c.endSpinVariance != 0;
    if (!spins || !context.isSoftware() || !texture_) return nullptr;
    // turnsMade_ also remembers a failed attempt, so the costly pixel work is not repeated every
    // frame; draw then turns the squares itself.
    if (!turnsMade_) {
        turns_ = SpinAtlas::of(texture_);
        turnsMade_ = true;
    }
    return turns_ ? &*turns_ : nullptr;
}

void ParticleSystem::draw(DrawContext& context, const DrawState& state) {
    if (particles_.empty() || state.opacity == 0) return;
    const BlendMode blend = config_.additive ? BlendMode::Additive : BlendMode::Alpha;
    const SpinAtlas* turns = turnsFor(context);
    // Corners run from bottom left counter-clockwise. The bottom has v = 1 because picture rows
    // run downwards while y points up.
    static constexpr SDL_FPoint kUv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    for (const Particle& p : particles_) {
        const float half = p.size / 2;
        if (half <= 0) continue;
        const Color4B c{channel(p.color.r, state.color.r), channel(p.color.g, state.color.g),
                        channel(p.color.b, state.color.b), channel(p.color.a, state.opacity)};
        const Color4B colors[4] = {c, c, c, c};
        if (turns) {
            // The cell already shows the picture turned (or it looks the same at any turn); it is
            // drawn upright, larger by the room its corners need to turn.
            const float h = half * turns->sideRatio();
            const Vec2 corners[4] = {{p.pos.x - h, p.pos.y - h},
                                     {p.pos.x + h, p.pos.y - h},
                                     {p.pos.x + h, p.pos.y + h},
                                     {p.pos.x - h, p.pos.y + h}};
            const SpinAtlas::Cell cell = turns->cellFor(p.rotation);
            const SDL_FPoint uv[4] = {{cell.left, cell.bottom},
                                      {cell.right, cell.bottom},
                                      {cell.right, cell.top},
                                      {cell.left, cell.top}};
            context.drawQuad(&turns->texture(), corners, uv, colors, state.world, blend);
            continue;
        }
        // Clockwise spin in a y-up space.
        const float cs = std::cos(p.rotation * kDegToRad), sn = std::sin(p.rotation * kDegToRad);
        // At 90 degrees the top right corner (h, h) lands at (h, -h), the bottom right.
        auto corner = [&](float x, float y) {
            return Vec2{p.pos.x + x * cs + y * sn, p.pos.y - x * sn + y * cs};
        };
        const Vec2 corners[4] = {corner(-half, -half), corner(half, -half), corner(half, half),
                                 corner(-half, half)};
        context.drawQuad(texture_.get(), corners, kUv, colors, state.world, blend);
    }
}

}  // namespace engine
