#include "app/DesktopApp.h"

#include <sys/stat.h>

#include <cstdio>

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/core/View.h"
#include "engine/media/AudioEngine.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Log.h"
#include "host/HostEntryPoints.h"

#ifndef PYRAMID_DEFAULT_RESOURCE_DIR
#define PYRAMID_DEFAULT_RESOURCE_DIR "resources"
#endif

namespace {

constexpr int kMouseTouchId = 0;
constexpr int kMaxFramesBehind = 3;  // after a stall, start pacing afresh instead of racing

// The resources folder: asked for, else beside the program, else where the build put it.
std::string resourceRoot(const std::string& asked) {
    if (!asked.empty()) return asked;
    std::string beside;
    if (char* base = SDL_GetBasePath()) {
        beside = std::string(base) + "resources";
        SDL_free(base);
    }
    struct stat st {};
    if (!beside.empty() && ::stat(beside.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return beside;
    return PYRAMID_DEFAULT_RESOURCE_DIR;
}

}  // namespace

DesktopApp::DesktopApp(AppOptions options) : options_(std::move(options)) {}

DesktopApp::~DesktopApp() {
    engine::Director::share()->reset();
    engine::Director::share()->setFrameDrawer(nullptr);
    renderer_.reset();
    engine::AudioEngine::share()->end();
    SDL_Quit();
}

bool DesktopApp::start() {
    if (options_.offscreen) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    if (!options_.dataDir.empty()) engine::FileSystem::share()->setWritablePath(options_.dataDir);
    engine::FileSystem::share()->setResourceRoot(resourceRoot(options_.resourceDir));

    renderer_ = engine::Renderer::create({"Pyramid", options_.width, options_.height, true, true});
    if (!renderer_) {
        std::fprintf(stderr, "pyramid: cannot open a window: %s\n", SDL_GetError());
        return false;
    }
    int w = 0, h = 0;
    SDL_GetWindowSize(renderer_->window(), &w, &h);
    auto view = std::make_unique<engine::View>("Pyramid", engine::Size{float(w), float(h)});
    view->setDesignResolutionSize(kDesignWidth, kDesignHeight, engine::ResolutionPolicy::FixedWidth);
    auto* director = engine::Director::share();
    director->setView(std::move(view));
    director->setFrameDrawer(renderer_.get());
    portrait_ = h >= w;
    // The game's scenes replace this one; until then the window shows an empty scene.
    director->runWithScene(engine::Scene::create());
    return true;
}

int DesktopApp::run() {
    if (!start()) return 1;
    auto* director = engine::Director::share();
    nextFrameAt_ = SDL_GetPerformanceCounter();
    for (int frame = 0; !director->isEnded(); ++frame) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) handleEvent(event);
        if (director->isEnded()) break;
        director->mainLoop();
        if (options_.frames > 0 && frame + 1 >= options_.frames) break;
        if (!options_.offscreen) waitForNextFrame();
    }
    if (!options_.screenshot.empty()) {
        engine::Scene* scene = director->getRunningScene();
        if (!scene || !renderer_->saveFrame(*scene, options_.screenshot)) {
            std::fprintf(stderr, "pyramid: cannot write the screenshot %s\n", options_.screenshot.c_str());
            return 1;
        }
    }
    return 0;
}

// Frames come every 1/60 s of wall time; the world itself advances one fixed step per frame.
void DesktopApp::waitForNextFrame() {
    const uint64_t frequency = SDL_GetPerformanceFrequency();
    const auto interval =
        static_cast<uint64_t>(engine::Director::share()->getAnimationInterval() * frequency);
    nextFrameAt_ += interval;
    const uint64_t now = SDL_GetPerformanceCounter();
    if (now > nextFrameAt_ + kMaxFramesBehind * interval) {
        nextFrameAt_ = now;
        return;
    }
    if (nextFrameAt_ > now) SDL_Delay(static_cast<Uint32>((nextFrameAt_ - now) * 1000 / frequency));
}

engine::Vec2 DesktopApp::toDesign(int x, int y) const {
    return engine::Director::share()->convertToDesign({float(x), float(y)});
}

void DesktopApp::onResize() {
    int w = 0, h = 0;
    SDL_GetWindowSize(renderer_->window(), &w, &h);
    if (engine::View* view = engine::Director::share()->getView()) view->setFrameSize({float(w), float(h)});
    renderer_->invalidate();
    const bool portrait = h >= w;
    if (portrait != portrait_) {
        portrait_ = portrait;
        switchScreen(portrait);  // the game lays itself out for the new orientation
    }
}

void DesktopApp::handleEvent(const SDL_Event& event) {
    auto* touches = engine::Director::share()->getTouchDispatcher();
    switch (event.type) {
        case SDL_QUIT:
            engine::Director::share()->end();
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) onResize();
            if (event.window.event == SDL_WINDOWEVENT_EXPOSED) renderer_->invalidate();
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST && mouseDown_) {
                mouseDown_ = false;
                touches->cancelAllTouches();
            }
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
            if (!event.key.repeat &&
                (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_BACKSPACE ||
                 event.key.keysym.sym == SDLK_AC_BACK)) {
                clickReturnButton();
            }
            break;
        default:
            break;
    }
}
