/*
 * Checks that one switch governs both effects and music and that its state reaches the settings
 * store. A listener on the shared audio engine records the file and loop flag of every play it is
 * told about, so the tests compare a list instead of needing audible sound.
 */
#include <string>
#include <utility>
#include <vector>

#include "engine/media/AudioEngine.h"
#include "game/SettingsKeys.h"
#include "host/HostTestFixture.h"
#include "screen/SoundSwitch.h"

namespace {

class SoundSwitchTest : public HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        engine::AudioEngine::share()->setPlayListener(
            [this](const std::string& file, bool loop) { played_.emplace_back(file, loop); });
    }
    void TearDown() override {
        // The listener captures this fixture and the engine is shared, so it is cleared first; a
        // later play would otherwise write into a destroyed played_.
        engine::AudioEngine::share()->setPlayListener(nullptr);
        engine::AudioEngine::share()->end();
        HostTest::TearDown();
    }

    std::vector<std::pair<std::string, bool>> played_;
};

TEST_F(SoundSwitchTest, SoundIsOnUntilSwitchedAndEachSwitchFlipsIt) {
    EXPECT_TRUE(SoundSwitch::isSoundOn());
    SoundSwitch::soundSwitch();
    EXPECT_FALSE(SoundSwitch::isSoundOn());
    // The fallback is true, so reading false proves that the switch was stored.
    EXPECT_FALSE(store().getBool(SettingsKeys::kIsSoundOn, true));
    SoundSwitch::soundSwitch();
    EXPECT_TRUE(SoundSwitch::isSoundOn());
    // With an argument the call sets the state instead of flipping it, so a repeated false stays
    // off.
    SoundSwitch::soundSwitch(false);
    SoundSwitch::soundSwitch(false);
    EXPECT_FALSE(SoundSwitch::isSoundOn());
}

TEST_F(SoundSwitchTest, EffectsAndMusicPlayOnlyWhileSoundIsOn) {
    SoundSwitch::playSound("sound/main_menu_slide_in-wav.wav", false);
    SoundSwitch::playBackGroundSound("sound/bg.mp3", true);
    SoundSwitch::soundSwitch(false);
    SoundSwitch::playSound("sound/main_menu_slide_out-wav.wav", false);
    SoundSwitch::playBackGroundSound("sound/bg.mp3", true);
    SoundSwitch::playSound(nullptr, false);
    EXPECT_EQ(played_, (std::vector<std::pair<std::string, bool>>{{"sound/main_menu_slide_in-wav.wav", false},
                                                                  {"sound/bg.mp3", true}}));
}

}  // namespace
