/*
 * Shows a single picture stretched over the widget's content size, leaving loading, nine-slicing
 * and drawing to picture_.
 */
#include "engine/ui/ImageView.h"

namespace engine {

RefPtr<ImageView> ImageView::create() { return makeRef<ImageView>(); }

RefPtr<ImageView> ImageView::create(const std::string& file) {
    auto view = create();
    // The result is ignored: the caller gets a view even when the file cannot be read.
    view->loadTexture(file);
    return view;
}

ImageView::ImageView() = default;

bool ImageView::loadTexture(const std::string& file) {
    const bool ok = picture_.load(file);
    // Skipped for an empty picture, so the view keeps its current content size.
    if (!picture_.empty()) adaptTo(picture_.pictureSize());
    return ok;
}

void ImageView::setScale9Enabled(bool enabled, const Rect& capInsets) {
    picture_.setScale9(enabled, capInsets);
    markDirty();
}

void ImageView::draw(DrawContext& context, const DrawState& state) {
    const Size size = getContentSize();
    picture_.draw(context, state, Rect(0, 0, size.width, size.height));
}

}  // namespace engine
