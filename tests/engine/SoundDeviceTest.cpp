/*
 * Checks the guess whether a machine can play sound, with a temporary directory in place of /dev
 * and a map in place of the process environment. The tests describe a machine through touch() and
 * env_, and present() hands both to the probe and returns its verdict.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "engine/media/SoundDevice.h"

namespace {

namespace fs = std::filesystem;

// A made-up machine: its /dev and its environment.
class SoundDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() / ("pyramid-sound-" + std::to_string(::getpid()));
        // Clearing first lets the table test call SetUp() again for each case without devices left
        // from the one before.
        fs::remove_all(root_);
        fs::create_directories(root_ / "dev");
        fs::create_directories(root_ / "run");
    }
    void TearDown() override { fs::remove_all(root_); }

    void touch(const std::string& relative) {
        fs::create_directories((root_ / relative).parent_path());
        std::ofstream(root_ / relative) << "";
    }
    [[nodiscard]] bool present() const {
        engine::SoundDevice::Probe probe;
        probe.devRoot = (root_ / "dev").string();
        probe.environment = [this](const char* name) -> const char* {
            const auto it = env_.find(name);
            // Null means unset, which differs from set but empty. The pointer refers to the string
            // in env_, so it holds while the map is unchanged.
            return it == env_.end() ? nullptr : it->second.c_str();
        };
        return engine::SoundDevice::isLikelyPresent(probe);
    }

    fs::path root_;
    std::map<std::string, std::string> env_;
};

TEST_F(SoundDeviceTest, AMachineWithoutCardOrServerHasNoSound) {
    EXPECT_FALSE(present());
    env_["XDG_RUNTIME_DIR"] = (root_ / "run").string();
    EXPECT_FALSE(present());
    // Capture devices and the control device do not play anything.
    touch("dev/snd/controlC0");
    touch("dev/snd/pcmC0D0c");
    touch("dev/snd/timer");
    EXPECT_FALSE(present());
    // An empty driver name counts as no choice at all.
    env_["SDL_AUDIODRIVER"] = "";
    EXPECT_FALSE(present());
}

TEST_F(SoundDeviceTest, APlaybackDeviceOrASoundServerCounts) {
    const struct {
        const char* file;  // below the made-up root; "" for none
        const char* variable;
        const char* value;
    } cases[] = {
        {"dev/snd/pcmC1D3p", "", ""},
        {"dev/dsp", "", ""},
        {"run/pulse/native", "XDG_RUNTIME_DIR", ""},
        {"run/pipewire-0", "XDG_RUNTIME_DIR", ""},
        {"", "PULSE_SERVER", "tcp:soundbox"},
        // A driver chosen by hand is trusted, the dummy one of the tests included.
        {"", "SDL_AUDIODRIVER", "dummy"},
    };
    for (const auto& c : cases) {
        SetUp();
        env_.clear();
        if (*c.file) touch(c.file);
        // An empty value stands for the run directory, whose path is known only at run time.
        if (*c.variable) env_[c.variable] = *c.value ? c.value : (root_ / "run").string();
        EXPECT_TRUE(present()) << c.file << c.variable;
    }
}

}  // namespace
