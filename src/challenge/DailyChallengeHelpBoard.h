#pragma once

#include "engine/core/Ref.h"
#include "screen/BaseBoard.h"

namespace engine {
class Sprite;
}

// The small board that explains the daily challenge in four pages (a picture and a text each),
// turned with two arrows, round from the last page to the first. It opens on the page last
// shown, across restarts.
class DailyChallengeHelpBoard : public BaseBoard {
public:
    static constexpr int kPageCount = 4;
    static constexpr engine::Size kBackgroundSize{640, 500};
    static constexpr int kContentZ = 2;
    static constexpr float kArrowWidth = 72;
    static constexpr float kTextScale = 0.55f;
    static constexpr engine::Color3B kTextColor{90, 70, 80};
    static constexpr engine::Color3B kArrowTint{80, 190, 100};

    static engine::RefPtr<DailyChallengeHelpBoard> create();

    using BaseBoard::init;
    bool init() override;
    // The 640 x 500 background.
    void initBg() override;
    // Shows the current page's picture and text.
    void refresh();
    // Turns back (-1) or on (+1), round the four pages, and remembers the page.
    void turnPage(int delta);

    [[nodiscard]] int getPageIndex() const { return page_; }
    [[nodiscard]] engine::Sprite* getPagePicture() const { return picture_; }
    [[nodiscard]] engine::Node* getPageText() const { return textNode_; }
    [[nodiscard]] static const char* pagePicture(int page);
    [[nodiscard]] static const char* pageTextKey(int page);

private:
    void addArrows();

    int page_ = 0;
    engine::Sprite* picture_ = nullptr;
    engine::Node* textNode_ = nullptr;
};
