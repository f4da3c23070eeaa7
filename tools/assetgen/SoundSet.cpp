#include "SoundSet.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <string>

#include "SoundSynth.h"

namespace assetgen {

namespace {

struct SoundFile {
    const char* file;    // resource name
    const char* recipe;  // SoundSynth::effect name
};

// The twelve effects the game preloads at launch.
constexpr SoundFile kSounds[] = {
    {"sound/draw_card1-wav.mp3", "draw_card1"},
    {"sound/draw_card3-wav.mp3", "draw_card3"},
    {"sound/card_error-wav.mp3", "card_error"},
    {"sound/new_deal-wav.mp3", "new_deal"},
    {"sound/main_menu_slide_in-wav.wav", "slide_in"},
    {"sound/main_menu_slide_out-wav.wav", "slide_out"},
    {"sound/new_record.mp3", "new_record"},
    {"sound/undo.mp3", "undo"},
    {"sound/victory-wav.mp3", "victory"},
    {"sound/place_card-wav.mp3", "place_card"},
    {"sound/Achievement.mp3", "achievement"},
    {"sound/cardbacksite-wav.mp3", "theme_pick"},
};

bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Runs lame on a WAV file with a fixed argument list (no shell), so no file name can turn into a
// command. True when lame ran and succeeded.
bool runLame(const std::string& wavPath, const std::string& mp3Path) {
    const char* argv[] = {"lame", "--quiet",       "--noreplaygain", "-m",   "m", "-b", "96", "-q",
                          "2",    wavPath.c_str(), mp3Path.c_str(),  nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "lame", nullptr, nullptr, const_cast<char* const*>(argv), environ) != 0)
        return false;
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return false;
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

void writeSounds(OutputDir& out) {
    for (const SoundFile& sound : kSounds) {
        const std::string name = sound.file;
        const std::string wav = SoundSynth::wav(SoundSynth::effect(sound.recipe));
        if (endsWith(name, ".wav")) {
            out.saveBytes(name, wav);
            continue;
        }
        // MP3: the WAV goes to a temporary file beside the target, lame encodes it, the
        // temporary file is removed whatever happened.
        const std::string temp = name + ".tmp.wav";
        if (!out.saveBytes(temp, wav)) continue;
        const bool ok = runLame(out.fullPath(temp), out.fullPath(name));
        std::error_code ec;
        std::filesystem::remove(out.fullPath(temp), ec);
        if (!ok) out.fail("lame could not encode " + name + " (is the lame package installed?)");
    }
}

}  // namespace assetgen
