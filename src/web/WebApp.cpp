/*
 * One pass of frame() carries everything: it waits for the data folder, starts the game once,
 * hands over the input, follows the page's size, runs the engine's main loop and then writes back
 * what was saved. Mouse and fingers reach the engine as touches in design coordinates; keys become
 * calls on the running table or its keyboard, a Back click, or messages on the bus. The flags
 * started_, failed_ and inBackground_ decide how far a pass gets.
 */
#include "web/WebApp.h"

#include <emscripten.h>

#include <string>

#include "bridge/DesktopHost.h"
#include "bridge/HostBridge.h"
#include "bridge/MessageNames.h"
#include "engine/core/Director.h"
#include "engine/core/View.h"
#include "engine/media/AudioEngine.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Log.h"
#include "engine/platform/MessageBus.h"
#include "engine/platform/SettingsStore.h"
#include "host/HostEntryPoints.h"
#include "screen/Language.h"
#include "table/TableKeyboard.h"
#include "table/TableScene.h"
#include "web/WebSolver.h"
#include "web/WebStorage.h"

namespace {

// The mouse holds id 0 and fingers get 1 to 64, so a mouse press and a finger never share a touch.
constexpr int kMouseTouchId = 0;
// Frames the page must keep its size before the layout is made again; each further change starts
// the count afresh.
constexpr int kResizeSettleFrames = 6;
constexpr const char* kResourceFolder = "/res";

// The page's size in CSS pixels.
EM_JS(int, pageWidth, (), { return Math.max(1, Math.round(window.innerWidth)); });
// At least 1, so a page squeezed to nothing never asks for a window or a view of zero size.
EM_JS(int, pageHeight, (), { return Math.max(1, Math.round(window.innerHeight)); });
EM_JS(double, pixelRatio, (), { return window.devicePixelRatio || 1; });

// The browser's language, as "de-DE".
EM_JS(char*, browserLanguage, (), {
    var text = (navigator.languages && navigator.languages[0]) || navigator.language || "";
    var size = lengthBytesUTF8(text) + 1;
    var out = _malloc(size);
    stringToUTF8(text, out, size);
    return out;
});

// Opens a web or mail address the player asked for in a new tab (the host has checked it).
EM_JS(void, openAddress, (const char* address), {
    window.open(UTF8ToString(address), "_blank", "noopener,noreferrer");
});

// The browser's Back (and a phone's back gesture) comes as a step back in the page's history:
// one extra entry is kept, so each Back is caught, counted and put back.
EM_JS(void, catchBack, (), {
    Module["pyramidBacks"] = 0;
    history.pushState({pyramid: true}, "");
    window.addEventListener("popstate", function () {
        // The listener only counts; the game acts on the count in its next frame. pushState fires
        // no popstate of its own, so putting the entry back cannot loop.
        Module["pyramidBacks"]++;
        history.pushState({pyramid: true}, "");
    });
});
// Reads and clears the count in one call. No popstate can come in between, since the page's script
// runs one piece at a time, so no Back is lost or taken twice.
EM_JS(int, takeBacks, (), {
    var n = Module["pyramidBacks"] || 0;
    Module["pyramidBacks"] = 0;
    return n;
});

// Lets the page's own notice go once the table is drawn.
EM_JS(void, hideNotice, (), { if (window.pyramidTell) window.pyramidTell(""); });
EM_JS(void, tellPage, (const char* text), { if (window.pyramidTell) window.pyramidTell(UTF8ToString(text)); });

void post(const char* name) { engine::MessageBus::share()->post(name); }

}  // namespace

WebApp& WebApp::share() {
    static WebApp app;
    return app;
}

void WebApp::frame() {
    if (failed_) return;
    if (!started_) {
        // Nothing is set up before the folder is in, because start() opens the settings from it;
        // the browser simply calls again next frame.
        if (!WebStorage::isReady()) return;
        if (!start()) {
            // A failed start is final: without this flag each later frame would try the whole
            // start again.
            failed_ = true;
            tellPage("Pyramid could not start in this browser; please try another one.");
            return;
        }
        started_ = true;
    }
    // Events are read in the background too, ahead of the return below; otherwise the one that
    // shows the page again would never be handled.
    SDL_Event event;
    while (SDL_PollEvent(&event)) handleEvent(event);
    // The count is taken once, before the loop: two Backs since the last frame give two clicks.
    for (int backs = takeBacks(); backs > 0; --backs) clickReturnButton();
    followPage();
    settleResize();
    if (inBackground_) return;
    // Sound starts after the first frame: one effect is decoded a frame.
    if (frame_ > 0) engine::AudioEngine::share()->preloadNext();
    engine::Director::share()->mainLoop();
    // True after the second pass through the main loop only (frame_ is 0 after the first). Passes
    // in the background do not count, as they return earlier.
    if (frame_++ == 1) hideNotice();
    // Comes after the main loop to catch this frame's saves, and before the check for the end, so
    // the last frame's saves are handed over too.
    WebStorage::flushIfChanged();
    if (engine::Director::share()->isEnded()) {
        // The player chose to leave (the exit board): a page cannot close itself.
        emscripten_cancel_main_loop();
        tellPage("Pyramid is closed; reload the page to play again.");
    }
}

bool WebApp::start() {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        engine::Log::error("[web] cannot start the video: %s", SDL_GetError());
        return false;
    }
    auto* files = engine::FileSystem::share();
    files->setWritablePath(std::string(WebStorage::kDataFolder) + "/");
    files->setResourceRoot(kResourceFolder);
    // Needs the writable path set above, as the store is opened in that folder.
    engine::SettingsStore::replaceShared(engine::SettingsStore::openInWritableDirectory());
    char* language = browserLanguage();
    Language::setDeviceLanguageCode(language);
    // The text was made with _malloc in the page's script, so it is freed here.
    free(language);

    const int w = pageWidth(), h = pageHeight();
    renderer_ = engine::Renderer::create({"Pyramid", w, h, true, true, "auto"});
    if (!renderer_) {
        engine::Log::error("[web] cannot draw on the page: %s", SDL_GetError());
        return false;
    }
    engine::Log::debug("[web] drawing with %s at %.0f x %.0f pixels", renderer_->driverName().c_str(),
                       renderer_->outputSize().width, renderer_->outputSize().height);
    // A square page counts as portrait, by the same test as in settleResize().
    portrait_ = h >= w;
    auto* director = engine::Director::share();
    director->setView(std::make_unique<engine::View>(AppDelegate::kViewName, engine::Size{float(w), float(h)}));
    director->setFrameDrawer(renderer_.get());
    // Comes before the launch, because only checkers made after it ask the worker.
    WebSolver::start();
    installHost();
    catchBack();
    return delegate_.applicationDidFinishLaunching();
}

void WebApp::installHost() {
    host_ = std::make_shared<DesktopHost>();
    host_->setWindowSizeSource([] { return DesktopHost::WindowSize{pageWidth(), pageHeight()}; });
    host_->setOpener([](const std::string& address) { openAddress(address.c_str()); });
    // A page cannot turn itself: the orientation follows the page's shape.
    host_->setWindowShapeHandler([](bool) {});
    HostBridge::install(host_);
}

void WebApp::followPage() {
    // Set on the first call and kept between calls, so that first call can only notice a change of
    // size.
    static double ratio = pixelRatio();
    const int w = pageWidth(), h = pageHeight();
    int now_w = 0, now_h = 0;
    SDL_GetWindowSize(renderer_->window(), &now_w, &now_h);
    const double r = pixelRatio();
    // The ratio is compared as well as the size: a page of 800 x 600 that goes from ratio 1 to 2
    // keeps its CSS size, yet needs twice the pixels each way.
    if (w == now_w && h == now_h && r == ratio) return;
    ratio = r;
    SDL_SetWindowSize(renderer_->window(), w, h);
    if (engine::View* view = engine::Director::share()->getView()) view->setFrameSize({float(w), float(h)});
    renderer_->invalidate();
    framesUntilResizeSettles_ = kResizeSettleFrames;
}

// A phone changes shape only by turning: across the square the game turns, otherwise it lays
// itself out again for the new proportions.
void WebApp::settleResize() {
    // Below zero means nothing is waiting. After a change the count is 6, and this runs in the
    // same frame: the calls that find 6 down to 1 return, and the one that finds 0 lays out and
    // leaves -1.
    if (framesUntilResizeSettles_ < 0 || framesUntilResizeSettles_-- > 0) return;
    portrait_ = pageHeight() >= pageWidth();
    switchScreen(portrait_);
}

void WebApp::enterBackground() {
    // Hidden and minimized may both arrive for one change, and only the first may tell the game.
    if (inBackground_) return;
    inBackground_ = true;
    // The touches are cancelled below, so a button release that comes later must not end a touch
    // that is gone.
    mouseDown_ = false;
    engine::Director::share()->getTouchDispatcher()->cancelAllTouches();
    delegate_.applicationDidEnterBackground();
    // Needed here because frame() returns before its own flush while the page is in the
    // background.
    WebStorage::flushIfChanged();
}

void WebApp::enterForeground() {
    if (!inBackground_) return;
    inBackground_ = false;
    delegate_.applicationWillEnterForeground();
    renderer_->invalidate();
}

engine::Vec2 WebApp::toDesign(int x, int y) const {
    return engine::Director::share()->convertToDesign({float(x), float(y)});
}

// A finger's place comes as a share of the canvas; the touch ids start after the mouse's.
void WebApp::handleFinger(const SDL_TouchFingerEvent& finger) {
    int w = 0, h = 0;
    SDL_GetWindowSize(renderer_->window(), &w, &h);
    // A finger at (0.5, 0.25) on a window of 400 x 800 is at (200, 200) before the change to
    // design coordinates.
    const engine::Vec2 at = toDesign(static_cast<int>(finger.x * float(w)), static_cast<int>(finger.y * float(h)));
    // The finger's id is signed, so it is made unsigned before the remainder, which keeps the
    // result from going below 1; finger 70 becomes touch 7.
    const int id = kMouseTouchId + 1 + static_cast<int>(static_cast<uint64_t>(finger.fingerId) % 64);
    auto* touches = engine::Director::share()->getTouchDispatcher();
    if (finger.type == SDL_FINGERDOWN) touches->touchBegan(id, at);
    if (finger.type == SDL_FINGERMOTION) touches->touchMoved(id, at);
    if (finger.type == SDL_FINGERUP) touches->touchEnded(id, at);
}

void WebApp::handleKey(const SDL_KeyboardEvent& key) {
    // A key held down acts once, so holding D does not keep drawing.
    if (key.repeat) return;
    const SDL_Keycode code = key.keysym.sym;
    TableScene* table = AppDelegate::runningTable();
    TableKeyboard* keys = table != nullptr ? TableKeyboard::of(*table) : nullptr;
    if (code == SDLK_ESCAPE || code == SDLK_AC_BACK) {
        // The keyboard's own selection gets the first say; only when there is no table, or
        // cancel() had nothing to do, does the key count as Back.
        if (keys == nullptr || !keys->cancel()) clickReturnButton();
        return;
    }
    // From here on keys is set, which also means table is: it was made from it.
    if (keys == nullptr) return;
    if (code == SDLK_LEFT || code == SDLK_RIGHT || code == SDLK_UP || code == SDLK_DOWN) {
        // Up is +1 and down is -1, so the left arrow gives (-1, 0) and the up arrow (0, 1).
        keys->move(code == SDLK_RIGHT ? 1 : code == SDLK_LEFT ? -1 : 0,
                   code == SDLK_UP ? 1 : code == SDLK_DOWN ? -1 : 0);
    } else if (code == SDLK_TAB) {
        keys->next((key.keysym.mod & KMOD_SHIFT) == 0);
    } else if (code == SDLK_RETURN || code == SDLK_KP_ENTER || code == SDLK_SPACE) {
        keys->press();
    } else if (code == SDLK_d) {
        table->btnDrawCallFunc(nullptr);
    } else if (code == SDLK_h) {
        // Below, U undoes alone but Z only with Ctrl.
        post(Msg::kHintForGame);
    } else if (code == SDLK_u || ((key.keysym.mod & KMOD_CTRL) != 0 && code == SDLK_z)) {
        post(Msg::kUndoForGame);
    } else if (code == SDLK_n || code == SDLK_F2) {
        post(Msg::kNewGame);
    }
}

void WebApp::handleEvent(const SDL_Event& event) {
    auto* touches = engine::Director::share()->getTouchDispatcher();
    switch (event.type) {
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_HIDDEN || event.window.event == SDL_WINDOWEVENT_MINIMIZED)
                enterBackground();
            if (event.window.event == SDL_WINDOWEVENT_SHOWN || event.window.event == SDL_WINDOWEVENT_RESTORED)
                enterForeground();
            if (event.window.event == SDL_WINDOWEVENT_EXPOSED) renderer_->invalidate();
            break;
        // Fingers come as touches of their own; SDL's copies of them as the mouse are left out.
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            handleFinger(event.tfinger);
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.which == SDL_TOUCH_MOUSEID) break;
            // mouseDown_ pairs the calls: one touchBegan for each press of the left button, moves
            // only while it is held, and an end only for a press that was begun.
            if (event.button.button == SDL_BUTTON_LEFT && !mouseDown_) {
                mouseDown_ = true;
                touches->touchBegan(kMouseTouchId, toDesign(event.button.x, event.button.y));
            }
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) break;
            if (mouseDown_) touches->touchMoved(kMouseTouchId, toDesign(event.motion.x, event.motion.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID) break;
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
