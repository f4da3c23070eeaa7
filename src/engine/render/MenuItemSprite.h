#pragma once

#include <string>

#include "engine/render/MenuItem.h"

namespace engine {

// A menu item shown by pictures: the normal one, the pressed one while a finger is on it, the
// disabled one when it is switched off (the normal one stands in for a missing pressed or
// disabled picture). The pictures are any nodes (sprites, nine-slice sprites); the item takes
// the normal picture's size and centres every picture on itself.
class MenuItemSprite : public MenuItem {
public:
    // Null without a normal picture.
    static RefPtr<MenuItemSprite> create(RefPtr<Node> normal, RefPtr<Node> pressed,
                                         RefPtr<Node> disabled = nullptr, Callback callback = nullptr);
    static RefPtr<MenuItemSprite> create(RefPtr<Node> normal, RefPtr<Node> pressed, Callback callback);
    // Sprites of picture files; null when the normal picture cannot be read ("" for none).
    static RefPtr<MenuItemSprite> createWithFiles(const std::string& normal, const std::string& pressed,
                                                  const std::string& disabled = "",
                                                  Callback callback = nullptr);

    void setNormalImage(RefPtr<Node> image);
    void setSelectedImage(RefPtr<Node> image);
    void setDisabledImage(RefPtr<Node> image);
    [[nodiscard]] Node* getNormalImage() const { return normal_.get(); }
    [[nodiscard]] Node* getSelectedImage() const { return pressed_.get(); }
    [[nodiscard]] Node* getDisabledImage() const { return disabled_.get(); }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

private:
    void replaceImage(RefPtr<Node>& slot, RefPtr<Node> image);
    void centre(Node& image) const;
    void showImages();

    RefPtr<Node> normal_;
    RefPtr<Node> pressed_;
    RefPtr<Node> disabled_;
};

}  // namespace engine
