#pragma once

#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "screen/BaseBoard.h"

class FontLabel;

// The other way of asking for a rating: the game's logo with sparkles, a line the online
// configuration chooses, and three buttons: rate it (unlocks the card backs the first time and
// opens the store page), send an idea by mail, or no thanks.
class OtherRateBoard : public BaseBoard {
public:
    static constexpr const char* kBackgroundFile = "Pic/UI_play2.png";
    static constexpr engine::Size kBackgroundSize{640, 800};
    static constexpr engine::Size kButtonSize{450, 90};
    static constexpr int kRateMenuTag = 101;
    static constexpr int kContactMenuTag = 102;
    static constexpr int kCancelMenuTag = 103;
    static constexpr int kLogoTag = 110;
    static constexpr int kShineTag = 111;
    static constexpr const char* kLogoFile = "Pic/img_logo.png";
    static constexpr const char* kShineFile = "effect/shine.plist";
    // In landscape the board is drawn larger, but never taller than the window allows.
    static constexpr float kLandscapeScale = 8.0f / 7.0f;
    static constexpr float kLandscapeMargin = 20;

    using BaseBoard::init;
    bool init() override;
    void initBg() override;

    void menuRateUsCallBack(engine::Ref* sender);
    void menuContactUsCallBack(engine::Ref* sender);
    void menuCannelCallBack(engine::Ref* sender);
    void closeEffect() override;

    // The language key of the line for the configured `rate_pop_text`.
    static const char* textKeyFor(const std::string& setting);
    // The logo at `where` with its sparkles beside it, as this board and its thanks show them.
    static void addLogo(engine::Node* board, engine::Vec2 where);
    // The content's extra scale in landscape (1 in portrait).
    [[nodiscard]] float getContentScale() const;

    [[nodiscard]] const std::string& getUmengText() const { return m_umengTxt; }
    [[nodiscard]] FontLabel* getTextLabel() const { return text_; }
    // What the board draws of its own; scaled as a whole in landscape.
    [[nodiscard]] engine::Node* getContent() const { return content_; }

private:
    void gatherContent();

    std::string m_umengTxt;
    FontLabel* text_ = nullptr;
    engine::Node* content_ = nullptr;
    std::vector<engine::Node*> frameworkLayers_;
};
