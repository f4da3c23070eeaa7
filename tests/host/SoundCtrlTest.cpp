/*
 * Checks that the stored sound setting decides whether effects and music are played. The fixture
 * listens to the shared AudioEngine: a request that SoundCtrl lets through lands in played_ with
 * its file and loop flag, and one held back leaves no entry.
 */
#include <string>
#include <utility>
#include <vector>

#include "engine/media/AudioEngine.h"
#include "game/SettingsKeys.h"
#include "host/HostTestFixture.h"
#include "screen/SoundCtrl.h"

namespace {

class SoundCtrlTest : public HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        engine::AudioEngine::share()->setPlayListener(
            [this](const std::string& file, bool loop) { played_.emplace_back(file, loop); });
    }
    void TearDown() override {
        // The listener points to this fixture and the engine is shared, so it is taken off before
        // the fixture goes.
        engine::AudioEngine::share()->setPlayListener(nullptr);
        engine::AudioEngine::share()->end();
        HostTest::TearDown();
    }

    std::vector<std::pair<std::string, bool>> played_;
};

TEST_F(SoundCtrlTest, SoundIsOnUntilSwitchedAndEachSwitchFlipsIt) {
    EXPECT_TRUE(SoundCtrl::isSoundOn());
    SoundCtrl::soundSwitch();
    EXPECT_FALSE(SoundCtrl::isSoundOn());
    // The fallback is true, so false can only come from a value the switch really stored.
    EXPECT_FALSE(store().getBool(SettingsKeys::kIsSoundOn, true));
    SoundCtrl::soundSwitch();
    EXPECT_TRUE(SoundCtrl::isSoundOn());
    // With an argument the switch sets the state instead of flipping it, so repeating false
    // changes nothing.
    SoundCtrl::soundSwitch(false);
    SoundCtrl::soundSwitch(false);
    EXPECT_FALSE(SoundCtrl::isSoundOn());
}

TEST_F(SoundCtrlTest, EffectsAndMusicPlayOnlyWhileSoundIsOn) {
    SoundCtrl::playSound("sound/main_menu_slide_in-wav.wav", false);
    SoundCtrl::playBackGroundSound("sound/bg.mp3", true);
    SoundCtrl::soundSwitch(false);
    SoundCtrl::playSound("sound/main_menu_slide_out-wav.wav", false);
    SoundCtrl::playBackGroundSound("sound/bg.mp3", true);
    SoundCtrl::playSound(nullptr, false);
    EXPECT_EQ(played_, (std::vector<std::pair<std::string, bool>>{{"sound/main_menu_slide_in-wav.wav", false},
                                                                  {"sound/bg.mp3", true}}));
}

}  // namespace
