/*
 * Checks how the shared audio engine plays, refuses, preloads and stops sounds, and when it closes
 * its output device. The tests write small generated WAV files into a temporary directory and hand
 * their paths to the engine, so real decoding takes place. Because the engine is one shared
 * object, the fixture ends it around each test and puts back the library, listener and volumes.
 * Failures show up as a zero id and as captured log lines, which are counted to prove that a
 * repeated failure is reported once.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

#include "FontTestSupport.h"
#include "engine/media/AudioEngine.h"
#include "engine/media/MixerLibrary.h"

using engine::AudioEngine;

namespace {

// A short mono 16-bit WAV tone.
std::string toneWav(int samples) {
    // At this rate 22050 samples last one second and 4000 last about 0.18 s.
    const int rate = 22050;
    // Writes the lowest byte first, as WAV requires: 22050 is 0x5622 and becomes 22 56 00 00.
    auto le = [](uint32_t v, int bytes) {
        std::string s;
        for (int i = 0; i < bytes; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
        return s;
    };
    std::string data;
    for (int i = 0; i < samples; ++i) {
        // The peak of 8000 stays well inside the 16-bit range, and 0.1 radian a sample makes a
        // period of about 63 samples.
        const auto v = static_cast<int16_t>(8000 * std::sin(i * 0.1));
        data += le(static_cast<uint16_t>(v), 2);
    }
    // The RIFF size counts what follows it: 4 bytes for WAVE, 24 for the format chunk, 8 for the
    // data header, then the data. With 100 samples that is 36 + 200 = 236. The byte rate is rate x
    // 2 because one mono sample takes two bytes.
    return "RIFF" + le(36 + static_cast<uint32_t>(data.size()), 4) + "WAVEfmt " + le(16, 4) + le(1, 2) +
           le(1, 2) + le(rate, 4) + le(rate * 2, 4) + le(2, 2) + le(16, 2) + "data" +
           le(static_cast<uint32_t>(data.size()), 4) + data;
}

class AudioEngineTest : public ::testing::Test {
protected:
    // The driver must be named before a device opens. The last argument of setenv, 0, keeps a
    // driver already set in the environment. Calling end() then drops what an earlier test left in
    // the shared engine.
    void SetUp() override {
        ::setenv("SDL_AUDIODRIVER", "dummy", 0);
        dir_ = testing_support::makeTempDir("audio");
        audio_ = AudioEngine::share();
        audio_->end();
    }
    // Clearing the listener matters because the tests' listeners capture local variables by
    // reference, and the engine outlives them.
    void TearDown() override {
        audio_->useMixerLibrary(engine::MixerLibrary::kFile);
        audio_->setPlayListener(nullptr);
        audio_->setEffectsVolume(1);
        audio_->setBackgroundMusicVolume(1);
        audio_->end();
    }
    std::string dir_;
    AudioEngine* audio_ = nullptr;
};

TEST_F(AudioEngineTest, MissingFileLogsOncePlaysNothingAndStillTellsTheListener) {
    std::vector<std::string> asked;
    audio_->setPlayListener([&](const std::string& file, bool) { asked.push_back(file); });
    testing_support::LogCapture log;
    const std::string missing = dir_ + "sound/none.mp3";
    audio_->preloadEffect(missing);
    EXPECT_EQ(audio_->playEffect(missing), 0u);
    EXPECT_EQ(audio_->playEffect(missing, true, 1.0f, 0.0f, 1.0f), 0u);
    audio_->playBackgroundMusic(missing);
    EXPECT_FALSE(audio_->isBackgroundMusicPlaying());
    // Several attempts on the same path share a single log line.
    EXPECT_EQ(log.count("[audio] cannot play " + missing), 1);
    // Two effects and one piece of music were asked for. The preload does not reach the listener.
    EXPECT_EQ(asked.size(), 3u);
    // Zero is the id a failed playEffect returns, so a caller may pass it back without checking.
    audio_->stopEffect(0);  // harmless
    audio_->unloadEffect(missing);
}

TEST_F(AudioEngineTest, UndecodableFileLogsOnceAndPlaysNothing) {
    // The file exists and starts with the right tag, so the failure comes from decoding and not
    // from finding it.
    testing_support::writeFile(dir_ + "noise.wav", "RIFF but not really");
    testing_support::LogCapture log;
    EXPECT_EQ(audio_->playEffect(dir_ + "noise.wav"), 0u);
    EXPECT_EQ(audio_->playEffect(dir_ + "noise.wav"), 0u);
    EXPECT_EQ(log.count("[audio] cannot play"), 1);
}

TEST_F(AudioEngineTest, LoopingEffectPlaysUntilStoppedAndIdsStayDistinct) {
    testing_support::writeFile(dir_ + "tone.wav", toneWav(4000));
    audio_->preloadEffect(dir_ + "tone.wav");
    // The tone lasts under a fifth of a second, so looping is what keeps it playing through the
    // checks.
    const unsigned first = audio_->playEffect(dir_ + "tone.wav", true, 1.0f, -0.5f, 0.8f);
    const unsigned second = audio_->playEffect(dir_ + "tone.wav", true, 1.0f, 1.0f, 0.2f);
    ASSERT_NE(first, 0u) << "dummy audio device did not open";
    // An id names one playing, not a file: stopping the first leaves the second running.
    EXPECT_NE(second, first);
    EXPECT_TRUE(audio_->isEffectPlaying(first));
    audio_->stopEffect(first);
    EXPECT_FALSE(audio_->isEffectPlaying(first));
    EXPECT_TRUE(audio_->isEffectPlaying(second));
    audio_->stopAllEffects();
    EXPECT_FALSE(audio_->isEffectPlaying(second));
}

// Effects asked for ahead are decoded one a call of preloadNext(), not when asked for: the
// start of the game asks for them all before its first frame.
TEST_F(AudioEngineTest, PreloadsWaitForPreloadNextAndGoOneAtATime) {
    testing_support::writeFile(dir_ + "tone.wav", toneWav(100));
    testing_support::writeFile(dir_ + "noise.wav", "RIFF but not really");
    testing_support::LogCapture log;
    // The broken file goes first because its log line reveals the moment at which it is decoded.
    audio_->preloadEffect(dir_ + "noise.wav");
    audio_->preloadEffect(dir_ + "tone.wav");
    EXPECT_EQ(log.count("[audio]"), 0) << "a preload decoded at once";
    // The result tells whether more work waits. This call takes the broken file and leaves the
    // tone, the next takes the tone and answers false, and a call on the empty queue is false too.
    EXPECT_TRUE(audio_->preloadNext());
    EXPECT_EQ(log.count("[audio] cannot play " + dir_ + "noise.wav"), 1);
    EXPECT_FALSE(audio_->preloadNext());
    EXPECT_FALSE(audio_->preloadNext());
    EXPECT_NE(audio_->playEffect(dir_ + "tone.wav"), 0u);
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(AudioEngineTest, WithoutTheMixerLibrarySoundIsOffWithOneLogLine) {
    audio_->end();
    // The name is changed after end(), while no mixer library is in use, so the next load goes by
    // the new name.
    audio_->useMixerLibrary("libpyramid-no-such-mixer.so.0");
    testing_support::writeFile(dir_ + "tone.wav", toneWav(100));
    int asked = 0;
    audio_->setPlayListener([&](const std::string&, bool) { ++asked; });
    testing_support::LogCapture log;
    audio_->preloadEffect(dir_ + "tone.wav");
    // Nothing can be decoded, yet the answer must be false, or a caller looping until the queue is
    // empty would not stop.
    EXPECT_FALSE(audio_->preloadNext());
    EXPECT_EQ(audio_->playEffect(dir_ + "tone.wav"), 0u);
    audio_->playBackgroundMusic(dir_ + "tone.wav");
    EXPECT_FALSE(audio_->isBackgroundMusicPlaying());
    audio_->setEffectsVolume(0.5f);
    audio_->stopAllEffects();
    EXPECT_EQ(asked, 2);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("cannot load the sound library"), std::string::npos) << log.lines()[0];
    EXPECT_NE(log.lines()[0].find("libpyramid-no-such-mixer.so.0"), std::string::npos) << log.lines()[0];
    EXPECT_NE(log.lines()[0].find("sound is off"), std::string::npos) << log.lines()[0];

    // With the library back, sound starts again.
    audio_->end();
    // The same path failed a moment ago and plays now, so the failure is not remembered past
    // end().
    audio_->useMixerLibrary(engine::MixerLibrary::kFile);
    EXPECT_NE(audio_->playEffect(dir_ + "tone.wav"), 0u);
}

TEST_F(AudioEngineTest, PitchIsIgnoredWithOneLogLine) {
    testing_support::writeFile(dir_ + "tone.wav", toneWav(100));
    testing_support::LogCapture log;
    // An unsupported pitch does not refuse the sound; it still gets an id. The second, different
    // pitch adds no log line.
    EXPECT_NE(audio_->playEffect(dir_ + "tone.wav", false, 1.5f), 0u);
    audio_->playEffect(dir_ + "tone.wav", false, 0.5f);
    EXPECT_EQ(log.count("pitch"), 1);
}

TEST_F(AudioEngineTest, VolumesAreClampedToZeroToOne) {
    audio_->setEffectsVolume(2.0f);
    EXPECT_FLOAT_EQ(audio_->effectsVolume(), 1.0f);
    audio_->setEffectsVolume(-1.0f);
    EXPECT_FLOAT_EQ(audio_->effectsVolume(), 0.0f);
    audio_->setBackgroundMusicVolume(0.25f);
    EXPECT_FLOAT_EQ(audio_->backgroundMusicVolume(), 0.25f);
}

TEST_F(AudioEngineTest, BackgroundMusicPlaysAndStops) {
    testing_support::writeFile(dir_ + "music.wav", toneWav(22050));
    audio_->playBackgroundMusic(dir_ + "music.wav", true);
    EXPECT_TRUE(audio_->isBackgroundMusicPlaying());
    audio_->stopBackgroundMusic();
    EXPECT_FALSE(audio_->isBackgroundMusicPlaying());
}

}  // namespace

namespace {

// Times are passed in as plain seconds, so the test covers twelve seconds without waiting.
TEST_F(AudioEngineTest, ASilentDeviceClosesAfterTwoSecondsAndTheNextSoundOpensIt) {
    testing_support::writeFile(dir_ + "tone.wav", toneWav(2000));
    audio_->preloadEffect(dir_ + "tone.wav");
    // Decoding opens the device, even though nothing has been played yet.
    audio_->preloadNext();
    ASSERT_TRUE(audio_->isDeviceOpen());
    const unsigned looping = audio_->playEffect(dir_ + "tone.wav", true);
    ASSERT_NE(looping, 0u);
    // While a sound plays the device stays open however long, and the host looks again soon.
    for (double t : {0.0, 5.0, 10.0}) audio_->closeWhenSilent(t);
    EXPECT_TRUE(audio_->isDeviceOpen());
    // While a sound plays its end is not known in advance, so the engine asks to be looked at
    // again within half a second.
    EXPECT_LE(audio_->secondsUntilSilentClose(10), 0.5);
    audio_->stopEffect(looping);
    // This call is the first to find silence, so the two seconds run from 10 to 12. At 10.5 there
    // are 1.5 left, and at 11.9 the device must still be open.
    audio_->closeWhenSilent(10);
    EXPECT_NEAR(audio_->secondsUntilSilentClose(10.5), 1.5, 1e-9);
    audio_->closeWhenSilent(11.9);
    EXPECT_TRUE(audio_->isDeviceOpen()) << "closed before two seconds of silence";
    audio_->closeWhenSilent(12);
    EXPECT_FALSE(audio_->isDeviceOpen());
    // With the device closed there is nothing to wait for, and infinity lets the host rest without
    // a deadline.
    EXPECT_EQ(audio_->secondsUntilSilentClose(12), std::numeric_limits<double>::infinity());
    // The decoded effect is kept: it plays again at once on a device opened for it.
    const unsigned again = audio_->playEffect(dir_ + "tone.wav", true);
    EXPECT_NE(again, 0u);
    EXPECT_TRUE(audio_->isDeviceOpen());
    EXPECT_TRUE(audio_->isEffectPlaying(again));
    audio_->stopAllEffects();
}

}  // namespace
