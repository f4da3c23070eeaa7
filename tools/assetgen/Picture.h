#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>

namespace assetgen {

// A colour with components 0..1.
struct Rgb {
    double r = 0;
    double g = 0;
    double b = 0;
};

// 0xRRGGBB to a colour.
Rgb hex(uint32_t rgb);
// Mixes two colours; t = 0 gives a, t = 1 gives b.
Rgb mix(Rgb a, Rgb b, double t);
Rgb lighter(Rgb c, double amount);
Rgb darker(Rgb c, double amount);

// One drawing surface (ARGB, premultiplied) with its cairo context. Everything the tool draws
// is a Picture; it is saved as PNG, or as JPEG through SDL2_image.
class Picture {
public:
    Picture(int width, int height);
    ~Picture();
    Picture(Picture&& other) noexcept;
    Picture& operator=(Picture&& other) noexcept;
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    [[nodiscard]] cairo_t* cr() const { return cr_; }
    [[nodiscard]] cairo_surface_t* surface() const { return surface_; }
    [[nodiscard]] int width() const { return width_; }
    [[nodiscard]] int height() const { return height_; }

    // Writes the picture as PNG; false when the file cannot be written.
    bool savePng(const std::string& path) const;
    // Writes the picture as JPEG (quality 1..100) through SDL2_image; alpha is dropped, which
    // shows the picture over black. False when the file cannot be written.
    bool saveJpeg(const std::string& path, int quality) const;

private:
    int width_ = 0;
    int height_ = 0;
    cairo_surface_t* surface_ = nullptr;
    cairo_t* cr_ = nullptr;
};

// Path helpers: they only add to the current path.
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
// A rounded rectangle whose top corners have radius rt and bottom corners rb.
void roundedRect2(cairo_t* cr, double x, double y, double w, double h, double rt, double rb);
void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double rotation);

void setColor(cairo_t* cr, Rgb c, double alpha = 1.0);
// A vertical linear gradient from top to bottom colour over [y0, y1], set as the source.
void setVerticalGradient(cairo_t* cr, double y0, double y1, Rgb top, Rgb bottom, double alpha = 1.0);

// A soft shadow under a rounded rectangle, drawn as layered translucent outlines.
void softShadow(cairo_t* cr, double x, double y, double w, double h, double r, double spread, double alpha,
                double dy);
// A radial glow: colour at the centre fading out to transparent at radius.
void radialGlow(cairo_t* cr, double cx, double cy, double radius, Rgb c, double alpha);
// Draws another picture with its top-left corner at (x, y), scaled.
void paintPicture(cairo_t* cr, const Picture& pic, double x, double y, double scale = 1.0,
                  double alpha = 1.0);

}  // namespace assetgen
