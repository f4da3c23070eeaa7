/*
 * Works out where the window opens and tracks its place until it is saved for the next run.
 * initialPlace() needs no window and comes first; dress() then takes the window over, and before
 * that noteEvent(), turn() and remember() do nothing. place_ holds the last normal position and
 * size, which events and turns update and remember() saves. Without memory_ the window is neither
 * positioned nor remembered.
 */
#include "app/DesktopWindow.h"

#include <SDL_image.h>

#include "bridge/MessageNames.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Log.h"
#include "engine/platform/MessageBus.h"
#include "screen/LangKeys.h"
#include "screen/Language.h"

namespace {

// A square counts as portrait. Only the sides are swapped, so 500 x 880 becomes 880 x 500 for
// landscape while x and y stay; turn() moves the place itself to keep the centre.
WindowMemory::Place turned(WindowMemory::Place place, bool portrait) {
    if ((place.height >= place.width) != portrait) std::swap(place.width, place.height);
    return place;
}

}  // namespace

// The language observer captures this, so it must leave the bus before the object goes.
DesktopWindow::~DesktopWindow() { engine::MessageBus::share()->removeAllObservers(this); }

WindowMemory::Place DesktopWindow::initialPlace(const AppOptions& options,
                                                const std::optional<WindowMemory::Place>& remembered,
                                                const std::vector<WindowMemory::Area>& displays,
                                                int preference) {
    WindowMemory::Place place;
    if (options.sizeGiven || options.offscreen || (!remembered && displays.empty())) {
        place.width = options.width;
        place.height = options.height;
        if (!displays.empty()) {
            place.x = displays.front().x + (displays.front().width - place.width) / 2;
            place.y = displays.front().y + (displays.front().height - place.height) / 2;
        }
    } else if (remembered) {
        place = *remembered;
    } else {
        place = WindowMemory::firstPlace(displays.front());
    }
    // Turned before fitting, so that the swapped sides are the ones measured against the display.
    if (preference != 0) place = turned(place, preference > 0);
    return options.offscreen ? place : WindowMemory::fit(place, displays);
}

std::vector<WindowMemory::Area> DesktopWindow::displays() {
    std::vector<WindowMemory::Area> areas;
    const int count = SDL_GetNumVideoDisplays();
    for (int i = 0; i < count; ++i) {
        SDL_Rect r{};
        if (SDL_GetDisplayUsableBounds(i, &r) == 0 && r.w > 0 && r.h > 0)
            areas.push_back({r.x, r.y, r.w, r.h});
    }
    return areas;
}

std::string DesktopWindow::title() {
    std::string text = Language::shared()->getValue(LangKeys::kWindowTitle);
    return text.empty() ? kDefaultTitle : text;
}

void DesktopWindow::dress(SDL_Window* window, const WindowMemory::Place& place,
                          std::optional<WindowMemory> memory) {
    window_ = window;
    memory_ = std::move(memory);
    place_ = place;
    if (memory_) {
        SDL_SetWindowPosition(window_, place.x, place.y);
        if (place.maximized) SDL_MaximizeWindow(window_);
    }
    SDL_SetWindowTitle(window_, title().c_str());
    const std::string icon = engine::FileSystem::share()->fullPathForFilename(kIconFile);
    if (SDL_Surface* picture = icon.empty() ? nullptr : IMG_Load(icon.c_str())) {
        SDL_SetWindowIcon(window_, picture);
        // SDL keeps its own copy of the icon, so the surface can be freed at once.
        SDL_FreeSurface(picture);
    } else {
        engine::Log::warning("[app] no window icon: cannot read %s", kIconFile);
    }
    engine::MessageBus::share()->addObserver(
        this, Msg::kUpdateLanguage, [this](intptr_t) { SDL_SetWindowTitle(window_, title().c_str()); });
}

bool DesktopWindow::isNormal() const {
    const Uint32 flags = SDL_GetWindowFlags(window_);
    return (flags & (SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED | SDL_WINDOW_FULLSCREEN)) == 0;
}

void DesktopWindow::noteEvent(const SDL_WindowEvent& event) {
    if (window_ == nullptr ||
        (event.event != SDL_WINDOWEVENT_MOVED && event.event != SDL_WINDOWEVENT_SIZE_CHANGED)) {
        return;
    }
    // A maximized or minimized window must not overwrite place_, which holds the normal size and
    // position to go back to.
    if (!isNormal()) return;
    SDL_GetWindowPosition(window_, &place_.x, &place_.y);
    SDL_GetWindowSize(window_, &place_.width, &place_.height);
}

void DesktopWindow::turn(bool portrait) {
    if (window_ == nullptr) return;
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    if ((h >= w) == portrait) return;
    if (!isNormal()) SDL_RestoreWindow(window_);
    // A restore may have changed the shape measured above, so position and size are read again and
    // turned() swaps only if still needed.
    WindowMemory::Place place = place_;
    SDL_GetWindowPosition(window_, &place.x, &place.y);
    SDL_GetWindowSize(window_, &place.width, &place.height);
    // 500 x 880 at (80, 60) has its centre at (330, 500); as 880 x 500 it starts at (-110, 250),
    // and fit() then pulls it back to x = 0 on a display that begins there.
    const int centreX = place.x + place.width / 2;
    const int centreY = place.y + place.height / 2;
    place = turned(place, portrait);
    place.x = centreX - place.width / 2;
    place.y = centreY - place.height / 2;
    if (memory_) place = WindowMemory::fit(place, displays());
    SDL_SetWindowSize(window_, place.width, place.height);
    if (memory_) SDL_SetWindowPosition(window_, place.x, place.y);
    place_ = place;
}

void DesktopWindow::remember() const {
    if (!memory_ || window_ == nullptr) return;
    WindowMemory::Place place = place_;
    // The flag is read now, but the position and size saved with it are the last normal ones.
    place.maximized = (SDL_GetWindowFlags(window_) & SDL_WINDOW_MAXIMIZED) != 0;
    if (!memory_->save(place)) engine::Log::warning("[app] cannot remember where the window was");
}
