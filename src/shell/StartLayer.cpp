#include "shell/StartLayer.h"

#include <algorithm>
#include <string>

#include "bridge/MessageNames.h"
#include "bridge/ScreenShape.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/TouchListener.h"
#include "engine/platform/Log.h"
#include "engine/platform/MessageBus.h"
#include "engine/platform/SettingsStore.h"
#include "game/SettingsKeys.h"
#include "host/AdPolicy.h"
#include "host/HostServices.h"
#include "screen/ScreenMetrics.h"
#include "screen/Themes.h"
#include "shell/BackdropPreloader.h"
#include "table/TableScene.h"

namespace {

// The fan's aces stand this far apart, in widths of an ace, around the fan's middle.
constexpr float kAceSpacing = 0.1f;
// The light flashes out to 1.2 title widths and 0.2 of its height, then shrinks to a spark.
constexpr float kLightWidthOfTitle = 1.2f;
constexpr float kLightFlashScaleY = 0.2f;
constexpr float kLightRestScale = 0.05f;

// The texture's own size, on which the scale factors below are based; a sprite without a texture
// gives its content size instead.
engine::Size pictureSize(const engine::Sprite& sprite) {
    const auto& texture = sprite.getTexture();
    return texture ? engine::Size{static_cast<float>(texture->width()), static_cast<float>(texture->height())}
                   : sprite.getContentSize();
}

}  // namespace

engine::RefPtr<engine::Scene> StartLayer::createScene() {
    auto scene = engine::Scene::create();
    if (auto layer = create()) scene->addChild(layer);
    return scene;
}

bool StartLayer::isFirstStart() {
    return SettingsKeys::readCounter(SettingsKeys::kEnterGameNum) == 0;
}

engine::RefPtr<engine::Scene> StartLayer::createTableScene() {
    HostServices::share()->popChildProtectWindow();
    // The table is always made on the portrait window (its card size comes from it) and turns
    // itself to the host's orientation afterwards.
    setFrameAndDesignSize(true);
    auto scene = engine::Scene::create();
    if (auto table = TableScene::create()) scene->addChild(table);
    if (auto preloader = BackdropPreloader::create()) scene->addChild(preloader);
    return scene;
}

StartLayer* StartLayer::running() {
    engine::Scene* scene = engine::Director::share()->getRunningScene();
    if (scene == nullptr) return nullptr;
    for (const auto& child : scene->getChildren()) {
        if (auto* layer = dynamic_cast<StartLayer*>(child.get())) return layer;
    }
    return nullptr;
}

engine::RefPtr<StartLayer> StartLayer::create() {
    auto layer = engine::makeRef<StartLayer>();
    if (!layer->init()) return nullptr;
    return layer;
}

StartLayer::StartLayer() {
    engine::MessageBus::share()->addObserver(this, Msg::kSwitchScreen,
                                             [this](intptr_t object) { msgSwitchScreen(object); });
}

StartLayer::~StartLayer() { engine::MessageBus::share()->removeAllObservers(this); }

bool StartLayer::init() {
    if (!Layer::init()) return false;
    if (!ScreenShape::isPortrait()) setLandscapeFrameAndDesign();
    logo_ = nullptr;
    cardFan_ = nullptr;
    titleLight_ = nullptr;
    title_ = nullptr;
    initLogo();
    AdPolicy::hideBanner();
    listenForTheFirstTouch();
    return true;
}

void StartLayer::listenForTheFirstTouch() {
    auto listener = engine::TouchListener::create();
    listener->onTouchBegan = [this](engine::Touch&) {
        skip();
        // The table now in this layer's place takes the touch as its own.
        engine::Director::share()->getTouchDispatcher()->offerAgain();
        return false;
    };
    engine::Director::share()->getTouchDispatcher()->addListenerWithSceneGraphPriority(listener, this);
}

void StartLayer::skip() {
    if (ended_) return;
    engine::Log::debug("[start] the start screen ends at the first touch or key");
    appNameShowOverCallFunc();
}

// The wait runs on the layer itself, because the sprite that would normally run it does not exist
// in these cases.
void StartLayer::continueAfter(float seconds, void (StartLayer::*next)()) {
    runAction(engine::Sequence::create(engine::DelayTime::create(seconds),
                                       engine::CallFunc::create([this, next] { (this->*next)(); })));
}

void StartLayer::initLogo() {
    auto logo = engine::Sprite::create("Pic/CompanyLogo.jpg");
    if (!logo) {
        continueAfter(kLogoTime, &StartLayer::logoShowOverCallFunc);
        return;
    }
    logo_ = logo.get();
    const engine::Size win = CLDWinSize();
    const engine::Size picture = pictureSize(*logo);
    // The smaller ratio keeps the whole picture inside: a 1500 by 1000 picture in a 750 by 1000
    // window gets min(0.5, 1) = 0.5, leaving bands above and below.
    logo->setScale(std::min(win.width / picture.width, win.height / picture.height));
    logo->setPosition(CLDWinCenter());
    addChild(logo, 0);
    logo->runAction(engine::Sequence::create(engine::DelayTime::create(kLogoTime),
                                             engine::CallFunc::create([this] { logoShowOverCallFunc(); })));
}

void StartLayer::logoShowOverCallFunc() {
    // Null when the logo could not be loaded and continueAfter led here.
    if (logo_ != nullptr) {
        // The logo's own action runs this call; the action manager keeps it alive until it ends.
        logo_->removeFromParent();
        logo_ = nullptr;
    }
    addCardShowEffect();
}

void StartLayer::addCardShowEffect() {
    engine::Log::debug("addCardShowEffect");
    auto fan = engine::Node::create();
    cardFan_ = fan.get();
    fan->setPosition(CLDWinPos(0.5f, 0.6f));
    addChild(fan, 0);
    // Tells whether the last ace took on the call to the next step. Exactly one of that ace and
    // the fallback after the loop makes it, so the title step neither starts twice nor fails to
    // start.
    bool goesOn = false;
    for (int i = 0; i < 4; ++i) {
        auto ace = engine::Sprite::create(kAcePictures[i]);
        if (!ace) continue;
        ace->setScale(1);
        // Anchored at the middle of its foot, so each ace turns about its lower edge and the tops
        // spread apart.
        ace->setAnchorPoint({0.5f, 0});
        // For aces 200 wide the feet stand at x -30, -10, 10 and 30; the angles happen to run
        // through the same numbers.
        ace->setPosition(kAceSpacing * pictureSize(*ace).width * (static_cast<float>(i) - 1.5f), 0);
        fan->addChild(ace, 0);
        auto turn = engine::RotateTo::create(kFanTime, aceAngle(i));
        if (i == 3) {
            ace->runAction(
                engine::Sequence::create(turn, engine::CallFunc::create([this] { addAppNameShowEffect(); })));
            goesOn = true;
        } else {
            ace->runAction(turn);
        }
    }
    if (!goesOn) continueAfter(kFanTime, &StartLayer::addAppNameShowEffect);
}

void StartLayer::addAppNameShowEffect() {
    auto title = engine::Sprite::create("Pic/UI-Login-LogoText.png");
    // Tested before the light is made, because the light's width is derived from the title's.
    // Without a title both are left out, and the wait of 0.68 s keeps the timing.
    if (!title) {
        continueAfter(kTitleDelay + kTitleGrowTime + kTitleRestTime, &StartLayer::appNameShowOverCallFunc);
        return;
    }
    const engine::Vec2 place = CLDWinPos(0.5f, 0.4f);
    if (auto light = engine::Sprite::create("Pic/UI-Login-VelkorLight.png")) {
        titleLight_ = light.get();
        light->setPosition(place);
        light->setScale(0);
        addChild(light, 0);
        // A title 600 wide and a light 300 wide give 2.4, so the flash spreads over 720. It is
        // widest at 0.35 s, after the title has begun to grow at 0.28 s, and is down to a spark at
        // 0.5 s.
        const float flashX = kLightWidthOfTitle * pictureSize(*title).width / pictureSize(*light).width;
        light->runAction(
            engine::Sequence::create(engine::DelayTime::create(kLightDelay),
                                     engine::ScaleTo::create(kLightFlashTime, flashX, kLightFlashScaleY),
                                     engine::ScaleTo::create(kLightFlashTime, kLightRestScale)));
    }
    title_ = title.get();
    title->setPosition(place);
    title->setScale(0);
    addChild(title, 0);
    // The title carries the call to the next step, not the light, so a missing light does not hold
    // up the chain.
    title->runAction(engine::Sequence::create(
        engine::DelayTime::create(kTitleDelay), engine::ScaleTo::create(kTitleGrowTime, 1),
        engine::DelayTime::create(kTitleRestTime),
        engine::CallFunc::create([this] { appNameShowOverCallFunc(); })));
}

void StartLayer::appNameShowOverCallFunc() {
    if (ended_) return;
    ended_ = true;
    // The backdrops are preloaded behind the table, one a frame, so that the table is up at
    // once; loadPic() remains for a caller that wants them all now.
    // The director keeps this layer's scene alive until the end of the frame, so the call-back
    // running now finishes safely.
    engine::Director::share()->replaceScene(createTableScene());
}

void StartLayer::loadPic() {
    const auto* skins = Themes::share();
    const int count = static_cast<int>(skins->getGameBgFileNames().size());
    for (int id = 1; id <= count; ++id) {
        auto backdrop = engine::Sprite::create(skins->getGameBgFileNameByGameBgId(id));
        if (!backdrop) break;
        backdrop->setScale(kPreloadScale);
        backdrop->setPosition(kPreloadPosition, kPreloadPosition);
        addChild(backdrop, 0, id);
    }
}

// The change waits in an action beside the running animation and does not interrupt it. A second
// message within 0.1 s does not cancel the first: both are carried out, and the later one decides.
void StartLayer::msgSwitchScreen(intptr_t object) {
    const bool portrait = object != 0;
    runAction(engine::Sequence::create(engine::DelayTime::create(kSwitchDelay),
                                       engine::CallFunc::create([this, portrait] {
                                           if (portrait) {
                                               setPortraitStatusDelay();
                                           } else {
                                               setLandscapeStatusDelay();
                                           }
                                       })));
}

void StartLayer::setPortraitStatusDelay() {
    // The frame must change first, since resetPosition reads the window functions, which depend on
    // it.
    setFrameAndDesignSize(true);
    resetPosition();
}

void StartLayer::setLandscapeStatusDelay() {
    setLandscapeFrameAndDesign();
    resetPosition();
}

// The portrait frame on a landscape screen would draw the start screen squeezed and off its
// centre, since the window functions place it by the landscape sides; the landscape frame and
// design keep the window functions and the picture in step.
void StartLayer::setLandscapeFrameAndDesign() { setFrameAndDesignSizeWhenLandscape(); }

// Writes positions only. The steps animate scale and rotation, so nothing here collides with a
// running action, and the aces follow their fan. The shares have to match those used where the
// nodes are made, or a turn of the device would shift them.
void StartLayer::resetPosition() {
    if (logo_ != nullptr) logo_->setPosition(CLDWinCenter());
    if (cardFan_ != nullptr) cardFan_->setPosition(CLDWinPos(0.5f, 0.6f));
    if (titleLight_ != nullptr) titleLight_->setPosition(CLDWinPos(0.5f, 0.4f));
    if (title_ != nullptr) title_->setPosition(CLDWinPos(0.5f, 0.4f));
}
