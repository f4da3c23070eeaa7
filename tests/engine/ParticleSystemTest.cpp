/*
 * Runs particle systems on the headless stage of RenderStage and checks their life cycle, their
 * loading from plist files and their look in the captured frame. A config goes into
 * createWithConfig, or create reads one from a file; the system joins scene_, and stepping the
 * shared Director moves its time on, so the frame counts below decide what has been emitted or has
 * died. The drawing tests then call capture() and probe pixels. The last test asks SpinAtlas
 * directly, without stepping or drawing.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>

#include "RenderTestSupport.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/fx/SpinAtlas.h"
#include "engine/render/Sprite.h"

using engine::Director;
using engine::ParticleConfig;
using engine::ParticleSystem;

namespace {

// Emits 200 a second for 0.1 s, about 20 particles in all, well under the cap of 50. Their lives
// are longer than the emission, so some are still flying when it ends.
ParticleConfig burst() {
    ParticleConfig c;
    c.duration = 0.1f;
    c.maxParticles = 50;
    c.emissionRate = 200;
    c.life = 0.3f;
    c.lifeVariance = 0.1f;
    c.speed = 50;
    c.angleVariance = 180;
    c.startSize = 8;
    c.endSize = 2;
    return c;
}

class ParticleSystemTest : public testing_support::RenderStage {};

TEST_F(ParticleSystemTest, FinishedSystemRemovesItselfWhenAsked) {
    auto system = ParticleSystem::createWithConfig(burst(), nullptr);
    ASSERT_TRUE(system);
    system->setAutoRemoveOnFinish(true);
    scene_->addChild(system);
    // Three frames must end inside the 0.1 s of emission, with at least one particle out.
    Director::share()->stepFrames(3);
    EXPECT_GT(system->getParticleCount(), 0);
    EXPECT_TRUE(system->isActive());
    Director::share()->stepFrames(7);  // past the 0.1 s of emission
    EXPECT_FALSE(system->isActive());
    EXPECT_EQ(system->getParent(), scene_.get());  // particles still flying
    Director::share()->stepFrames(30);             // longest life 0.4 s
    EXPECT_EQ(system->getParticleCount(), 0);
    EXPECT_EQ(system->getParent(), nullptr);
}

TEST_F(ParticleSystemTest, WithoutAutoRemovalOrWithoutEndTheSystemStays) {
    auto once = ParticleSystem::createWithConfig(burst(), nullptr);
    ParticleConfig forever = burst();
    // A negative duration means emission without end, so the removal asked for below has no finish
    // to act on.
    forever.duration = -1;
    auto endless = ParticleSystem::createWithConfig(forever, nullptr);
    endless->setAutoRemoveOnFinish(true);
    scene_->addChild(once);
    scene_->addChild(endless);
    Director::share()->stepFrames(120);
    EXPECT_EQ(once->getParent(), scene_.get());
    EXPECT_EQ(once->getParticleCount(), 0);
    EXPECT_EQ(endless->getParent(), scene_.get());
    EXPECT_TRUE(endless->isActive());
    // At 200 a second and about 0.3 s of life some 60 particles would be alive at once, so the cap
    // of 50 is really put to use.
    EXPECT_LE(endless->getParticleCount(), forever.maxParticles);
    EXPECT_GT(endless->getParticleCount(), 0);
}

TEST_F(ParticleSystemTest, ParticlesDrawAroundTheEmitter) {
    ParticleConfig glow = burst();
    glow.duration = -1;
    // With no speed and a life far beyond the ten frames, the particles pile up on the emitter,
    // where additive drawing sums their light.
    glow.speed = 0;
    glow.life = 5;
    glow.startSize = 30;
    glow.endSize = -1;
    glow.additive = true;
    auto system = ParticleSystem::createWithConfig(glow, nullptr);
    system->setPosition(100, 100);
    scene_->addChild(system);
    Director::share()->stepFrames(10);
    capture();
    EXPECT_GT(at(100, 100).r, 100);
    // 80 units off on both axes, while a particle of size 30 reaches 15 from its centre.
    EXPECT_RGB(at(20, 20), 0, 0, 0);
}

TEST_F(ParticleSystemTest, FileWithAMissingPictureDrawsDotsAndAMissingFileGivesNothing) {
    testing_support::writeFile(
        dir_ + "fx.plist",
        "<plist><dict><key>maxParticles</key><integer>10</integer>"
        "<key>particleLifespan</key><real>1</real><key>duration</key><real>0.2</real>"
        "<key>sourcePositionx</key><real>160</real><key>sourcePositiony</key><real>240</real>"
        "<key>textureFileName</key><string>gone.png</string></dict></plist>");
    // Set up before create() so that the message about the picture is caught.
    testing_support::LogCapture log;
    auto system = ParticleSystem::create(dir_ + "fx.plist");
    ASSERT_TRUE(system);
    EXPECT_EQ(system->getTexture(), ParticleSystem::defaultTexture());
    EXPECT_EQ(system->getPosition(), (engine::Vec2{160, 240}));
    EXPECT_EQ(system->getConfig().maxParticles, 10);
    EXPECT_EQ(log.count("drawing dots"), 1);
    EXPECT_FALSE(ParticleSystem::create(dir_ + "absent.plist"));
    // Cut off after a key: a file that exists but does not parse gives null, just as an absent one
    // does.
    testing_support::writeFile(dir_ + "bad.plist", "<plist><dict><key>maxParticles</key>");
    EXPECT_FALSE(ParticleSystem::create(dir_ + "bad.plist"));
}

TEST_F(ParticleSystemTest, PictureBesideTheFileIsUsed) {
    testing_support::writePicture(dir_ + "spark.png", 8, 8, {255, 255, 255, 255});
    // textureFileName is a bare name, so the picture has to be looked up beside the plist.
    testing_support::writeFile(dir_ + "spark.plist",
                           "<plist><dict><key>maxParticles</key><integer>5</integer>"
                           "<key>particleLifespan</key><real>1</real>"
                           "<key>textureFileName</key><string>spark.png</string></dict></plist>");
    auto system = ParticleSystem::create(dir_ + "spark.plist");
    ASSERT_TRUE(system);
    ASSERT_TRUE(system->getTexture());
    EXPECT_EQ(system->getTexture()->width(), 8);
}

// A picture 32 × 32, clear but for a white bar across its middle (rows 12 to 19).
std::string writeBar(const std::string& path) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 32, 32, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, 0);
    // Centred on row 16: from the middle of the picture the bar reaches 16 out along its length
    // and 4 across.
    SDL_Rect bar{0, 12, 32, 8};
    SDL_FillRect(s, &bar, SDL_MapRGBA(s->format, 255, 255, 255, 255));
    IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
    return path;
}

TEST_F(ParticleSystemTest, SpinningParticlesShowTheirPictureTurned) {
    const std::string bar = writeBar(dir_ + "bar.png");
    // Drawn once first: the picture is on the renderer and has let its pixels go.
    auto shown = engine::Sprite::create(bar);
    // Covers x 4..36 and y 164..196, clear of the probes round (100, 100).
    shown->setPosition(20, 180);
    scene_->addChild(shown);
    Director::share()->stepFrames(1);
    for (float degrees : {0.0f, 90.0f, 45.0f, -30.0f}) {
        SCOPED_TRACE(degrees);
        ParticleConfig one;
        // A single particle that lives 100 s, with equal start and end spin, holds its angle; size
        // 32 shows the picture at its own scale.
        one.maxParticles = 1;
        one.emissionRate = 100;
        one.life = 100;
        one.startSize = 32;
        one.startSpin = one.endSpin = degrees;
        auto system = ParticleSystem::createWithConfig(one, engine::TextureCache::share()->addImage(bar));
        system->setPosition(100, 100);
        scene_->addChild(system);
        Director::share()->stepFrames(2);
        ASSERT_EQ(system->getParticleCount(), 1);
        capture();
        // At 90 degrees the first probe is (100, 88), straight below the centre, and the third is
        // (112, 100). A distance of 12 is inside the bar's reach of 16 but outside its half-width
        // of 4.
        const float r = degrees * 3.14159265f / 180;
        // Along the bar, turned clockwise (y up), and across it.
        EXPECT_RGB(at(100 + 12 * std::cos(r), 100 - 12 * std::sin(r)), 255, 255, 255);
        EXPECT_RGB(at(100 - 12 * std::cos(r), 100 + 12 * std::sin(r)), 255, 255, 255);
        EXPECT_RGB(at(100 + 12 * std::sin(r), 100 + 12 * std::cos(r)), 0, 0, 0);
        // Taken away so that the next angle is drawn alone on the same spot.
        system->removeFromParent();
    }
}

TEST_F(ParticleSystemTest, OnlyPicturesThatChangeWhenTurnedAreTurnedInAdvance) {
    const auto dot = engine::SpinAtlas::of(ParticleSystem::defaultTexture());
    ASSERT_TRUE(dot);
    EXPECT_TRUE(dot->isRound());
    // A round picture looks the same at any angle, so the atlas hands back the original texture
    // and no turned copies.
    EXPECT_EQ(&dot->texture(), ParticleSystem::defaultTexture().get());

    const auto bar =
        engine::SpinAtlas::of(engine::TextureCache::share()->addImage(writeBar(dir_ + "bar.png")));
    ASSERT_TRUE(bar);
    EXPECT_FALSE(bar->isRound());
    // Room for the bar's ends at any turn (16 out and 4 across), no more.
    EXPECT_NEAR(bar->sideRatio(), (2 * std::hypot(16.0f, 4.0f) + 2) / 32, 0.05f);
    // Angles snap to the nearest of kTurns steps: full turns and negative angles wrap round, and
    // 0.4 of a step falls back to 0. The bar looks alike after half a turn, yet 90 and 270 keep
    // cells of their own.
    const float step = 360.0f / engine::SpinAtlas::kTurns;
    auto same = [&](float a, float b) {
        const auto x = bar->cellFor(a), y = bar->cellFor(b);
        return x.left == y.left && x.top == y.top && x.right == y.right && x.bottom == y.bottom;
    };
    EXPECT_TRUE(same(360, 0));
    EXPECT_TRUE(same(-step, 360 - step));
    EXPECT_TRUE(same(step * 0.4f, 0));
    EXPECT_FALSE(same(step, 0));
    EXPECT_FALSE(same(90, 270));
    // Made once: a second system finds the turns in the cache.
    const auto again = engine::SpinAtlas::of(engine::TextureCache::share()->addImage(dir_ + "bar.png"));
    ASSERT_TRUE(again);
    EXPECT_EQ(&again->texture(), &bar->texture());
}

}  // namespace
