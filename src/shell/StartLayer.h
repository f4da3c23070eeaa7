#pragma once

#include <cstdint>

#include "engine/core/Layer.h"
#include "engine/core/Scene.h"
#include "engine/render/Sprite.h"

// The start screen: the company logo, then a fan of the four aces, then the game's title with a
// flash of light, and then the game table in its place. Each step is started by the end of the one
// before; a step whose picture is missing is skipped after its own duration, so the table always
// comes. Turning the device re-places what is shown 0.1 s later without disturbing the animation.
//
// It never makes anyone wait: it plays on the very first start only (a player who comes back
// wants the game, and gets the table at once), and the first touch or key ends it, the touch
// going on to the table that takes its place.
class StartLayer : public engine::Layer {
public:
    // Durations of the animation, in seconds from the layer's creation.
    static constexpr float kLogoTime = 0.7f;
    static constexpr float kFanTime = 0.3f;
    static constexpr float kLightDelay = 0.2f;
    static constexpr float kLightFlashTime = 0.15f;
    static constexpr float kTitleDelay = 0.28f;
    static constexpr float kTitleGrowTime = 0.3f;
    static constexpr float kTitleRestTime = 0.1f;
    static constexpr float kSwitchDelay = 0.1f;

    // The four aces of the fan, left to right, and their final angles (clockwise degrees).
    static constexpr const char* kAcePictures[4] = {"Pic/Card-A-Spades.png", "Pic/Card-A-Hearts.png",
                                                    "Pic/Card-A-Clubs.png", "Pic/Card-A-Diamonds.png"};
    [[nodiscard]] static constexpr float aceAngle(int i) { return 20.0f * static_cast<float>(i) - 30.0f; }

    // A scene holding a new start layer (the scene stays empty when the layer cannot be built).
    static engine::RefPtr<engine::Scene> createScene();
    // Whether the table has never been shown on this installation: the start screen plays then.
    [[nodiscard]] static bool isFirstStart();
    // What the start screen hands over to: the host's child-protection window, and a scene
    // holding a new table (built on the portrait window) that preloads the backdrops behind it,
    // one a frame.
    static engine::RefPtr<engine::Scene> createTableScene();
    // The start layer of the running scene, or null.
    [[nodiscard]] static StartLayer* running();
    // Null when the layer cannot be built.
    static engine::RefPtr<StartLayer> create();

    // Observes "msgSwitchScreen" until destroyed.
    StartLayer();
    ~StartLayer() override;

    // Landscape hosts get the landscape frame and design; then the logo; the banner is hidden.
    bool init() override;
    // The logo, fitted whole into the window, for 0.7 s.
    void initLogo();
    void logoShowOverCallFunc();
    // The four aces turn out into a fan in 0.3 s.
    void addCardShowEffect();
    // The light flashes and the title grows; 0.68 s.
    void addAppNameShowEffect();
    // The host's child-protection window, the backdrop preload, and the table scene in place of this.
    void appNameShowOverCallFunc();
    // Puts every backdrop picture in the picture cache, stopping at the first that cannot be read.
    void loadPic();
    // Ends the start screen now: the table replaces it. Nothing when it has ended already.
    void skip();

    // Non-null object: portrait. The layout follows 0.1 s later.
    void msgSwitchScreen(intptr_t object);
    void setPortraitStatusDelay();
    void setLandscapeStatusDelay();
    // Re-places the logo, the fan, the light and the title by the window functions.
    void resetPosition();

    [[nodiscard]] engine::Sprite* getLogo() const { return logo_; }
    [[nodiscard]] engine::Node* getCardFan() const { return cardFan_; }
    [[nodiscard]] engine::Sprite* getTitleLight() const { return titleLight_; }
    [[nodiscard]] engine::Sprite* getTitle() const { return title_; }

    // Where the preloaded backdrops sit: outside the window, never shown.
    static constexpr float kPreloadPosition = 2000;
    static constexpr float kPreloadScale = 0.1f;

private:
    // A step that cannot show goes on to `next` after the time it would have taken.
    void continueAfter(float seconds, void (StartLayer::*next)());
    static void setLandscapeFrameAndDesign();
    // The first touch ends the start screen and goes on to the table.
    void listenForTheFirstTouch();

    bool ended_ = false;
    engine::Sprite* logo_ = nullptr;
    engine::Node* cardFan_ = nullptr;
    engine::Sprite* titleLight_ = nullptr;
    engine::Sprite* title_ = nullptr;
};
