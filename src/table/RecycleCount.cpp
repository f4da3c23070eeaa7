/*
 * Shows the number of recycles left as a label over the waste. Each call of follow reduces the
 * game's state to one number, and only a change of that number rewrites the text through relabel.
 * Placing is separate: place sets the box width that relabel reuses for later texts.
 */
#include "table/RecycleCount.h"

#include "game/PyramidGame.h"
#include "screen/FontLabel.h"
#include "screen/LangKeys.h"
#include "screen/Language.h"
#include "table/TableLayout.h"

namespace {

constexpr engine::Color3B kTextColor{236, 240, 241};
constexpr engine::Color4B kShadow{0, 0, 0, 160};
constexpr engine::Size kShadowOffset{1, -1};
// Above the waste's top edge, at most two card widths wide and this tall.
constexpr float kAboveWaste = 22;
constexpr float kWidthInCards = 2.0f;
constexpr float kTextHeight = 26;

std::string textFor(int left) {
    std::string words = Language::shared()->getValue(LangKeys::kRecyclesLeft);
    // With no translation the key itself serves as the text.
    if (words.empty()) words = LangKeys::kRecyclesLeft;
    const size_t mark = words.find(LangKeys::kCountMark);
    const std::string count = std::to_string(left);
    // The count replaces the mark wherever the translation puts it; without a mark it goes at the
    // end, so "Left" with 2 gives "Left 2".
    return mark == std::string::npos ? words + " " + count
                                     : words.replace(mark, std::string(LangKeys::kCountMark).size(), count);
}

}  // namespace

engine::RefPtr<RecycleCount> RecycleCount::create() {
    auto count = engine::makeRef<RecycleCount>();
    if (!count->init()) return nullptr;
    return count;
}

bool RecycleCount::init() {
    if (!Node::init()) return false;
    setName(kName);
    auto label = FontLabel::createWithBMFont(Language::getCurBMFontFileName(), "", true, false,
                                             engine::TextHAlignment::Center);
    // Without a label the node still counts as created and just shows nothing, so the other
    // methods test label_ for null.
    if (!label) return true;
    label->setColor(kTextColor);
    label->enableShadow(kShadow, kShadowOffset);
    label->setVisible(false);
    label_ = label.get();
    addChild(label);
    return true;
}

void RecycleCount::follow(const PyramidGame& game, bool shown) {
    // Hidden and unlimited both become -1, while 0 is a real count and stays visible.
    const int left = shown && !game.rules().unlimited() ? game.recyclesLeft() : -1;
    if (left == left_) return;
    left_ = left;
    relabel();
}

void RecycleCount::relabel() {
    if (label_ == nullptr) return;
    label_->setVisible(left_ >= 0);
    if (left_ < 0) return;
    label_->setString(textFor(left_));
    // The width is 0 until the first place, which then sizes the label itself.
    if (boxWidth_ > 0) label_->setTextSize({boxWidth_, kTextHeight});
}

void RecycleCount::place(const TableLayout& layout) {
    if (label_ == nullptr) return;
    const engine::Vec2 waste = layout.wasteSpot();
    const float card = layout.metrics().card.height;
    boxWidth_ = layout.metrics().card.width * kWidthInCards;
    label_->setTextSize({boxWidth_, kTextHeight});
    // With the waste at y 200 and a card 100 high, the label goes to 200 + 50 + 22 = 272.
    label_->setPosition(waste.x, waste.y + card / 2 + kAboveWaste);
}

std::string RecycleCount::getShownText() const {
    return label_ != nullptr && label_->isVisible() ? label_->getString() : std::string();
}
