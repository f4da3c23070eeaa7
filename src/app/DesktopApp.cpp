#include "app/DesktopApp.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "app/ResourceLocator.h"
#include "app/WindowMemory.h"
#include "bridge/DesktopHost.h"
#include "bridge/HostBridge.h"
#include "bridge/MessageNames.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/core/View.h"
#include "engine/media/AudioEngine.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Log.h"
#include "engine/platform/MessageBus.h"
#include "engine/platform/SettingsStore.h"
#include "game/SettingsKeys.h"
#include "host/HostEntryPoints.h"
#include "table/TableKeyboard.h"
#include "table/TableScene.h"
#include "table/TableState.h"

namespace {

constexpr int kMouseTouchId = 0;
constexpr int kMaxFramesBehind = 3;  // after a stall, start pacing afresh instead of racing
// The longest step of the world in one frame beyond a planned rest.
constexpr double kMaxFrameStep = 0.25;
// A window being dragged to a new size sends a stream of sizes; the game hears of the last one,
// this many frames after it.
constexpr int kResizeSettleFrames = 6;
constexpr const char* kNoDisplay = "pyramid: no display found; use --offscreen to run without a window\n";

bool isSet(const char* name) {
    const char* value = SDL_getenv(name);
    return value != nullptr && *value != '\0';
}

bool isHeadlessDriver() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

void post(const char* name) { engine::MessageBus::share()->post(name); }

// The game reads keys, never typed text, so an input method is of no use to it; yet SDL opens
// one on X11, and libX11's own parses the locale's whole compose table (half a megabyte) at
// every start, a good part of the time to the first frame. While the video starts XMODIFIERS
// names an input method that no server provides, so the window gets none; the player's own
// value is put back afterwards, for the programs the game opens (the browser, the mail program).
bool startVideoWithoutInputMethod() {
    const char* before = SDL_getenv("XMODIFIERS");
    const std::optional<std::string> own = before ? std::optional<std::string>(before) : std::nullopt;
    SDL_setenv("XMODIFIERS", "@im=none-needed", 1);
    const bool started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    if (own) {
        SDL_setenv("XMODIFIERS", own->c_str(), 1);
    } else {
        unsetenv("XMODIFIERS");
    }
    return started;
}

}  // namespace

DesktopApp::DesktopApp(AppOptions options) : options_(std::move(options)) {
    if (const DealCode::DecodeResult coded = DealCode::decode(options_.dealCode); coded.ok)
        codedDeal_ = coded.deal;
    gameNumber_ = GameNumber::parse(options_.gameNumber).number;
    TableScene::holdFirstDeal(codedDeal_.has_value() || gameNumber_.has_value());
    if (options_.autoplay >= 0) autoPlayer_.emplace(options_.autoplay);
}

DesktopApp::~DesktopApp() {
    engine::Director::share()->reset();
    engine::Director::share()->setFrameDrawer(nullptr);
    renderer_.reset();
    HostBridge::install(nullptr);
    engine::AudioEngine::share()->end();
    // The settings are committed at every change; closing the store here only releases the file.
    engine::SettingsStore::replaceShared(engine::SettingsStore::makeInMemory());
    SDL_Quit();
}

bool DesktopApp::start() {
    if (!chooseVideoDriver()) {
        std::fputs(kNoDisplay, stderr);
        return false;
    }
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    const std::string resources = findResources();
    if (resources.empty()) return false;

    // Before the data folder is made: a start without a display leaves nothing behind.
    if (!startVideo()) return false;
    auto* files = engine::FileSystem::share();
    if (!options_.dataDir.empty()) files->setWritablePath(options_.dataDir);
    // One program per data folder, and only a folder of the player's own.
    const DataFolder::Result folder = dataFolder_.take(files->writablePath());
    if (folder != DataFolder::Result::Ready) {
        std::fprintf(stderr, "%s\n", dataFolder_.problem().c_str());
        alreadyRunning_ = folder == DataFolder::Result::InUse;
        return false;
    }
    files->setResourceRoot(resources);
    engine::SettingsStore::replaceShared(engine::SettingsStore::openInWritableDirectory());
    return openWindow() && launchGame();
}

bool DesktopApp::startVideo() const {
    if (!startVideoWithoutInputMethod()) {
        const char* display =
            isSet("WAYLAND_DISPLAY") ? SDL_getenv("WAYLAND_DISPLAY") : SDL_getenv("DISPLAY");
        std::fprintf(stderr, "pyramid: cannot open a window on the display %s: %s\n", display ? display : "",
                     SDL_GetError());
        return false;
    }
    if (!options_.offscreen && isHeadlessDriver()) {
        std::fputs(kNoDisplay, stderr);
        return false;
    }
    return true;
}

bool DesktopApp::openWindow() {
    // A window among others: the compositor keeps drawing it as it draws the rest.
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    std::optional<WindowMemory> memory;
    if (!options_.offscreen) memory.emplace(engine::FileSystem::share()->writablePath());
    const int preference = engine::SettingsStore::share()->getInt(SettingsKeys::kScreenDirectionSelect, 0);
    const WindowMemory::Place place = DesktopWindow::initialPlace(
        options_, memory ? memory->load() : std::nullopt, DesktopWindow::displays(), preference);
    renderer_ = engine::Renderer::create(
        {DesktopWindow::title(), place.width, place.height, true, true, options_.renderer});
    if (!renderer_) {
        std::fprintf(stderr, "pyramid: cannot open a window: %s\n", SDL_GetError());
        return false;
    }
    window_.dress(renderer_->window(), place, std::move(memory));
    return true;
}

bool DesktopApp::launchGame() {
    int w = 0, h = 0;
    SDL_GetWindowSize(renderer_->window(), &w, &h);
    portrait_ = h >= w;
    auto* director = engine::Director::share();
    director->setView(
        std::make_unique<engine::View>(AppDelegate::kViewName, engine::Size{float(w), float(h)}));
    director->setFrameDrawer(renderer_.get());
    installHost();
    return delegate_.applicationDidFinishLaunching();
}

// Without --offscreen the program needs a display. Left to itself SDL would try every driver
// it has, each printing its own complaint, and settle on its offscreen one: a game with no
// window. With only an X display, X11 is asked for, so a display that cannot be reached is
// told as such.
bool DesktopApp::chooseVideoDriver() const {
    if (options_.offscreen) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        return true;
    }
#ifdef __linux__
    if (!isSet("SDL_VIDEODRIVER")) {
        const bool wayland = isSet("WAYLAND_DISPLAY");
        if (!wayland && !isSet("DISPLAY")) return false;
        if (!wayland) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    }
#endif
    return true;
}

// The folder asked for with --resources, else the first of the usual places that holds the
// game's files; "" (and a line saying where it looked) when there is none.
std::string DesktopApp::findResources() const {
    if (!options_.resourceDir.empty()) {
        if (ResourceLocator::holdsResources(options_.resourceDir)) return options_.resourceDir;
        std::fprintf(stderr, "pyramid: %s holds no game resources (no %s in it)\n",
                     options_.resourceDir.c_str(), ResourceLocator::kMarkerFile);
        return {};
    }
    const std::vector<std::string> folders = ResourceLocator::candidates(ResourceLocator::programDir());
    const std::string found = ResourceLocator::find(folders);
    if (found.empty()) {
        std::string tried;
        for (const std::string& folder : folders) tried += (tried.empty() ? "" : ", ") + folder;
        std::fprintf(stderr,
                     "pyramid: cannot find the game's resources (looked in %s); use --resources DIR\n",
                     tried.c_str());
    } else {
        engine::Log::debug("[app] resources from %s", found.c_str());
    }
    return found;
}

void DesktopApp::installHost() {
    host_ = std::make_shared<DesktopHost>();
    SDL_Window* window = renderer_->window();
    host_->setWindowSizeSource([window] {
        int w = 0, h = 0;
        SDL_GetWindowSize(window, &w, &h);
        return DesktopHost::WindowSize{w, h};
    });
    host_->setWindowShapeHandler([this](bool portrait) { window_.turn(portrait); });
    HostBridge::install(host_);
}

int DesktopApp::run() {
    if (!start()) return alreadyRunning_ ? 0 : 1;
    auto* director = engine::Director::share();
    if (!options_.offscreen) wakeOnWorkerPosts();
    lastFrameAt_ = SDL_GetPerformanceCounter();
    nextFrameAt_ = lastFrameAt_;
    for (int frame = 0; !director->isEnded();) {
        if (options_.offscreen) {
            pollEvents();
        } else {
            waitForNextFrame();
        }
        if (director->isEnded()) break;
        if (inBackground_) continue;
        settleResize();
        if (autoPlayer_) autoPlayer_->step();
        dealCodedDealWhenReady();
        if (options_.offscreen) {
            director->mainLoop();
        } else {
            director->mainLoop(frameStep());
        }
        engine::AudioEngine::share()->closeWhenSilent(static_cast<double>(SDL_GetTicks64()) / 1000.0);
        noteTableTakesTaps();
        ++frame;
        if (options_.frames > 0 && frame >= options_.frames) break;
    }
    window_.remember();
    int status = 0;
    if (!options_.screenshot.empty()) {
        engine::Scene* scene = director->getRunningScene();
        if (!scene || !renderer_->saveFrame(*scene, options_.screenshot)) {
            std::fprintf(stderr, "pyramid: cannot write the screenshot %s\n", options_.screenshot.c_str());
            status = 1;
        }
    }
    if (autoPlayer_) {
        std::printf("autoplay: %d taps\n", autoPlayer_->taps());
        AutoPlayer::printSummary(stdout);
    }
    return status;
}

// Work posted by another thread (a network reply) wakes the loop from its wait for events.
void DesktopApp::wakeOnWorkerPosts() {
    wakeEvent_ = SDL_RegisterEvents(1);
    if (wakeEvent_ == static_cast<Uint32>(-1)) return;
    engine::Director::share()->getScheduler()->setWakeHandler([type = wakeEvent_] {
        SDL_Event wake{};
        wake.type = type;
        SDL_PushEvent(&wake);
    });
}

void DesktopApp::pollEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) handleEvent(event);
}

// Waits for the next frame: at the display's pace while anything moves; at rest until the next
// timed call (the clock's next second, the idle hint) or for ever, and an event at rest is
// answered at once. In the background only an event ends the wait.
void DesktopApp::waitForNextFrame() {
    SDL_Event event;
    if (inBackground_) {
        if (SDL_WaitEvent(&event)) handleEvent(event);
        pollEvents();
        return;
    }
    const uint64_t frequency = SDL_GetPerformanceFrequency();
    const double interval = engine::Director::share()->getAnimationInterval();
    const double rest = timeUntilWork();
    const bool resting = rest > interval;
    restPlanned_ = resting ? rest : 0;
    uint64_t due = nextFrameAt_;
    if (resting) {
        due = rest == engine::Scheduler::kNever
                  ? UINT64_MAX
                  : lastFrameAt_ + static_cast<uint64_t>(std::ceil(rest * static_cast<double>(frequency)));
    }
    for (;;) {
        bool input = false;
        while (SDL_PollEvent(&event)) {
            handleEvent(event);
            input = true;
        }
        if ((input && resting) || engine::Director::share()->isEnded() || inBackground_) break;
        const uint64_t now = SDL_GetPerformanceCounter();
        if (now >= due) break;
        // Rounded up: waking a little early would only find the timed call not due yet.
        const int timeoutMs =
            due == UINT64_MAX ? -1
                              : static_cast<int>(std::min<uint64_t>((due - now) * 1000 / frequency + 1, INT32_MAX));
        if (SDL_WaitEventTimeout(&event, timeoutMs)) {
            handleEvent(event);
            input = true;
            if (resting) {
                pollEvents();
                break;
            }
        }
    }
}

// How long the loop may wait for input: what the director says, unless work of the loop's own
// is due sooner (a resize settling, a sound device to close, the autoplayer, a coded deal
// waiting for the table).
double DesktopApp::timeUntilWork() const {
    auto* audio = engine::AudioEngine::share();
    if (framesUntilResizeSettles_ >= 0 || autoPlayer_ || codedDeal_) return 0;
    return std::min(engine::Director::share()->getTimeUntilNextFrame(),
                    audio->secondsUntilSilentClose(static_cast<double>(SDL_GetTicks64()) / 1000.0));
}

// The time the world advances in this frame: the time since the last one, so that a table
// that rested for a second moves its clock by a second; a stall (the machine asleep, the
// window dragged) counts as no more than the rest that was planned and a short step.
float DesktopApp::frameStep() {
    const uint64_t frequency = SDL_GetPerformanceFrequency();
    const uint64_t now = SDL_GetPerformanceCounter();
    const double elapsed = static_cast<double>(now - lastFrameAt_) / static_cast<double>(frequency);
    const double planned = restPlanned_ == engine::Scheduler::kNever ? 0 : restPlanned_;
    lastFrameAt_ = now;
    const auto interval = static_cast<uint64_t>(engine::Director::share()->getAnimationInterval() *
                                                static_cast<double>(frequency));
    // Frames come every 1/60 s of wall time while anything moves; after a stall or a rest the
    // pacing starts afresh instead of racing.
    nextFrameAt_ += interval;
    if (restPlanned_ > 0 || now > nextFrameAt_ + kMaxFramesBehind * interval) nextFrameAt_ = now + interval;
    return static_cast<float>(std::min(elapsed, planned + kMaxFrameStep));
}

// One line, the first time the table is up, at rest and drawn: what a player waits for.
void DesktopApp::noteTableTakesTaps() {
    if (tableTookTaps_) return;
    const TableScene* table = AppDelegate::runningTable();
    if (table == nullptr || !table->isVisible() || table->getState() != TableState::Idle) return;
    tableTookTaps_ = true;
    engine::Log::debug("[app] the table takes a tap");
}

engine::Vec2 DesktopApp::toDesign(int x, int y) const {
    return engine::Director::share()->convertToDesign({float(x), float(y)});
}

// The drawing follows the window at once; the layout follows when the size has settled.
void DesktopApp::onResize() {
    int w = 0, h = 0;
    SDL_GetWindowSize(renderer_->window(), &w, &h);
    if (engine::View* view = engine::Director::share()->getView()) view->setFrameSize({float(w), float(h)});
    renderer_->invalidate();
    framesUntilResizeSettles_ = kResizeSettleFrames;
}

// A phone only changes shape by turning, so the game lays itself out through the host's turn:
// across the square it turns; otherwise it is the same orientation with new proportions.
void DesktopApp::settleResize() {
    if (framesUntilResizeSettles_ < 0 || framesUntilResizeSettles_-- > 0) return;
    int w = 0, h = 0;
    SDL_GetWindowSize(renderer_->window(), &w, &h);
    portrait_ = h >= w;
    switchScreen(portrait_);
}

void DesktopApp::enterBackground() {
    if (inBackground_) return;
    inBackground_ = true;
    if (mouseDown_) {
        mouseDown_ = false;
        engine::Director::share()->getTouchDispatcher()->cancelAllTouches();
    }
    delegate_.applicationDidEnterBackground();
}

void DesktopApp::enterForeground() {
    if (!inBackground_) return;
    inBackground_ = false;
    delegate_.applicationWillEnterForeground();
    renderer_->invalidate();
    // The time spent in the background is not played.
    lastFrameAt_ = SDL_GetPerformanceCounter();
    nextFrameAt_ = lastFrameAt_;
}

void DesktopApp::handleWindowEvent(const SDL_WindowEvent& event) {
    window_.noteEvent(event);
    switch (event.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            onResize();
            break;
        case SDL_WINDOWEVENT_EXPOSED:
            renderer_->invalidate();
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            enterBackground();
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN:
            enterForeground();
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            if (mouseDown_) {
                mouseDown_ = false;
                engine::Director::share()->getTouchDispatcher()->cancelAllTouches();
            }
            break;
        default:
            break;
    }
}

// Keys for the table's commands; they act as the on-screen controls do, and only on the table.
void DesktopApp::dealCodedDealWhenReady() {
    TableScene* table = codedDeal_ || gameNumber_ ? AppDelegate::runningTable() : nullptr;
    if (table == nullptr || table->getState() != TableState::Idle) return;
    if (gameNumber_) {
        table->startGameNumber(*gameNumber_);
    } else {
        table->startDealOfCode(*codedDeal_);
    }
    codedDeal_.reset();
    gameNumber_.reset();
}

void DesktopApp::handleKey(const SDL_KeyboardEvent& key) {
    if (key.repeat) return;
    // A key during the start screen ends it and acts on the table.
    AppDelegate::endIntro();
    const SDL_Keycode code = key.keysym.sym;
    TableScene* table = AppDelegate::runningTable();
    TableKeyboard* keys = table != nullptr ? TableKeyboard::of(*table) : nullptr;
    if (code == SDLK_ESCAPE || code == SDLK_BACKSPACE || code == SDLK_AC_BACK) {
        // Esc first drops a card picked by keyboard, then acts as the back button.
        if (keys == nullptr || !keys->cancel()) clickReturnButton();
        return;
    }
    if (keys == nullptr) return;
    const bool ctrl = (key.keysym.mod & KMOD_CTRL) != 0;
    const bool shift = (key.keysym.mod & KMOD_SHIFT) != 0;
    if (code == SDLK_LEFT || code == SDLK_RIGHT || code == SDLK_UP || code == SDLK_DOWN) {
        keys->move(code == SDLK_RIGHT  ? 1
                   : code == SDLK_LEFT ? -1
                                       : 0,
                   code == SDLK_UP     ? 1
                   : code == SDLK_DOWN ? -1
                                       : 0);
    } else if (code == SDLK_TAB) {
        keys->next(!shift);
    } else if (code == SDLK_RETURN || code == SDLK_KP_ENTER || code == SDLK_SPACE) {
        keys->press();
    } else if (code == SDLK_d) {
        table->btnDrawCallFunc(nullptr);
    } else if (code == SDLK_h) {
        post(Msg::kHintForGame);
    } else if (code == SDLK_u || (ctrl && code == SDLK_z)) {
        post(Msg::kUndoForGame);
    } else if (ctrl && code == SDLK_c) {
        table->copyDealToClipboard();
    } else if (code == SDLK_n || code == SDLK_F2) {
        post(Msg::kNewGame);
    }
}

void DesktopApp::handleEvent(const SDL_Event& event) {
    auto* touches = engine::Director::share()->getTouchDispatcher();
    switch (event.type) {
        case SDL_QUIT:
            // The running game is saved after every move; closing only ends the loop.
            engine::Director::share()->end();
            break;
        case SDL_WINDOWEVENT:
            handleWindowEvent(event.window);
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            enterBackground();
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            enterForeground();
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_LEFT && !mouseDown_) {
                mouseDown_ = true;
                touches->touchBegan(kMouseTouchId, toDesign(event.button.x, event.button.y));
            }
            break;
        case SDL_MOUSEMOTION:
            if (mouseDown_) touches->touchMoved(kMouseTouchId, toDesign(event.motion.x, event.motion.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT && mouseDown_) {
                mouseDown_ = false;
                touches->touchEnded(kMouseTouchId, toDesign(event.button.x, event.button.y));
            }
            break;
        case SDL_KEYDOWN:
            handleKey(event.key);
            break;
        default:
            break;
    }
}
