/*
 * Shows the stored results of one set of rules at a time and redraws them after a change of set or
 * a reset. The index set_ alone picks the set: the arrows move it, getShownSet turns it into
 * rules, and naming, reading and resetting all go through those rules. The reset button only asks
 * for the confirmation board, whose answer comes back as Msg::kResetStatistics and runs resetData.
 * In init, set_ must be chosen and the layout loaded before updateLanguage fills in the texts.
 */
#include "results/StatisticsBoard.h"

#include <algorithm>

#include "bridge/MessageNames.h"
#include "engine/platform/MessageBus.h"
#include "engine/platform/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextBMFont.h"
#include "game/SettingsKeys.h"
#include "game/StatisticsKeys.h"
#include "results/StatisticsValues.h"
#include "screen/BoardStack.h"
#include "screen/FontLabel.h"
#include "screen/Language.h"
#include "screen/LayoutHelper.h"
#include "screen/RulesName.h"
#include "screen/ScreenMetrics.h"

namespace {

constexpr const char* kArrowPicture = "Pic/UI_Button_Blue.png";
constexpr const char* kArrowPressed = "Pic/UI_Button_Blue_press.png";
constexpr engine::Size kArrowSize{64, 56};
// The arrows stand this far from the middle of the set's name, which fits between them.
constexpr float kArrowOffset = 270;
// The arrows' inner edges are 2 * 270 - 64 = 476 apart; taking off 24 more leaves 452 for the
// name, with 12 free on each side.
constexpr float kSetNameWidth = 2 * kArrowOffset - kArrowSize.width - 24;

// The set of the game in force: the running game's rules as saved, else the chosen ones.
GameRules rulesInForce() {
    // fromCode gives no value for a code it does not accept, and then the chosen rules decide.
    const std::optional<GameRules> saved = GameRules::fromCode(engine::SettingsStore::share()->getInt(
        SettingsKeys::kRulesOfLastGame, SettingsKeys::kDefaultRulesOfLastGame));
    return saved ? *saved : GameRules::chosen();
}

// A text placed with none of the placeholder label's options.
void placeText(engine::Node* root, const char* name, const std::string& text) {
    LayoutHelper::updateFntTextToLabel(
        root, name, text, LayoutHelper::kNoValue, engine::TextHAlignment::Left, LayoutHelper::kNoTextColor,
        LayoutHelper::kNoValue, LayoutHelper::kNoShadow, LayoutHelper::kNoValue, LayoutHelper::kNoValue);
}

}  // namespace

engine::RefPtr<StatisticsBoard> StatisticsBoard::create(bool withEffect) {
    auto board = engine::makeRef<StatisticsBoard>();
    if (!board->init(withEffect)) return nullptr;
    return board;
}

// The observer added in init captures this, so it has to be gone before the board is; a message
// posted later would call into a destroyed object.
StatisticsBoard::~StatisticsBoard() { engine::MessageBus::share()->removeAllObservers(this); }

bool StatisticsBoard::init(bool withEffect) {
    if (!BaseBoard::init(STATISTICS)) return false;
    engine::MessageBus::share()->addObserver(this, Msg::kResetStatistics, [this](intptr_t) { resetData(); });
    set_ = StatisticsKeys::setIndexOf(rulesInForce());
    loadLayout(kLayoutName);
    handleButtons();
    addSetArrows();
    updateLanguage();
    // The table only sets the scale; the backdrop and the close button follow the window here.
    fixScreen();
    // Follows fixScreen, which places the backdrop by converting the board's origin into the
    // layout's space. With the layout already moved up for the drop, that conversion would give a
    // shifted place.
    if (withEffect) slideLayoutIn();
    hideBaseHead();
    return true;
}

void StatisticsBoard::handleButtons() {
    auto close = [this](engine::Ref*, engine::TouchEventType type) {
        onButton(type, &StatisticsBoard::closeEffect);
    };
    LayoutHelper::registerButton(root_, "ButtonClose", close);
    LayoutHelper::registerButton(root_, "ButtonOk", close);
    LayoutHelper::registerButton(root_, "ButtonReset", [this](engine::Ref*, engine::TouchEventType type) {
        onButton(type, &StatisticsBoard::showResetBoard);
    });
}

// Places the arrows by the set name's label and in the same parent, so without that label there
// are none. It belongs in init and not in updateLanguage, which runs again on each change of set
// and would add another pair every time.
void StatisticsBoard::addSetArrows() {
    engine::Node* name = LayoutHelper::seekNodeByName(root_, "TextAllStatistics");
    if (name == nullptr || name->getParent() == nullptr) return;
    for (const int step : {-1, 1}) {
        auto arrow = engine::Button::create(kArrowPicture, kArrowPressed);
        if (!arrow) return;
        arrow->setScale9Enabled(true);
        arrow->setAdaptsToPicture(false);
        arrow->setContentSize(kArrowSize);
        // Step -1 puts the arrow 270 to the left of the name, step 1 puts it 270 to the right.
        arrow->setPosition(name->getPositionX() + static_cast<float>(step) * kArrowOffset, name->getPositionY());
        arrow->setName(step < 0 ? kPreviousSetName : kNextSetName);
        // The step is captured by value because the loop variable no longer exists when the arrow
        // is touched.
        arrow->addTouchEventListener([this, step](engine::Ref*, engine::TouchEventType type) {
            if (type == engine::TouchEventType::Ended && !isClosing()) showOtherSet(step);
        });
        if (auto sign = FontLabel::createWithBMFont(Language::getCurBMFontFileName(), step < 0 ? "<" : ">",
                                                    true, false, engine::TextHAlignment::Center)) {
            // The sign gets a 48 by 40 box, 8 short of the 64 by 56 arrow on every side, and is
            // placed at its middle.
            sign->setTextSize({kArrowSize.width - 16, kArrowSize.height - 16});
            sign->setPosition(kArrowSize.width / 2, kArrowSize.height / 2);
            arrow->addChild(sign, 1);
        }
        name->getParent()->addChild(arrow);
    }
}

void StatisticsBoard::showOtherSet(int step) {
    const int count = static_cast<int>(StatisticsKeys::sets().size());
    // Adding count before the second remainder keeps the index from going negative, since % keeps
    // the sign in C++. With 4 sets, back from 0 gives -1 % 4 = -1, then 3; forward from 3 gives 4
    // % 4 = 0. The list of sets must not be empty.
    set_ = ((set_ + step) % count + count) % count;
    updateLanguage();
}

GameRules StatisticsBoard::getShownSet() const {
    const std::vector<GameRules> sets = StatisticsKeys::sets();
    // Clamping keeps an index outside the list from reading past it: -1 would show the first set.
    // It relies on at least one set being there.
    return sets[static_cast<size_t>(std::clamp(set_, 0, static_cast<int>(sets.size()) - 1))];
}

void StatisticsBoard::onButton(engine::TouchEventType type, void (StatisticsBoard::*action)()) {
    // A board already leaving answers nothing more.
    if (type == engine::TouchEventType::Ended && !isClosing()) (this->*action)();
}

void StatisticsBoard::showResetBoard() {
    // The confirmation opens as a board of its own while this one stays and listens for the
    // answer.
    engine::MessageBus::share()->post(Msg::kShowOptionBoard, RESET_DATA);
}

void StatisticsBoard::updateLanguage() {
    Language* lang = Language::shared();
    engine::Node* plate = LayoutHelper::seekNodeByName(root_, "ImgTitleBg");
    // Without the plate there is nothing to measure, so the title is placed with no width limit.
    const float titleWidth =
        plate != nullptr ? plate->getContentSize().width - kTitleMargin : LayoutHelper::kNoValue;
    LayoutHelper::updateFntTextToLabel(root_, "TextTitle", lang->getValue("STATISTICS"), titleWidth,
                                       engine::TextHAlignment::Center, LayoutHelper::kNoTextColor,
                                       LayoutHelper::kNoValue, LayoutHelper::kNoShadow, kTitleMinScale,
                                       kTitleMaxScale);
    placeText(root_, "TextReset", lang->getValue("RESET"));
    placeText(root_, "TextOk", lang->getValue("OK"));
    // The name of the set shown stands where the layout says "ALL STATISTICS".
    LayoutHelper::updateFntTextToFit(root_, "TextAllStatistics", RulesName::ofStatistics(getShownSet()),
                                     kSetNameWidth);
    updateContentKey();
    updateContentValue();
}

void StatisticsBoard::updateContentKey() {
    Language* lang = Language::shared();
    for (const StatisticsValues::Row& row : StatisticsValues::rows()) {
        placeText(root_, row.captionLabel, lang->getValue(row.captionKey));
    }
}

void StatisticsBoard::updateContentValue() {
    const auto texts = StatisticsValues::read(*engine::SettingsStore::share(), getShownSet()).texts();
    const auto& rows = StatisticsValues::rows();
    // Texts and rows are paired by index alone, so StatisticsValues::texts and
    // StatisticsValues::rows must keep the same order.
    for (size_t i = 0; i < rows.size(); ++i) placeText(root_, rows[i].valueLabel, texts[i]);
}

void StatisticsBoard::resetData() {
    // Only the set on show is cleared; the other sets keep their numbers.
    StatisticsValues::reset(*engine::SettingsStore::share(), getShownSet());
    updateLanguage();
}

void StatisticsBoard::fixScreen() {
    BaseBoard::fixScreen();
    engine::Node* backdrop = LayoutHelper::seekNodeByName(root_, "BoardBg");
    if (backdrop == nullptr) return;
    // The board's scale also applies to the backdrop, so the window size is divided by it: at a
    // scale of 0.5 a window 720 high needs a backdrop 1440 high. A scale of zero or less would
    // make that division meaningless, hence the check before it.
    const float scale = getScaleY();
    const engine::Size win = CLDWinSize();
    if (scale <= 0) return;
    // The board rests at the window's middle with its layout centred on it, so a backdrop centred
    // on the board's origin covers the window exactly.
    const engine::Size size{win.width / scale, win.height / scale};
    backdrop->setContentSize(size);
    backdrop->setAnchorPoint({0.5f, 0.5f});
    engine::Node* parent = backdrop->getParent();
    // The board's origin goes through world space into the space of the backdrop's parent, as
    // setPosition counts in the parent's coordinates.
    const engine::Vec2 middle =
        parent != nullptr ? parent->convertToNodeSpace(convertToWorldSpace({0, 0})) : engine::Vec2{};
    backdrop->setPosition(middle);
    engine::Node* close = LayoutHelper::seekNodeByName(root_, "ButtonClose");
    // The corner below is worked out in the backdrop's parent space, so it fits the close button
    // only if both share that parent.
    if (close == nullptr || close->getParent() != parent) return;
    close->setPosition(middle.x + size.width * 0.5f - kCloseInset,
                       middle.y + size.height * 0.5f - kCloseInset);
}

void StatisticsBoard::closeEffect() { slideDownAndRemove(); }
