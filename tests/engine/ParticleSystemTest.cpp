#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "engine/fx/ParticleSystem.h"

using engine::Director;
using engine::ParticleConfig;
using engine::ParticleSystem;

namespace {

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

class ParticleSystemTest : public testsupport::RenderStage {};

TEST_F(ParticleSystemTest, FinishedSystemRemovesItselfWhenAsked) {
    auto system = ParticleSystem::createWithConfig(burst(), nullptr);
    ASSERT_TRUE(system);
    system->setAutoRemoveOnFinish(true);
    scene_->addChild(system);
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
    EXPECT_LE(endless->getParticleCount(), forever.maxParticles);
    EXPECT_GT(endless->getParticleCount(), 0);
}

TEST_F(ParticleSystemTest, ParticlesDrawAroundTheEmitter) {
    ParticleConfig glow = burst();
    glow.duration = -1;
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
    EXPECT_RGB(at(20, 20), 0, 0, 0);
}

TEST_F(ParticleSystemTest, FileWithAMissingPictureDrawsDotsAndAMissingFileGivesNothing) {
    testsupport::writeFile(
        dir_ + "fx.plist",
        "<plist><dict><key>maxParticles</key><integer>10</integer>"
        "<key>particleLifespan</key><real>1</real><key>duration</key><real>0.2</real>"
        "<key>sourcePositionx</key><real>160</real><key>sourcePositiony</key><real>240</real>"
        "<key>textureFileName</key><string>gone.png</string></dict></plist>");
    testsupport::LogCapture log;
    auto system = ParticleSystem::create(dir_ + "fx.plist");
    ASSERT_TRUE(system);
    EXPECT_EQ(system->getTexture(), ParticleSystem::defaultTexture());
    EXPECT_EQ(system->getPosition(), (engine::Vec2{160, 240}));
    EXPECT_EQ(system->getConfig().maxParticles, 10);
    EXPECT_EQ(log.count("drawing dots"), 1);
    EXPECT_FALSE(ParticleSystem::create(dir_ + "absent.plist"));
    testsupport::writeFile(dir_ + "bad.plist", "<plist><dict><key>maxParticles</key>");
    EXPECT_FALSE(ParticleSystem::create(dir_ + "bad.plist"));
}

TEST_F(ParticleSystemTest, PictureBesideTheFileIsUsed) {
    testsupport::writePicture(dir_ + "spark.png", 8, 8, {255, 255, 255, 255});
    testsupport::writeFile(dir_ + "spark.plist",
                           "<plist><dict><key>maxParticles</key><integer>5</integer>"
                           "<key>particleLifespan</key><real>1</real>"
                           "<key>textureFileName</key><string>spark.png</string></dict></plist>");
    auto system = ParticleSystem::create(dir_ + "spark.plist");
    ASSERT_TRUE(system);
    ASSERT_TRUE(system->getTexture());
    EXPECT_EQ(system->getTexture()->width(), 8);
}

}  // namespace
