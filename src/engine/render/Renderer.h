#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/FrameDrawer.h"
#include "engine/core/Geometry.h"
#include "engine/render/DrawnQuad.h"
#include "engine/render/ScaledPictureCache.h"

namespace engine {

class DrawContext;
class Node;

struct RendererOptions {
    std::string title = "Pyramid";
    int width = 450;  // window size in pixels
    int height = 800;
    bool resizable = true;
    bool vsync = true;  // ignored by the software renderer
    // "auto" (by what the machine has, see RendererChoice), "software", or an SDL render
    // driver's name. Headless windows always draw in software.
    std::string driver = "auto";
};

// Draws the running scene into an SDL window each frame. The same code serves the desktop
// window and headless runs: under SDL_VIDEODRIVER=offscreen (or dummy) the window exists only in
// memory and the software renderer draws into it. Design units map to pixels through the
// director's view; without a view one unit is one pixel.
//
// A frame is skipped (nothing drawn, nothing presented) when no node changed since the last
// frame drawn, the output size is the same and invalidate() was not called.
//
// The software renderer draws into the window's own pixels, which stay from one frame to the
// next, so it redraws only what changed: each frame's quads are kept, compared with those of
// the frame on screen, and only the rectangles where they differ are cleared, drawn again
// (clipped) and sent to the screen. A frame redrawn in part equals the whole frame, pixel for
// pixel. GPU renderers, a new size, invalidate() and frames that changed almost everywhere are
// drawn whole.
class Renderer : public FrameDrawer {
public:
    using SurfacePtr = std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)>;

    // Null (and a log line) when SDL cannot give a window or a renderer.
    static std::unique_ptr<Renderer> create(const RendererOptions& options = {});
    ~Renderer() override;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // FrameDrawer: draws the scene unless nothing changed.
    void draw(Scene& scene) override;
    // Draws and presents `root` now, whatever changed.
    void drawNow(Node& root);
    // Makes the next frame draw even if no node changed (window exposed or resized).
    void invalidate() { forceNext_ = true; }

    // Draws `root` and returns the frame's pixels (RGBA32), or null. Nothing is presented.
    SurfacePtr capture(Node& root);
    // Draws `root` and writes the frame as a PNG; false (and a log line) on failure.
    bool saveFrame(Node& root, const std::string& pngPath);

    void setClearColor(Color4B color);
    [[nodiscard]] SDL_Window* window() const { return window_; }
    [[nodiscard]] SDL_Renderer* sdlRenderer() const { return renderer_; }
    [[nodiscard]] bool isSoftware() const { return software_; }
    // SDL's name of the renderer in use ("software", "opengl", ...).
    [[nodiscard]] std::string driverName() const;
    // The drawable size in pixels.
    [[nodiscard]] Size outputSize() const;

    [[nodiscard]] uint64_t framesDrawn() const { return framesDrawn_; }
    [[nodiscard]] uint64_t framesSkipped() const { return framesSkipped_; }
    // Frames of framesDrawn() that were redrawn only in part, and the pixels the last frame
    // drawn redrew (the whole output for a full frame).
    [[nodiscard]] uint64_t framesDrawnInPart() const { return framesInPart_; }
    [[nodiscard]] long lastDrawnArea() const { return lastArea_; }
    // The pixels on screen now, as drawn by the last frames (RGBA32), or null. Nothing is drawn.
    SurfacePtr shownFrame();
    // Bytes of pictures kept at their shown size (see ScaledPictureCache).
    [[nodiscard]] size_t scaledPictureBytes() const { return pictures_ ? pictures_->bytes() : 0; }
    [[nodiscard]] int lastQuadCount() const { return lastQuads_; }
    [[nodiscard]] int lastBatchCount() const { return lastBatches_; }

    // The colour of one pixel of a captured frame (x right, y down from the top-left).
    static Color4B pixelAt(const SDL_Surface& frame, int x, int y);

private:
    Renderer(SDL_Window* window, SDL_Renderer* renderer, bool software);
    // The renderer the options ask for on this window, or null.
    static SDL_Renderer* openRenderer(SDL_Window* window, const RendererOptions& options);
    // Draws `root` whole, or only where it changed when `inPart`; what to present.
    struct Drawn {
        bool anything = true;
        bool whole = true;
        std::vector<SDL_Rect> rects;
    };
    Drawn render(Node& root, bool inPart);
    Drawn record(Node& root, DrawContext& context, const SDL_Rect& window, bool inPart);
    void present(const Drawn& drawn);
    [[nodiscard]] bool keepsFrames() const { return pictures_ != nullptr; }
    void drawQuads(DrawContext& context, const SDL_Rect* clip);
    [[nodiscard]] SurfacePtr readPixels();
    [[nodiscard]] AffineTransform worldToPixels() const;

    SDL_Window* window_;
    SDL_Renderer* renderer_;
    bool software_;
    Color4B clear_{0, 0, 0, 255};
    uint64_t drawnRevision_ = 0;
    int drawnWidth_ = 0;
    int drawnHeight_ = 0;
    bool forceNext_ = true;
    uint64_t framesDrawn_ = 0;
    uint64_t framesSkipped_ = 0;
    int lastQuads_ = 0;
    int lastBatches_ = 0;
    uint64_t framesInPart_ = 0;
    long lastArea_ = 0;
    // Software renderer only: the quads of the frame on screen and of the one being drawn.
    std::unique_ptr<ScaledPictureCache> pictures_;
    std::vector<DrawnQuad> shown_;
    std::vector<DrawnQuad> next_;
    unsigned long copiesDropped_ = 0;
};

}  // namespace engine
