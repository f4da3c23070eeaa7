#include "results/RateBoard.h"

#include "engine/platform/SettingsStore.h"
#include "engine/render/NineSliceSprite.h"
#include "engine/ui/Button.h"
#include "game/SettingsKeys.h"
#include "host/Analytics.h"
#include "host/HostServices.h"
#include "results/BoardWidgets.h"
#include "results/ResultsText.h"
#include "screen/Language.h"

namespace {

constexpr int kContentZ = 5;
// The stars stand this share of the background's width apart, each drawn at this share of
// that step, this share of the background's height below the middle.
constexpr float kStarStepShare = 0.15f;
constexpr float kStarSizeShare = 0.6f;
constexpr float kStarsBelow = 0.23f;
// The invitation hangs from just below the title; it wraps at this share of the width.
constexpr float kInviteBelowTitle = 1.1f;
constexpr float kInviteWidthShare = 0.9f;
// The hint fills at most this box (shares of the background) and this scale.
constexpr float kHintWidthShare = 0.95f;
constexpr float kHintHeightShare = 0.15f;
constexpr float kHintMaxScale = 0.7f;
constexpr float kHintBelow = 0.38f;
constexpr engine::Color3B kHintColor{139, 129, 129};
// Stars above this tag are four or five stars.
constexpr int kFourStarsTag = 103;

}  // namespace

bool RateBoard::init(bool withEffect) {
    if (!BaseBoard::init(RATE)) return false;
    if (withEffect) Analytics::reportEventParam("RateUsCannel");
    BoardWidgets::showTitleWithoutBar(*this);
    const engine::Size bg = background_ != nullptr ? background_->getContentSize() : kBackgroundSize;
    BoardWidgets::TextLook look;
    look.scale = ResultsText::bodyScale();
    look.maxWidth = kInviteWidthShare * bg.width;
    look.anchor = {0.5f, 1};
    invite_ = BoardWidgets::addText(this, Language::shared()->getValue(kInviteKey), look,
                                    {0, 0.5f * bg.height - kInviteBelowTitle * kTitleBarHeight}, kContentZ);
    addStars(bg);
    hint_ = BoardWidgets::addFittedText(this, Language::shared()->getValue(kHintKey),
                                        {kHintWidthShare * bg.width, kHintHeightShare * bg.height},
                                        kHintMaxScale, kHintColor, {0, -kHintBelow * bg.height}, kContentZ);
    return true;
}

void RateBoard::initBg() {
    auto background = engine::NineSliceSprite::create(kBackgroundFile, kBackgroundSize);
    if (!background) return;
    background_ = background.get();
    addChild(background, 0);
}

void RateBoard::addStars(engine::Size bg) {
    const float step = kStarStepShare * bg.width;
    for (int k = 0; k < kStarCount; ++k) {
        auto star = engine::Button::create(kStarFile, kStarFile, kStarFile);
        if (!star) return;
        const float width = star->getContentSize().width;
        if (width > 0) star->setScale(kStarSizeShare * step / width);
        star->setPosition(static_cast<float>(k - 2) * step, -kStarsBelow * bg.height);
        star->addTouchEventListener(
            [this](engine::Ref* sender, engine::TouchEventType type) { menuRateCallBack(sender, type); });
        addChild(star, kContentZ, kFirstStarTag + k);
    }
}

void RateBoard::menuRateCallBack(engine::Ref* star, engine::TouchEventType event) {
    auto* node = dynamic_cast<engine::Node*>(star);
    if (event != engine::TouchEventType::Ended || node == nullptr || isClosing()) return;
    const int tag = node->getTag();
    menuDoneCallBack(nullptr);
    HostServices::share()->rateApp(tag - (kFirstStarTag - 1));
    Analytics::reportEventParam("RateUsDone", tag >= kFourStarsTag ? "FiveStars" : "UnderFiveStars");
    engine::SettingsStore::share()->setBool(SettingsKeys::kHasAlreadyRateUs, true);
}
