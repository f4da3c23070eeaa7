#pragma once

#include <string>
#include <vector>

class TableScene;

// The application object the engine reports to: the drawing surface it wants, the launch that
// configures the engine and shows the start screen, and the app going to the background and
// coming back. The phone's host and the desktop program both drive the game through it.
class AppDelegate {
public:
    // What the game asks of the drawing surface: 8 bits for each colour channel and for alpha,
    // a 24-bit depth buffer and an 8-bit stencil buffer.
    struct SurfaceAttributes {
        int red = 8;
        int green = 8;
        int blue = 8;
        int alpha = 8;
        int depth = 24;
        int stencil = 8;
    };
    [[nodiscard]] static SurfaceAttributes initGLContextAttrs() { return {}; }

    // Configures the engine (a view when there is none, the host facade, 1/60 s frames, the
    // portrait frame and design, the search paths, the sound effects and both volumes at 1.0) and
    // runs the start screen as the first scene on the very first start, the table at once on
    // every later one. A start screen that cannot be built leaves that scene empty.
    bool applicationDidFinishLaunching();
    // The frame loop stops and the table hears "msgGameEnterBackGround"; nothing is saved here,
    // the running game is saved after every move.
    void applicationDidEnterBackground();
    void applicationWillEnterForeground();

    // Folders under the resources folder where relative names are looked up, in order. The
    // resources folder itself is tried after them, so names written from it ("Pic/...") resolve.
    [[nodiscard]] static const std::vector<std::string>& searchPaths();
    // The sound effects decoded at launch, in order.
    [[nodiscard]] static const std::vector<std::string>& soundEffects();

    // The table's layer when the table scene is running; null otherwise.
    [[nodiscard]] static TableScene* runningTable();
    // Ends the start screen if it is running (a key was pressed): the table takes its place.
    static void endIntro();

    // The name of the view made when the engine has none.
    static constexpr const char* kViewName = "My Game";

private:
    static void decodeEffectsAfterTheFirstFrame();
};
