#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/AppOptions.h"
#include "app/AutoPlayer.h"
#include "app/DataFolder.h"
#include "app/DesktopWindow.h"
#include "engine/core/Geometry.h"
#include "engine/render/Renderer.h"
#include "game/DealCode.h"
#include "game/GameNumber.h"
#include "shell/AppDelegate.h"

class DesktopHost;

// The desktop program's window and main loop, standing in for the phone: one resizable SDL
// window (or an offscreen one), the mouse as the finger, the window's shape as the orientation
// (taller than wide is portrait; a resize turns the device, or lays the table out again for the
// new proportions), minimising as the
// app going to the background, Esc or Backspace as the back button, and keys for the table's
// commands. While anything moves the director runs 60 frames a second; at rest the loop waits
// for input or the next timed call, so a resting window costs nothing.
class DesktopApp {
public:
    explicit DesktopApp(AppOptions options);
    ~DesktopApp();
    DesktopApp(const DesktopApp&) = delete;
    DesktopApp& operator=(const DesktopApp&) = delete;

    // Runs until the window closes, the game ends or the frame count is reached; the process
    // exit code.
    int run();
    // The game's window once run() has opened it, else null (for tests).
    [[nodiscard]] SDL_Window* window() const { return renderer_ ? renderer_->window() : nullptr; }

private:
    bool start();
    [[nodiscard]] bool startVideo() const;
    bool openWindow();
    bool launchGame();
    [[nodiscard]] bool chooseVideoDriver() const;
    [[nodiscard]] std::string findResources() const;
    void installHost();
    void handleEvent(const SDL_Event& event);
    void handleWindowEvent(const SDL_WindowEvent& event);
    void handleKey(const SDL_KeyboardEvent& key);
    void dealCodedDealWhenReady();
    void onResize();
    // Tells the game about a resize once the window has kept its size for a moment.
    void settleResize();
    void enterBackground();
    void enterForeground();
    void wakeOnWorkerPosts();
    void pollEvents();
    void waitForNextFrame();
    [[nodiscard]] double timeUntilWork() const;
    float frameStep();
    void noteTableTakesTaps();
    [[nodiscard]] engine::Vec2 toDesign(int x, int y) const;

    AppOptions options_;
    // The deal of --deal-code, dealt once the table is up and at rest.
    std::optional<DealDeck> codedDeal_;
    std::optional<GameNumber> gameNumber_;
    DesktopWindow window_;
    std::unique_ptr<engine::Renderer> renderer_;
    std::shared_ptr<DesktopHost> host_;
    AppDelegate delegate_;
    std::optional<AutoPlayer> autoPlayer_;
    DataFolder dataFolder_;       // held while the program runs
    bool alreadyRunning_ = false;  // another copy holds the data folder: not an error
    bool mouseDown_ = false;
    bool portrait_ = true;
    bool inBackground_ = false;
    int framesUntilResizeSettles_ = -1;  // -1: no resize waiting
    uint64_t nextFrameAt_ = 0;
    uint64_t lastFrameAt_ = 0;
    // How long the loop meant to wait before this frame (0 when it did not rest).
    double restPlanned_ = 0;
    Uint32 wakeEvent_ = 0;
    bool tableTookTaps_ = false;
};
