#pragma once

#include <map>
#include <string>

#include "engine/core/Geometry.h"
#include "engine/core/Node.h"
#include "engine/ui/Widget.h"
#include "table/TableBottomMenu.h"

// The table's bottom menu, built from the layout "MainScene": the row of main buttons (options,
// daily challenge, play, hint, undo) on a panel that slides away and back when the player taps
// the felt, the header band behind the head labels, the glow inviting a first game, the mark on
// the daily button while today's challenge is open, and the more-games icon. The buttons post the
// table's messages; the menu itself changes no game state.
class BottomMenuNode : public engine::Node, public TableBottomMenu {
public:
    static constexpr int kRootZ = 100;
    // The panel slides this far down, and back, in this time.
    static constexpr float kSlideDistance = 400;
    static constexpr float kSlideTime = 0.2f;
    // The glow fades in and out in this time, over and over.
    static constexpr float kGlowFadeTime = 0.5f;
    // The layout's own play-board panel shrinks and drops this far when it is closed.
    static constexpr float kPanelDropDistance = 350;
    static constexpr float kPanelCloseTime = 0.4f;

    static constexpr const char* kPortraitLayout = "uiforms/port/MainScene_port.csb";
    static constexpr const char* kLandscapeLayout = "uiforms/land/MainScene_land.csb";

    // The menu for the host's orientation. `empty` (the table has no cards) changes nothing
    // here: the table starts the glow itself.
    static engine::RefPtr<BottomMenuNode> create(bool empty);
    bool init() override;

    // Slides the panel away (and asks for the banner) or back (and hides it).
    void switchShowAndHide() override;
    void show();
    void hide();
    [[nodiscard]] bool isShown() const { return shown_; }

    // Left hand: options and undo trade places, and so do daily and hint; play stays.
    void setHandType(bool leftHand) override;

    void addPlayEffect() override;
    void removePlayEffect();
    void stopPlayEffect() override { removePlayEffect(); }

    // Captions of the buttons in the current language.
    void updateLanguage() override;
    // The bar's drawn upper edge on the window (it overhangs the bottom and the sides).
    [[nodiscard]] float barTop() const override;
    // Hidden once today's challenge is solved.
    void tryToShowDailyPointSign();
    void tryToShowMoreGameIcon();
    // The header band spans the whole window width at its top; in a window wider than the
    // layout the buttons stand in its middle on a bar as wide as the window.
    void fixScreen();
    // Hides the touch catcher and closes the layout's own play-board panel if it shows; whether
    // it did close the panel.
    bool tryToHidePlayBoard();

    // Button handlers: each acts when the touch ends on its button.
    void btnOptionsCallBack(engine::Ref* sender, engine::TouchEventType type);
    void btnDailyCallBack(engine::Ref* sender, engine::TouchEventType type);
    void btnPlayCallBack(engine::Ref* sender, engine::TouchEventType type);
    void btnHintCallBack(engine::Ref* sender, engine::TouchEventType type);
    void btnUndoCallBack(engine::Ref* sender, engine::TouchEventType type);
    void btnMoreGameCallBack(engine::Ref* sender, engine::TouchEventType type);
    void btnSeparateTouchCallBack(engine::Ref* sender, engine::TouchEventType type);
    void btnNewGameCallBack(engine::Ref* sender, engine::TouchEventType type);
    void btnReplayCallBack(engine::Ref* sender, engine::TouchEventType type);
    void btnStatisticsCallBack(engine::Ref* sender, engine::TouchEventType type);
    void btnScoreCallBack(engine::Ref* sender, engine::TouchEventType type);

    // The loaded layout (null when it could not be loaded) and a node of it by name.
    [[nodiscard]] engine::Node* getRoot() const { return root_; }
    [[nodiscard]] engine::Node* getChild(const std::string& name) const;
    // Where the layout put a recorded node; (0, 0) for one that is not recorded.
    [[nodiscard]] engine::Vec2 getLayoutPosition(const std::string& name) const;

private:
    void recordLayoutPositions();
    void registerButtons();
    void moveToLayoutPosition(const std::string& name, const std::string& place);
    void centreOnWindow(engine::Size win);
    [[nodiscard]] float captionWidth(const std::string& placeholder) const;

    engine::Node* root_ = nullptr;
    bool shown_ = true;
    std::map<std::string, engine::Vec2> layoutPositions_;
    float barLayoutWidth_ = -1;  // the bar's width in the layout, before a wide window widens it
};
