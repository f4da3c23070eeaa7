#pragma once

#include <string>

#include "engine/render/DrawContext.h"
#include "engine/ui/Widget.h"
#include "engine/ui/WidgetPicture.h"

namespace engine {

// A picture from a file, at its own size or stretched (or nine-sliced) to a given size.
class ImageView : public Widget {
public:
    static RefPtr<ImageView> create();
    // An image view of that file; it is empty (and the cache logs it) when the file cannot be read.
    static RefPtr<ImageView> create(const std::string& file);
    ImageView();

    // Shows another picture file (a plain file of the resources); false (nothing shown) when it
    // cannot be read. The content size follows the picture unless a size was given.
    bool loadTexture(const std::string& file);
    [[nodiscard]] const std::string& getFile() const { return picture_.file(); }
    void setScale9Enabled(bool enabled, const Rect& capInsets = {});
    [[nodiscard]] bool isScale9Enabled() const { return picture_.isScale9(); }

    void draw(DrawContext& context, const DrawState& state) override;

private:
    WidgetPicture picture_;
};

}  // namespace engine
