#pragma once

#include <string>

#include "engine/core/Geometry.h"
#include "engine/core/Node.h"
#include "engine/render/NineSliceSprite.h"
#include "engine/render/Texture.h"

namespace engine {

class DrawContext;

// One picture of a widget (a button's normal face, a slider's bar): a file drawn stretched over
// a rectangle of the widget, or nine-sliced when the widget asks for it. It is not a node of the
// tree, so a widget's children stay exactly those of its layout file.
class WidgetPicture {
public:
    // Loads a picture file through the texture cache; "" clears. False when the file cannot be
    // read (the cache logs it) and the picture is then empty.
    bool load(const std::string& file);
    void clear();
    [[nodiscard]] bool empty() const { return !texture_; }
    [[nodiscard]] const std::string& file() const { return file_; }
    // The picture's own size in pixels; zero when empty.
    [[nodiscard]] Size pictureSize() const;

    // Nine-slicing keeps the corners at their size; `capInsets` is the stretched centre in pixels
    // from the picture's top-left corner (an empty rectangle: the centre third).
    void setScale9(bool enabled, const Rect& capInsets);
    [[nodiscard]] bool isScale9() const { return scale9_; }

    // Draws over `dest` (widget space).
    void draw(DrawContext& context, const DrawState& state, const Rect& dest) const;
    // Draws the left `fraction` (0..1) of the picture over the left part of `dest`: a plain
    // picture is cropped, a nine-sliced one is drawn narrower (a progress bar keeps its ends).
    void drawLeftPart(DrawContext& context, const DrawState& state, const Rect& dest, float fraction) const;

private:
    void applyInsets();

    TexturePtr texture_;
    std::string file_;
    bool scale9_ = false;
    Rect insets_;
    // The nine-slice drawer, resized on demand; kept out of the tree.
    RefPtr<NineSliceSprite> slicer_;
};

}  // namespace engine
