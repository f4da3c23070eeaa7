#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>

#include "app/AppOptions.h"
#include "engine/core/Geometry.h"
#include "engine/render/Renderer.h"

// The desktop program's window and main loop: one resizable SDL window (or an offscreen one),
// the mouse as the finger, Esc or Backspace as the back button, the window's shape as the
// orientation, and the director's loop at 60 frames a second until the window closes.
class DesktopApp {
public:
    static constexpr float kDesignWidth = 720;
    static constexpr float kDesignHeight = 1280;

    explicit DesktopApp(AppOptions options);
    ~DesktopApp();
    DesktopApp(const DesktopApp&) = delete;
    DesktopApp& operator=(const DesktopApp&) = delete;

    // Runs until the window closes or the frame count is reached; the process exit code.
    int run();

private:
    bool start();
    void handleEvent(const SDL_Event& event);
    void onResize();
    void waitForNextFrame();
    [[nodiscard]] engine::Vec2 toDesign(int x, int y) const;

    AppOptions options_;
    std::unique_ptr<engine::Renderer> renderer_;
    bool mouseDown_ = false;
    bool portrait_ = true;
    uint64_t nextFrameAt_ = 0;
};
