#pragma once

#include <SDL.h>

#include <memory>

#include "engine/core/Geometry.h"
#include "engine/render/Renderer.h"
#include "shell/AppDelegate.h"

class DesktopHost;

// The browser's host and main loop, beside the desktop's: one canvas that fills the page and
// follows its size and the device pixel ratio, the page's shape as the orientation (taller than
// wide is portrait), touch and mouse as the finger, Esc and the browser's Back as the back
// button, a hidden page as the app in the background. The browser calls frame() once per
// animation frame; nothing blocks. The game starts once the data folder is read in from
// IndexedDB, and the folder is written back after every frame that saved something.
class WebApp {
public:
    static WebApp& share();
    // One animation frame.
    void frame();

private:
    WebApp() = default;
    bool start();
    void installHost();
    void handleEvent(const SDL_Event& event);
    void handleKey(const SDL_KeyboardEvent& key);
    void handleFinger(const SDL_TouchFingerEvent& finger);
    // Follows the page's size and pixel ratio; the layout follows once the size settles.
    void followPage();
    void settleResize();
    void enterBackground();
    void enterForeground();
    [[nodiscard]] engine::Vec2 toDesign(int x, int y) const;

    std::unique_ptr<engine::Renderer> renderer_;
    std::shared_ptr<DesktopHost> host_;
    AppDelegate delegate_;
    bool started_ = false;
    bool failed_ = false;
    bool mouseDown_ = false;
    bool portrait_ = true;
    bool inBackground_ = false;
    int frame_ = 0;
    int framesUntilResizeSettles_ = -1;
};
