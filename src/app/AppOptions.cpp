/*
 * Turns the command line into an AppOptions value in one pass from left to right. Each word is
 * matched against the known options, and those that need a value take the following word through
 * two small helpers, which also write the error text. The first bad or missing value ends the
 * parse with no result, while unknown words are collected for the caller. A repeated option keeps
 * its last value.
 */
#include "app/AppOptions.h"

#include <charconv>

namespace {

// The whole text must be a number: "12x", "+5", an empty word and values too large for int all
// fail, while "-3" is read.
bool readInt(const std::string& text, int& out) {
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && ptr == text.data() + text.size();
}

}  // namespace

std::optional<AppOptions> AppOptions::parse(int argc, char** argv, std::string& error) {
    AppOptions o;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Advancing the loop's own index consumes the value, so it is not read again as an option.
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                error = "option '" + arg + "' needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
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
            // The seed is optional: taken only when the next word is a number.
            if (i + 1 < argc) {
                int seed = 0;
                // "--deal 42" takes 42 as the seed. In "--deal -5" the -5 is left alone and ends
                // up in rest.
                if (readInt(argv[i + 1], seed) && seed >= 0) {
                    o.dealSeed = static_cast<unsigned int>(seed);
                    ++i;
                }
            }
        } else if (arg == "--deal-code") {
            ok = value(o.dealCode);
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
            // A missing value has already set its message; only an empty name still needs one.
            if (!ok && error.empty()) error = "option '--renderer' needs a renderer's name";
        } else if (arg == "--width") {
            ok = number(o.width, 100);
            o.sizeGiven = true;
        } else if (arg == "--height") {
            ok = number(o.height, 100);
            o.sizeGiven = true;
        } else {
            o.rest.push_back(arg);
        }
        if (!ok) return std::nullopt;
    }
    // Headless runs always end: one frame unless told otherwise.
    if (o.offscreen && o.frames < 0) o.frames = 1;
    return o;
}
