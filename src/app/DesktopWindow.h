#pragma once

#include <SDL.h>

#include <optional>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/WindowMemory.h"

// What makes the game's window a desktop program's: its icon, its title in the player's
// language (following a change of language), where it was and how large between runs, and
// turning it to the orientation chosen on the options board. Offscreen windows are neither
// placed from nor remembered in the data folder, so headless runs always start alike.
class DesktopWindow {
public:
    // The icon the window shows, in the resources.
    static constexpr const char* kIconFile = "icons/pyramid-64.png";
    // The title when the language file has none.
    static constexpr const char* kDefaultTitle = "Pyramid Solitaire";

    DesktopWindow() = default;
    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    // Where the window opens: the size asked for on the command line, else the remembered
    // place fitted onto today's displays, else a first place on the main display; then turned
    // to the chosen orientation (`preference` 1 portrait, -1 landscape, 0 as it is).
    [[nodiscard]] static WindowMemory::Place initialPlace(
        const AppOptions& options, const std::optional<WindowMemory::Place>& remembered,
        const std::vector<WindowMemory::Area>& displays, int preference);
    // The usable area of each display, the main one first.
    [[nodiscard]] static std::vector<WindowMemory::Area> displays();
    // The window title in the current language.
    [[nodiscard]] static std::string title();

    // Takes the window made at `place`'s size: moves it there, puts the icon and title on and
    // follows language changes. `memory` is where to remember it, none for an offscreen one.
    void dress(SDL_Window* window, const WindowMemory::Place& place, std::optional<WindowMemory> memory);
    // Keeps the last place the window had while neither maximized nor full screen.
    void noteEvent(const SDL_WindowEvent& event);
    // Turns the window to portrait or landscape unless it has that shape already, about its
    // centre and within its display.
    void turn(bool portrait);
    // Writes where the window is, for the next run.
    void remember() const;

private:
    [[nodiscard]] bool isNormal() const;

    SDL_Window* window_ = nullptr;
    WindowMemory::Place place_;
    std::optional<WindowMemory> memory_;
};
