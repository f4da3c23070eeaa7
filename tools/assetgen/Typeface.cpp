/*
 * Opens a font file with FreeType, wraps its face for cairo and turns text into outlines. Once the
 * wrapping has succeeded, cairo's font face owns the FreeType face and library and frees them with
 * its last reference. Both text functions append to the current path and leave the fill or stroke
 * to the caller; they also change the context's font.
 */
#include "Typeface.h"

#include <cairo-ft.h>

#include <algorithm>
#include <cstdio>

namespace assetgen {

namespace {

struct FreeTypeHandles {
    FT_Library library;
    FT_Face face;
};

// The face goes before its library, because closing the library destroys the faces still open in
// it.
void releaseHandles(void* data) {
    auto* handles = static_cast<FreeTypeHandles*>(data);
    FT_Done_Face(handles->face);
    FT_Done_FreeType(handles->library);
    delete handles;
}

}  // namespace

Typeface::Typeface(const std::string& path) : path_(path) {
    if (FT_Init_FreeType(&library_) != 0) {
        library_ = nullptr;
        return;
    }
    if (FT_New_Face(library_, path.c_str(), 0, &face_) != 0) {
        std::fprintf(stderr, "assetgen: cannot open font %s\n", path.c_str());
        face_ = nullptr;
        FT_Done_FreeType(library_);
        library_ = nullptr;
        return;
    }
    cairoFace_ = cairo_ft_font_face_create_for_ft_face(face_, 0);
    // cairo may keep the font face in its caches after we let go of it, so the FreeType face and
    // library are released by cairo itself once its last reference is gone.
    auto* owned = new FreeTypeHandles{library_, face_};
    // cairo finds user data by the key's address, so the key has to be static.
    static cairo_user_data_key_t key;
    if (cairo_font_face_set_user_data(cairoFace_, &key, owned, releaseHandles) != CAIRO_STATUS_SUCCESS) {
        releaseHandles(owned);
        cairo_font_face_destroy(cairoFace_);
        cairoFace_ = nullptr;
        face_ = nullptr;
        library_ = nullptr;
    }
}

Typeface::~Typeface() {
    if (cairoFace_) {
        cairo_font_face_destroy(cairoFace_);
    } else if (library_) {
        FT_Done_FreeType(library_);
    }
}

namespace {

void useFace(cairo_t* cr, const Typeface& face, double size) {
    cairo_set_font_face(cr, face.cairoFace());
    cairo_set_font_size(cr, size);
}

}  // namespace

double textPathInBox(cairo_t* cr, const Typeface& face, const std::string& text, double cx, double cy,
                     const TextFit& fit) {
    // Ink is measured once at size 100 and scaled linearly. Text without ink, such as a space,
    // returns 0 and adds no path.
    const double probe = 100.0;
    useFace(cr, face, probe);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, text.c_str(), &ext);
    if (ext.width <= 0 || ext.height <= 0) return 0;

    double size = probe * fit.maxHeight / ext.height;
    double squeeze = 1.0;
    double width = ext.width * size / probe;
    if (width > fit.maxWidth) {
        // Ink 200 wide at full height, limit 100, minSqueeze 0.8: squeezing stops at 160, so the
        // size shrinks by 100/160.
        squeeze = std::max(fit.minSqueeze, fit.maxWidth / width);
        if (width * squeeze > fit.maxWidth) size *= fit.maxWidth / (width * squeeze);
    }
    const double k = size / probe;
    // The path survives cairo_restore, which undoes the move, the squeeze and the final font size.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, squeeze, 1.0);
    useFace(cr, face, size);
    // Centre the ink box, not the advance box, so digits sit where the eye expects.
    cairo_move_to(cr, -(ext.x_bearing + ext.width / 2) * k, -(ext.y_bearing + ext.height / 2) * k);
    cairo_text_path(cr, text.c_str());
    cairo_restore(cr);
    return size;
}

void textPathCentred(cairo_t* cr, const Typeface& face, const std::string& text, double cx, double baseline,
                     double size) {
    useFace(cr, face, size);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, text.c_str(), &ext);
    cairo_move_to(cr, cx - ext.x_bearing - ext.width / 2, baseline);
    cairo_text_path(cr, text.c_str());
}

}  // namespace assetgen
