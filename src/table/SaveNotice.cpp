/*
 * Puts a one-line save warning on the table when the save alarm has a notice to take. The label is
 * built and sized first, then positioned by the caller's function, and finally left to an action
 * that fades and removes it, so nothing here keeps a pointer to it.
 */
#include "table/SaveNotice.h"

#include <algorithm>

#include "engine/core/Actions.h"
#include "engine/platform/SaveAlarm.h"
#include "screen/FontLabel.h"
#include "screen/LangKeys.h"
#include "screen/Language.h"
#include "screen/ScreenMetrics.h"

namespace {

constexpr int kNoticeZ = 50;            // above the cards and the head labels
constexpr float kWidthShare = 0.9f;
constexpr float kLineHeight = 44;

}  // namespace

void SaveNotice::showIfRaised(engine::Node& table, const std::function<engine::Vec2(engine::Size)>& place) {
    if (!engine::SaveAlarm::takeNotice()) return;
    auto label = FontLabel::createWithBMFont(Language::getCurBMFontFileName(),
                                             Language::shared()->getValue(LangKeys::kCannotSave), false,
                                             false, engine::TextHAlignment::Center);
    if (!label) return;
    const engine::Size window = CLDWinSize();
    label->setTextSize({kWidthShare * window.width, kLineHeight});
    label->enableShadow();
    label->setAnchorPoint({0.5f, 0.5f});
    // Measured after the text size is set and multiplied by the scale, so the placer gets the
    // drawn size: 400 by 44 at scale 0.5 is passed as 200 by 22.
    const engine::Size content = label->getContentSize();
    label->setPosition(place({content.width * label->getScale(), content.height * label->getScale()}));
    label->setName(kName);
    label->runAction(engine::Sequence::create(engine::DelayTime::create(kShowSeconds),
                                              engine::FadeOut::create(kFadeSeconds),
                                              engine::RemoveSelf::create()));
    table.addChild(label, kNoticeZ);
}
