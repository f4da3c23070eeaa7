#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/fx/ParticleConfig.h"
#include "engine/fx/SpinAtlas.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Texture.h"

namespace engine {

// Particles from a particle file: emits for the file's duration (or for ever), moves every
// particle by its emitter mode, and draws each as a tinted, spinning square of its picture.
// Particles live in the system's own space, so they move with the node. The file's source
// position becomes the node's position; callers place the effect afterwards.
//
// With auto-removal on, a finished system (no longer emitting and no particle left) removes
// itself from its parent. Random choices use the system's own generator, never the game's.
class ParticleSystem : public Node {
public:
    // Null when the file cannot be read or emits nothing. A texture that cannot be read is
    // replaced by a soft round dot (logged once).
    static RefPtr<ParticleSystem> create(const std::string& plistFile);
    static RefPtr<ParticleSystem> createWithConfig(const ParticleConfig& config, TexturePtr texture);

    void setAutoRemoveOnFinish(bool remove) { autoRemove_ = remove; }
    [[nodiscard]] bool isAutoRemoveOnFinish() const { return autoRemove_; }
    // Stops emitting; live particles play out.
    void stopSystem();
    // Starts again from the beginning, without particles.
    void resetSystem();
    [[nodiscard]] bool isActive() const { return active_; }
    [[nodiscard]] int getParticleCount() const { return static_cast<int>(particles_.size()); }
    [[nodiscard]] const ParticleConfig& getConfig() const { return config_; }
    [[nodiscard]] const TexturePtr& getTexture() const { return texture_; }

    void onEnter() override;
    void update(float dt) override;
    void draw(DrawContext& context, const DrawState& state) override;

    // The dot used when a particle file names no readable picture.
    static TexturePtr defaultTexture();

private:
    struct Particle {
        Vec2 pos;
        ColorF color, deltaColor;
        float size, deltaSize;
        float rotation, deltaRotation;
        float life;
        Vec2 dir;  // gravity mode: velocity
        float radialAccel, tangentialAccel;
        float angle, degreesPerSecond, radius, deltaRadius;  // radius mode
    };

    void emit();
    void step(Particle& p, float dt) const;
    // The turned copies of the picture when particles spin and the renderer draws turned
    // squares slowly; null otherwise.
    const SpinAtlas* turnsFor(const DrawContext& context);
    float random11();  // uniform in [-1, 1]

    ParticleConfig config_;
    TexturePtr texture_;
    std::optional<SpinAtlas> turns_;
    bool turnsMade_ = false;
    std::vector<Particle> particles_;
    float elapsed_ = 0;
    float emitCounter_ = 0;
    bool active_ = true;
    bool autoRemove_ = false;
    uint32_t seed_ = 0x9E3779B9u;
};

}  // namespace engine
