/*
 * Turns the program's argument words into one AppOptions value, or into nothing plus an error text
 * for the first option that fails. The loop in parse walks the words once; flags set a field,
 * while options with a value go through two small lambdas that move the loop index past the word
 * they use. The helpers above it check the text of seeds, whole numbers and renderer names. When
 * an option is repeated, the last value wins, and unknown words are collected in rest instead of
 * failing. The frame default for offscreen runs is set after the loop, so the order of --frames
 * and --offscreen does not matter.
 */
#include "app/AppOptions.h"

#include <SDL.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>

namespace {

// A word that is another option, not a value: "--deal --offscreen", but "--deal -1" is a
// (bad) seed.
bool isOption(const std::string& word) {
    // A digit after the dash marks a negative number, so "-1" goes on to the seed check and is
    // refused there. A lone "-" is also not an option.
    return word.size() > 1 && word[0] == '-' && !(word[1] >= '0' && word[1] <= '9');
}

// Accepts only text that is a number from its first to its last character: "12x" stops at the x
// and fails, and "-1" fails because an unsigned read takes no sign. out is written only on
// success.
bool readSeed(const std::string& text, unsigned int& out) {
    // Read into 64 bits so that a number just past the range, such as 4294967296, is still parsed
    // and then refused by the comparison with the unsigned int maximum. Numbers too big even for
    // 64 bits come back as an error from from_chars.
    uint64_t value = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || ptr != text.data() + text.size() || text.empty()) return false;
    if (value > std::numeric_limits<unsigned int>::max()) return false;
    out = static_cast<unsigned int>(value);
    return true;
}

// The renderers the program can be asked for: its own two words and SDL's render drivers.
std::vector<std::string> knownRenderers() {
    std::vector<std::string> names = {"auto", "software"};
    const int count = SDL_GetNumRenderDrivers();
    for (int i = 0; i < count; ++i) {
        SDL_RendererInfo info;
        if (SDL_GetRenderDriverInfo(i, &info) != 0 || info.name == nullptr) continue;
        const std::string name = info.name;
        // SDL may list a name that is already there, such as "software"; each name is kept once so
        // the error message does not repeat it.
        if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
    }
    return names;
}

std::string joined(const std::vector<std::string>& words) {
    std::string text;
    // The separator goes before every word but the first: "auto" and "software" give "auto,
    // software".
    for (const std::string& word : words) text += (text.empty() ? "" : ", ") + word;
    return text;
}

// Takes a leading minus but no plus, and refuses trailing characters. out can be changed even when
// this returns false: "12x" stores 12 first.
bool readInt(const std::string& text, int& out) {
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && ptr == text.data() + text.size();
}

}  // namespace

std::optional<AppOptions> AppOptions::parse(int argc, char** argv, std::string& error) {
    AppOptions o;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Uses up the next word whatever it looks like, so "--width -5" reaches the range check
        // instead of being reported as a missing value. It captures i by reference; the increment
        // keeps the loop from reading the value again as an option.
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                error = "option '" + arg + "' needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        // The lower bound is inclusive: with a least of 100, "99" is refused and "100" passes. A
        // refused number may already be in the field, which does no harm because parse then
        // returns nothing.
        auto number = [&](int& out, int least) {
            std::string text;
            if (!value(text)) return false;
            if (!readInt(text, out) || out < least) {
                error = "option '" + arg + "' needs a whole number of at least " + std::to_string(least);
                return false;
            }
            return true;
        };
        bool ok = true;
        if (arg == "--help" || arg == "-h") {
            o.help = true;
        } else if (arg == "--version") {
            o.version = true;
        } else if (arg == "--verbose") {
            o.verbose = true;
        } else if (arg == "--deal") {
            o.deal = true;
            // The seed is optional; a word after it that is not another option must be one.
            if (i + 1 < argc && !isOption(argv[i + 1])) {
                // Moves past the seed only after the check above; in "--deal --offscreen" the
                // index stays, and the next turn of the loop handles --offscreen.
                const std::string text = argv[++i];
                unsigned int seed = 0;
                ok = readSeed(text, seed);
                if (ok) o.dealSeed = seed;
                if (!ok) error = "option '--deal' takes a seed from 0 to 4294967295, not '" + text + "'";
            }
        } else if (arg == "--deal-code") {
            ok = value(o.dealCode);
            if (ok && o.dealCode.empty()) {
                error = "option '--deal-code' needs a code";
                ok = false;
            }
        } else if (arg == "--game") {
            ok = value(o.gameNumber);
            if (ok && o.gameNumber.empty()) {
                error = "option '--game' needs a game number";
                ok = false;
            }
        } else if (arg == "--offscreen") {
            o.offscreen = true;
        } else if (arg == "--frames") {
            ok = number(o.frames, 1);
        } else if (arg == "--screenshot") {
            ok = value(o.screenshot);
        } else if (arg == "--data-dir") {
            ok = value(o.dataDir);
        } else if (arg == "--resources") {
            ok = value(o.resourceDir);
        } else if (arg == "--autoplay") {
            ok = number(o.autoplay, 0);
        } else if (arg == "--renderer") {
            ok = value(o.renderer) && !o.renderer.empty();
            // A missing word has already set its own message in value(), so this one is for a name
            // that is present but empty.
            if (!ok && error.empty()) error = "option '--renderer' needs a renderer's name";
            // The list holds the drivers SDL was built with, so a name that passes here can still
            // fail when the window is opened.
            const std::vector<std::string> known = knownRenderers();
            if (ok && std::find(known.begin(), known.end(), o.renderer) == known.end()) {
                error = "unknown renderer '" + o.renderer + "' (known: " + joined(known) + ")";
                ok = false;
            }
        } else if (arg == "--width") {
            ok = number(o.width, 100);
            o.sizeGiven = true;
        } else if (arg == "--height") {
            ok = number(o.height, 100);
            o.sizeGiven = true;
        } else {
            o.rest.push_back(arg);
        }
        // Stops at the first bad option; later words are not looked at, and the half-filled
        // options are dropped.
        if (!ok) return std::nullopt;
    }
    // Headless runs always end: one frame unless told otherwise.
    if (o.offscreen && o.frames < 0) o.frames = 1;
    return o;
}
