/*
 * Turns the command line into one of three outcomes: a message or deal printed to the terminal, an
 * error with exit status 2, or a run of the desktop game. The options are parsed once, and the
 * checks then run in a fixed order in which the first one that returns wins. Deal codes and game
 * numbers are checked here before any window work starts, and DesktopApp is built only when
 * nothing has ended the program earlier.
 */
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/AppOptions.h"
#include "app/DealPrinter.h"
#include "app/DesktopApp.h"
#include "engine/platform/Log.h"
#include "game/DealCode.h"
#include "game/GameNumber.h"
#include "host/BuildConfig.h"

namespace {

// PYRAMID_VERBOSE set to anything but "" or "0" asks for the debug lines, as --verbose does.
bool verboseFromEnvironment() {
    // getenv gives null for an unset variable, so the null test has to stay ahead of the two reads
    // through the pointer. Only the exact text "0" switches off: "00" or "false" still counts as
    // on.
    const char* value = std::getenv("PYRAMID_VERBOSE");
    return value != nullptr && *value != '\0' && std::strcmp(value, "0") != 0;
}

void printHelp() {
    // The text is printf's format string, so a percent sign added to it must be written twice.
    std::printf(
        "Usage: pyramid [options]\n"
        "  --help               show this help\n"
        "  --version            show the version\n"
        "  --verbose            print the developers' debug lines too (or PYRAMID_VERBOSE=1)\n"
        "  --deal [seed]        print a freshly dealt pyramid and stock, and its deal code\n"
        "  --deal-code CODE     play the deal of a deal code (with --deal: print it)\n"
        "  --game NUMBER        play the game of a game number, under its rules (with --deal: print it)\n"
        "  --offscreen          run without a visible window (software drawing)\n"
        "  --frames N           run N frames, then stop (1 with --offscreen unless given)\n"
        "  --screenshot FILE    save the last frame as a PNG\n"
        "  --autoplay N         play N moves by tapping the cards the hint search finds\n"
        "                       (or the draw button), then print the table's numbers\n"
        "  --width W --height H window size in pixels (default: as the window was last time;\n"
        "                       450 x 800 with --offscreen)\n"
        "  --renderer NAME      auto (default: OpenGL with a GPU, else software), software,\n"
        "                       or another SDL render driver such as opengl\n"
        "  --data-dir DIR       keep saved games and settings in DIR\n"
        "  --resources DIR      read pictures, sounds and layouts from DIR\n"
        "\n"
        "In the window the mouse is the finger: tap or drag a card onto its partner.\n"
        "  Arrows, Tab          move the focus over the playable cards, DRAW and the buttons\n"
        "                       (Shift+Tab back); on an open board, over its buttons\n"
        "  Enter or Space       pick the focused card, then its partner (a King goes alone);\n"
        "                       press the focused button\n"
        "  D                    draw (turn the stock)\n"
        "  H                    hint\n"
        "  U or Ctrl+Z          undo\n"
        "  N or F2              new game\n"
        "  Esc or Backspace     drop a picked card, else back (closes the open board)\n"
        "A window taller than wide is portrait, wider than tall landscape; minimising pauses.\n"
        "The game is saved after every move and resumes at the next start.\n");
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    const auto options = AppOptions::parse(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "pyramid: %s (try --help)\n", error.c_str());
        return 2;
    }
    // Either source is enough: PYRAMID_VERBOSE=0 does not cancel --verbose.
    engine::Log::setVerbose(options->verbose || verboseFromEnvironment());
    if (options->help) {
        printHelp();
        return 0;
    }
    if (options->version) {
        std::printf("pyramid %s\n", BuildConfig::version());
        return 0;
    }
    // A bad code ends the program even without --deal. A good one is only checked here unless it
    // is to be printed; the game gets the code through the options.
    if (!options->dealCode.empty()) {
        const DealCode::DecodeResult coded = DealCode::decode(options->dealCode);
        if (!coded.ok) {
            std::fprintf(stderr, "pyramid: %s\n", coded.error.c_str());
            return 2;
        }
        if (options->deal) {
            DealPrinter::print(coded.deal, "Pyramid (deal code):", stdout);
            return 0;
        }
    }
    // Reached with --deal only if no deal code was given, so a code wins over a number when both
    // are to be printed. Without --deal both are checked.
    if (!options->gameNumber.empty()) {
        const GameNumber::ParseResult read = GameNumber::parse(options->gameNumber);
        if (!read.number) {
            std::fprintf(stderr, "pyramid: %s\n", read.error.c_str());
            return 2;
        }
        if (options->deal) {
            // The joined title is a temporary that lives until print returns, which keeps its
            // c_str() valid for the call.
            DealPrinter::print(read.number->deal(), ("Pyramid (game " + read.number->text() + "):").c_str(), stdout);
            return 0;
        }
    }
    // The printer's result becomes the exit status. This comes before the check for unknown
    // options, so with --deal leftovers in rest go unreported.
    if (options->deal) return DealPrinter::print(options->dealSeed, stdout);
    if (!options->rest.empty()) {
        std::fprintf(stderr, "pyramid: unknown option '%s' (try --help)\n", options->rest.front().c_str());
        return 2;
    }
    DesktopApp app(*options);
    return app.run();
}
