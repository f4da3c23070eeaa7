#include "engine/render/Renderer.h"

#include <SDL_image.h>

#include <cstring>

#include "engine/core/Director.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/platform/Log.h"
#include "engine/render/DrawContext.h"
#include "engine/render/RendererChoice.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {

bool isHeadlessDriver() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

// A GL renderer that turns out to run on a software rasteriser (no GPU driver behind it).
bool drawsInSoftwareGl(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || info.name == nullptr) return false;
    if (std::strncmp(info.name, "opengl", 6) != 0) return false;
    using GetString = const unsigned char* (*)(unsigned int);
    constexpr unsigned int kGlRenderer = 0x1F01;
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString != nullptr ? getString(kGlRenderer) : nullptr;
    return name != nullptr && RendererChoice::isSoftwareRasteriser(reinterpret_cast<const char*>(name));
}

}  // namespace

SDL_Renderer* Renderer::openRenderer(SDL_Window* window, const RendererOptions& options) {
    const Uint32 vsync = options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    const std::string& driver = options.driver;
    const bool automatic = driver.empty() || driver == RendererChoice::kAuto;
    // A driver named in SDL_RENDER_DRIVER is the user's own choice; SDL takes it.
    const bool userChose = automatic && SDL_GetHint(SDL_HINT_RENDER_DRIVER) != nullptr;
    if (driver == RendererChoice::kSoftware ||
        (automatic && !userChose && !RendererChoice::machineHasGpu())) {
        // Straight into the window's own memory, not through an OpenGL picture of it.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!automatic) {
        for (int i = 0, count = SDL_GetNumRenderDrivers(); i < count; ++i) {
            SDL_RendererInfo info{};
            if (SDL_GetRenderDriverInfo(i, &info) == 0 && driver == info.name)
                return SDL_CreateRenderer(window, i, vsync);
        }
        Log::debug("[render] no renderer named %s; choosing by the machine", driver.c_str());
    }
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | vsync);
    if (renderer != nullptr && !userChose && drawsInSoftwareGl(renderer)) {
        Log::debug("[render] OpenGL draws in software here; SDL's software renderer is cheaper");
        SDL_DestroyRenderer(renderer);
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    return renderer;
}

std::unique_ptr<Renderer> Renderer::create(const RendererOptions& options) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::debug("[render] no video: %s", SDL_GetError());
        return nullptr;
    }
    Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
    if (!window) {
        Log::debug("[render] no window: %s", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_Renderer* renderer = nullptr;
    if (isHeadlessDriver()) {
        // Draw straight into the window's memory; otherwise SDL would put a GL renderer behind
        // the software one just to show a window nobody sees.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    } else {
        renderer = openRenderer(window, options);
    }
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        Log::debug("[render] no renderer: %s", SDL_GetError());
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_RendererInfo info{};
    const bool software = SDL_GetRendererInfo(renderer, &info) == 0 && info.name != nullptr &&
                          std::strcmp(info.name, "software") == 0;
    return std::unique_ptr<Renderer>(new Renderer(window, renderer, software));
}

Renderer::Renderer(SDL_Window* window, SDL_Renderer* renderer, bool software)
    : window_(window), renderer_(renderer), software_(software) {}

Renderer::~Renderer() {
    Texture::forgetRenderer(renderer_);
    if (Director::share()->getFrameDrawer() == this) Director::share()->setFrameDrawer(nullptr);
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Size Renderer::outputSize() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

std::string Renderer::driverName() const {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(renderer_, &info) == 0 && info.name != nullptr ? info.name : "";
}

void Renderer::setClearColor(Color4B color) {
    clear_ = color;
    forceNext_ = true;
}

// Design units to output pixels: the view's mapping (frame pixels, y down), scaled to the
// output when it has more pixels than the frame (high-density screens).
AffineTransform Renderer::worldToPixels() const {
    const Size out = outputSize();
    const View* view = Director::share()->getView();
    if (!view) return AffineTransform{1, 0, 0, -1, 0, out.height};
    const Vec2 o = view->convertDesignToFrame({0, 0});
    const Vec2 x = view->convertDesignToFrame({1, 0}) - o;
    const Vec2 y = view->convertDesignToFrame({0, 1}) - o;
    const Size frame = view->getFrameSize();
    const float sx = frame.width > 0 ? out.width / frame.width : 1;
    const float sy = frame.height > 0 ? out.height / frame.height : 1;
    return AffineTransform::scaling(sx, sy) * AffineTransform{x.x, x.y, y.x, y.y, o.x, o.y};
}

void Renderer::render(Node& root) {
    SDL_SetRenderDrawColor(renderer_, clear_.r, clear_.g, clear_.b, clear_.a);
    SDL_RenderClear(renderer_);
    DrawContext context(renderer_, worldToPixels(), software_);
    root.visit(context, DrawState{});
    context.flush();
    lastQuads_ = context.quadCount();
    lastBatches_ = context.batchCount();
    const Size out = outputSize();
    drawnRevision_ = Node::getTreeRevision();
    drawnWidth_ = static_cast<int>(out.width);
    drawnHeight_ = static_cast<int>(out.height);
    forceNext_ = false;
    ++framesDrawn_;
}

void Renderer::draw(Scene& scene) {
    const Size out = outputSize();
    const bool unchanged = !forceNext_ && drawnRevision_ == Node::getTreeRevision() &&
                           drawnWidth_ == static_cast<int>(out.width) &&
                           drawnHeight_ == static_cast<int>(out.height);
    if (unchanged) {
        ++framesSkipped_;
        return;
    }
    drawNow(scene);
}

void Renderer::drawNow(Node& root) {
    render(root);
    SDL_RenderPresent(renderer_);
    // The moment the window first shows the game; bench/desktop.sh times the start by it.
    if (framesDrawn_ == 1) Log::debug("[render] first frame shown (%s renderer)", driverName().c_str());
}

Renderer::SurfacePtr Renderer::capture(Node& root) {
    render(root);
    forceNext_ = true;  // the picture was not presented; the next frame must draw again
    const Size out = outputSize();
    SurfacePtr frame(SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(out.width),
                                                    static_cast<int>(out.height), 32, SDL_PIXELFORMAT_RGBA32),
                     SDL_FreeSurface);
    if (!frame) return {nullptr, SDL_FreeSurface};
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, frame->pixels, frame->pitch) != 0) {
        Log::debug("[render] cannot read the frame: %s", SDL_GetError());
        return {nullptr, SDL_FreeSurface};
    }
    return frame;
}

bool Renderer::saveFrame(Node& root, const std::string& pngPath) {
    SurfacePtr frame = capture(root);
    if (!frame || IMG_SavePNG(frame.get(), pngPath.c_str()) != 0) {
        Log::debug("[render] cannot save the frame to %s: %s", pngPath.c_str(), SDL_GetError());
        return false;
    }
    return true;
}

Color4B Renderer::pixelAt(const SDL_Surface& frame, int x, int y) {
    if (x < 0 || y < 0 || x >= frame.w || y >= frame.h) return {0, 0, 0, 0};
    const auto* row = static_cast<const uint8_t*>(frame.pixels) + static_cast<ptrdiff_t>(y) * frame.pitch;
    Uint32 value = 0;
    std::memcpy(&value, row + static_cast<ptrdiff_t>(x) * 4, 4);
    Color4B c;
    SDL_GetRGBA(value, frame.format, &c.r, &c.g, &c.b, &c.a);
    return c;
}

}  // namespace engine
