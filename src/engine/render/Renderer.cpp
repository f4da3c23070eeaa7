#include "engine/render/Renderer.h"

#include <SDL_image.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "engine/core/Director.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/platform/Log.h"
#include "engine/render/DirtyRegion.h"
#include "engine/render/DrawContext.h"
#include "engine/render/RendererChoice.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {

// An SDL stream that keeps what is written to it in a string: the PNG is encoded in memory
// and written out in one go, so that a write that fails is seen (SDL's file stream reports
// a full disk to nobody and leaves an empty file behind).
size_t appendToString(SDL_RWops* stream, const void* data, size_t size, size_t count) {
    auto* bytes = static_cast<std::string*>(stream->hidden.unknown.data1);
    bytes->append(static_cast<const char*>(data), size * count);
    return count;
}

Sint64 sizeOfString(SDL_RWops* stream) {
    return static_cast<Sint64>(static_cast<std::string*>(stream->hidden.unknown.data1)->size());
}

Sint64 seekToEnd(SDL_RWops* stream, Sint64, int) { return sizeOfString(stream); }

bool encodePng(SDL_Surface* frame, std::string& bytes) {
    SDL_RWops* stream = SDL_AllocRW();
    if (stream == nullptr) return false;
    stream->type = SDL_RWOPS_UNKNOWN;
    stream->size = sizeOfString;
    stream->seek = seekToEnd;
    stream->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    stream->write = appendToString;
    stream->close = [](SDL_RWops*) -> int { return 0; };  // freed below
    stream->hidden.unknown.data1 = &bytes;
    const bool ok = IMG_SavePNG_RW(frame, stream, 0) == 0;
    SDL_FreeRW(stream);
    return ok && !bytes.empty();
}

// Writes the bytes and flushes them; false when any of it did not reach the file. A plain file
// left half written is removed.
bool writeWhole(const std::string& path, const std::string& bytes) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    ok = std::fflush(file) == 0 && ok;
    ok = std::fclose(file) == 0 && ok;
    std::error_code ec;
    if (!ok && std::filesystem::is_regular_file(path, ec)) std::filesystem::remove(path, ec);
    return ok;
}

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

// Pictures kept at their shown size: the backdrop and the cards of a table take a few MB.
constexpr size_t kPictureBudget = size_t{12} << 20;
// A frame that changed over more than this share of the window is drawn whole.
constexpr long kMostOfTheWindowPercent = 60;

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
    : window_(window), renderer_(renderer), software_(software) {
    if (software_) pictures_ = std::make_unique<ScaledPictureCache>(renderer_, kPictureBudget);
}

Renderer::~Renderer() {
    pictures_.reset();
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

// The software renderer keeps the frame's quads and draws them afterwards, all of them or only
// where they differ from the frame on screen; other renderers draw as they go.
Renderer::Drawn Renderer::render(Node& root, bool inPart) {
    const Size out = outputSize();
    const SDL_Rect window{0, 0, static_cast<int>(out.width), static_cast<int>(out.height)};
    DrawContext context(renderer_, worldToPixels(), software_);
    Drawn drawn;
    if (keepsFrames()) drawn = record(root, context, window, inPart);
    drawnRevision_ = Node::getTreeRevision();
    drawnWidth_ = window.w;
    drawnHeight_ = window.h;
    forceNext_ = false;
    lastArea_ = 0;
    if (drawn.anything) {
        SDL_SetRenderDrawColor(renderer_, clear_.r, clear_.g, clear_.b, clear_.a);
        if (!keepsFrames()) {
            SDL_RenderClear(renderer_);
            root.visit(context, DrawState{});
        } else if (drawn.whole) {
            SDL_RenderClear(renderer_);
            drawQuads(context, nullptr);
        } else {
            for (const SDL_Rect& rect : drawn.rects) drawQuads(context, &rect);
            SDL_RenderSetClipRect(renderer_, nullptr);
        }
        context.flush();
        lastQuads_ = keepsFrames() ? static_cast<int>(next_.size()) : context.quadCount();
        lastBatches_ = context.batchCount();
        for (const SDL_Rect& rect : drawn.rects) lastArea_ += static_cast<long>(rect.w) * rect.h;
        if (drawn.rects.empty()) lastArea_ = static_cast<long>(window.w) * window.h;
        if (!drawn.whole) ++framesInPart_;
        ++framesDrawn_;
    }
    std::swap(shown_, next_);
    return drawn;
}

// Keeps the frame's quads in next_ and works out where they differ from those on screen.
Renderer::Drawn Renderer::record(Node& root, DrawContext& context, const SDL_Rect& window, bool inPart) {
    next_.clear();
    context.usePictureCache(pictures_.get());
    context.recordInto(&next_);
    root.visit(context, DrawState{});
    context.recordInto(nullptr);
    if (Texture::copiesDropped() != copiesDropped_) {
        // A picture went away; another may now have its address.
        copiesDropped_ = Texture::copiesDropped();
        pictures_->clear();
        inPart = false;
    }
    pictures_->nextFrame();
    Drawn drawn;
    if (inPart) {
        DirtyRegion region = DirtyRegion::between(shown_, next_, window);
        region.growOverWholeQuads(next_);
        drawn.anything = !region.empty();
        drawn.whole = region.area() * 100 > static_cast<long>(window.w) * window.h * kMostOfTheWindowPercent;
        drawn.rects = region.rects();
    }
    if (drawn.whole) drawn.rects.assign(1, window);
    return drawn;
}

// Clears `clip` (the whole output when null) and draws the quads that touch it, clipped to it.
void Renderer::drawQuads(DrawContext& context, const SDL_Rect* clip) {
    if (clip != nullptr) {
        context.flush();
        SDL_RenderSetClipRect(renderer_, clip);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, clear_.r, clear_.g, clear_.b, clear_.a);
        SDL_RenderFillRect(renderer_, clip);
    }
    for (const DrawnQuad& quad : next_) {
        const SDL_Rect bounds = quad.bounds();
        if (clip == nullptr || SDL_HasIntersection(&bounds, clip)) context.drawRecorded(quad);
    }
    context.flush();
}

void Renderer::present(const Drawn& drawn) {
    if (!drawn.anything) {
        ++framesSkipped_;
        return;
    }
    if (drawn.whole) {
        SDL_RenderPresent(renderer_);
        // The moment the window first shows the game; bench/desktop.sh times the start by it.
        if (framesDrawn_ == 1) Log::debug("[render] first frame shown (%s renderer)", driverName().c_str());
        return;
    }
    // The software renderer draws into the window's surface; only the redrawn part goes out.
    SDL_RenderFlush(renderer_);
    if (SDL_UpdateWindowSurfaceRects(window_, drawn.rects.data(), static_cast<int>(drawn.rects.size())) !=
        0) {
        Log::debug("[render] cannot show part of the window: %s", SDL_GetError());
        forceNext_ = true;
    }
}

void Renderer::draw(Scene& scene) {
    const Size out = outputSize();
    const bool sameSize =
        drawnWidth_ == static_cast<int>(out.width) && drawnHeight_ == static_cast<int>(out.height);
    if (!forceNext_ && sameSize && drawnRevision_ == Node::getTreeRevision()) {
        ++framesSkipped_;
        return;
    }
    present(render(scene, !forceNext_ && sameSize));
}

void Renderer::drawNow(Node& root) { present(render(root, false)); }

Renderer::SurfacePtr Renderer::capture(Node& root) {
    render(root, false);
    forceNext_ = true;  // the picture was not presented; the next frame must draw again
    return readPixels();
}

Renderer::SurfacePtr Renderer::shownFrame() { return readPixels(); }

Renderer::SurfacePtr Renderer::readPixels() {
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
    std::string bytes;
    if (!frame || !encodePng(frame.get(), bytes)) {
        Log::debug("[render] cannot encode the frame: %s", SDL_GetError());
        return false;
    }
    if (!writeWhole(pngPath, bytes)) {
        Log::debug("[render] cannot write the frame to %s: %s", pngPath.c_str(), std::strerror(errno));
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
