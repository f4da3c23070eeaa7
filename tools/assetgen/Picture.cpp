/*
 * Owns the cairo surface and context pairs, writes them to image files and supplies the drawing
 * helpers. The path helpers leave an outline for the caller to fill or stroke, the colour and
 * gradient setters replace the context's source, and the shadow, glow and picture helpers paint at
 * once. Colours travel as plain 0..1 values and are premultiplied only when cairo stores them.
 */
#include "Picture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace assetgen {

// For example, 0xFF8000 becomes (1.0, 0.502, 0.0).
Rgb hex(uint32_t rgb) {
    return {((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0};
}

// t is not clamped: a value outside 0..1 extrapolates past a or b.
Rgb mix(Rgb a, Rgb b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Rgb lighter(Rgb c, double amount) { return mix(c, {1, 1, 1}, amount); }
Rgb darker(Rgb c, double amount) { return mix(c, {0, 0, 0}, amount); }

// Members are initialised in the order the class declares them, so surface_ must stay declared
// before cr_, which is created from it.
Picture::Picture(int width, int height)
    : width_(width),
      height_(height),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      cr_(cairo_create(surface_)) {}

// Both handles are null after a move, so a moved-from picture releases nothing.
Picture::~Picture() {
    if (cr_) cairo_destroy(cr_);
    if (surface_) cairo_surface_destroy(surface_);
}

Picture::Picture(Picture&& other) noexcept
    : width_(other.width_),
      height_(other.height_),
      surface_(std::exchange(other.surface_, nullptr)),
      cr_(std::exchange(other.cr_, nullptr)) {}

Picture& Picture::operator=(Picture&& other) noexcept {
    // Without this test a self-move would destroy the handles and then keep using them.
    if (this != &other) {
        if (cr_) cairo_destroy(cr_);
        if (surface_) cairo_surface_destroy(surface_);
        width_ = other.width_;
        height_ = other.height_;
        surface_ = std::exchange(other.surface_, nullptr);
        cr_ = std::exchange(other.cr_, nullptr);
    }
    return *this;
}

bool Picture::savePng(const std::string& path) const {
    cairo_surface_flush(surface_);
    return cairo_surface_write_to_png(surface_, path.c_str()) == CAIRO_STATUS_SUCCESS;
}

bool Picture::saveJpeg(const std::string& path, int quality) const {
    cairo_surface_flush(surface_);
    // Cairo's ARGB32 is one native 32-bit word per pixel: read as XRGB the alpha byte is skipped,
    // and the premultiplied colours are the picture over black.
    SDL_Surface* pixels =
        SDL_CreateRGBSurfaceWithFormatFrom(cairo_image_surface_get_data(surface_), width_, height_, 32,
                                           cairo_image_surface_get_stride(surface_), SDL_PIXELFORMAT_RGB888);
    if (pixels == nullptr) return false;
    const bool ok = IMG_SaveJPG(pixels, path.c_str(), quality) == 0;
    // This frees only SDL's wrapper. The pixels were borrowed from the cairo surface, which still
    // owns them.
    SDL_FreeSurface(pixels);
    return ok;
}

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    roundedRect2(cr, x, y, w, h, r, r);
}

void roundedRect2(cairo_t* cr, double x, double y, double w, double h, double rt, double rb) {
    // Limiting each radius to half the shorter side keeps the corners from overlapping: in a 100 x
    // 20 box a radius of 15 becomes 10.
    rt = std::min({rt, w / 2, h / 2});
    rb = std::min({rb, w / 2, h / 2});
    // Starting a sub-path drops the current point, so no line joins this shape to an earlier one.
    // Cairo draws the straight edges itself, linking the end of each arc to the start of the next.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - rt, y + rt, rt, -M_PI / 2, 0);
    cairo_arc(cr, x + w - rb, y + h - rb, rb, 0, M_PI / 2);
    cairo_arc(cr, x + rb, y + h - rb, rb, M_PI / 2, M_PI);
    cairo_arc(cr, x + rt, y + rt, rt, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double rotation) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        double r = (i % 2 == 0) ? outer : inner;
        // Subtracting a quarter turn puts the first outer point at the top when rotation is 0.
        // Five points give ten vertices, 36 degrees apart, alternating between the two radii.
        double a = rotation - M_PI / 2 + i * M_PI / points;
        double px = cx + r * std::cos(a);
        double py = cy + r * std::sin(a);
        if (i == 0) {
            cairo_move_to(cr, px, py);
        } else {
            cairo_line_to(cr, px, py);
        }
    }
    cairo_close_path(cr);
}

void setColor(cairo_t* cr, Rgb c, double alpha) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

void setVerticalGradient(cairo_t* cr, double y0, double y1, Rgb top, Rgb bottom, double alpha) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, alpha);
    cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, alpha);
    cairo_set_source(cr, p);
    // The context holds its own reference, so the pattern outlives this release.
    cairo_pattern_destroy(p);
}

void softShadow(cairo_t* cr, double x, double y, double w, double h, double r, double spread, double alpha,
                double dy) {
    // Concentric outlines growing outwards, each fainter: cheap and smooth enough at this size.
    const int steps = std::max(1, static_cast<int>(std::ceil(spread * 2)));
    cairo_save(cr);
    for (int i = steps; i >= 1; --i) {
        double grow = spread * i / steps;
        // With spread 4 and alpha 0.3 there are 8 layers: the outermost gets about 0.010 and the
        // innermost 0.0825. They overlap, so the darkness builds up towards the rectangle.
        double a = alpha * (1.0 - static_cast<double>(i - 1) / steps) / steps * 2.2;
        roundedRect(cr, x - grow, y - grow + dy, w + 2 * grow, h + 2 * grow, r + grow);
        cairo_set_source_rgba(cr, 0, 0, 0, std::min(a, 1.0));
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

// Call it with no path pending, since the fill would include it. The glow pattern stays set as the
// context's source afterwards.
void radialGlow(cairo_t* cr, double cx, double cy, double radius, Rgb c, double alpha) {
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, radius);
    cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, alpha);
    cairo_pattern_add_color_stop_rgba(p, 0.45, c.r, c.g, c.b, alpha * 0.45);
    cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
    cairo_set_source(cr, p);
    cairo_arc(cr, cx, cy, radius, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void paintPicture(cairo_t* cr, const Picture& pic, double x, double y, double scale, double alpha) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, scale, scale);
    // Set the source after the translate and scale, because cairo fixes a source to the matrix in
    // force at this call.
    cairo_set_source_surface(cr, pic.surface(), 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint_with_alpha(cr, alpha);
    cairo_restore(cr);
}

}  // namespace assetgen
