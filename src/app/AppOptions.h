#pragma once

#include <optional>
#include <string>
#include <vector>

// What the command line asks the desktop program to do.
struct AppOptions {
    bool help = false;
    bool version = false;
    bool verbose = false;                  // debug lines on stderr (also with PYRAMID_VERBOSE=1)
    bool deal = false;                     // print a freshly dealt game and stop
    std::optional<unsigned int> dealSeed;  // the generator's seed for it (a random one when absent)
    std::string dealCode;                  // start (or with --deal print) the deal of this code
    std::string gameNumber;                // start (or with --deal print) the game of this number
    bool offscreen = false;                // no visible window: SDL's offscreen driver, software drawing
    int frames = -1;                       // run this many frames and stop (-1: until the window closes)
    std::string screenshot;                // write the last frame here as a PNG
    std::string dataDir;                   // the writable directory instead of $XDG_DATA_HOME/pyramid
    std::string resourceDir;               // the resources folder instead of the built-in one
    int autoplay = -1;                     // play this many moves by injected taps (-1: none)
    std::string renderer = "auto";         // "auto", "software" or an SDL render driver ("opengl")
    int width = 450;                       // window size
    int height = 800;
    bool sizeGiven = false;         // --width or --height: that size instead of the remembered one
    std::vector<std::string> rest;  // options this parser does not know, in order

    // Parses argv; nothing (and `error` set) when an option lacks or has a bad value.
    static std::optional<AppOptions> parse(int argc, char** argv, std::string& error);
};
