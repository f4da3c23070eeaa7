#include "options/RulesBoard.h"

#include <algorithm>
#include <cmath>

#include "bridge/MessageNames.h"
#include "bridge/ScreenCtrl.h"
#include "engine/platform/MessageBus.h"
#include "engine/platform/SettingsStore.h"
#include "engine/render/NineSliceSprite.h"
#include "engine/ui/Button.h"
#include "game/SettingsKeys.h"
#include "screen/LangKeys.h"
#include "screen/RulesName.h"
#include "screen/STLabelBMFont.h"
#include "screen/STLang.h"

namespace {

constexpr const char* kChosenPicture = "Pic/UI_Button_Green.png";
constexpr const char* kChosenPressed = "Pic/UI_Button_Green_Press.png";
constexpr const char* kOtherPicture = "Pic/UI_Button_Blue.png";
constexpr const char* kOtherPressed = "Pic/UI_Button_Blue_press.png";
constexpr engine::Size kPortraitFrame{680, 700};
constexpr engine::Size kLandscapeFrame{1000, 640};
constexpr float kButtonHeight = 84;
constexpr float kButtonGap = 18;
constexpr float kTopGap = 48;       // between the title bar and the first row
constexpr float kRowGap = 30;       // between two rows of buttons
constexpr float kCaptionRise = 66;  // a caption stands this far above its buttons' middle
constexpr float kCaptionRoom = 44;  // a row with a caption lies this much lower
constexpr float kCaptionScale = 0.5f;
constexpr float kButtonTextScale = 0.55f;
constexpr float kMostContentWidth = 640;
constexpr engine::Color3B kCaptionColor{44, 62, 80};
constexpr int kContentZ = 5;
constexpr size_t kChoiceCount = 9;

std::string text(const char* key) {
    const std::string value = STLang::shared()->getValue(key);
    return value.empty() ? key : value;
}

engine::RefPtr<STLabelBMFont> makeLabel(const std::string& words, engine::TextHAlignment align) {
    return STLabelBMFont::createWithBMFont(STLang::getCurBMFontFileName(), words, true, false, align);
}

// The rules of the game under way, as its last save wrote them; none when nothing is saved.
std::optional<GameRules> rulesUnderWay() {
    return GameRules::fromCode(engine::SettingsStore::share()->getInt(
        SettingsKeys::kRulesOfLastGame, SettingsKeys::kDefaultRulesOfLastGame));
}

}  // namespace

engine::RefPtr<RulesBoard> RulesBoard::create() {
    auto board = engine::makeRef<RulesBoard>();
    if (!board->init()) return nullptr;
    return board;
}

void RulesBoard::initBg() {
    auto frame = engine::NineSliceSprite::create(kBackgroundFile,
                                                 ScreenCtrl::isPortrait() ? kPortraitFrame : kLandscapeFrame);
    if (!frame) return;
    background_ = frame.get();
    addChild(frame, 0);
}

bool RulesBoard::init() {
    if (!OptionBaseBoard::init(RULES)) return false;
    buildRows();
    refresh();
    return true;
}

void RulesBoard::buildRows() {
    const engine::Size bg = background_ != nullptr ? background_->getContentSize() : engine::Size{720, 1100};
    contentWidth_ = std::min(kMostContentWidth, bg.width - 2 * kButtonGap);
    choices_.reserve(kChoiceCount);
    auto content = engine::Node::create();
    content->setName("RulesContent");
    root_ = content.get();
    addChild(content, kContentZ);

    float y = bg.height / 2 - kTitleBarHeight - kTopGap - kButtonHeight / 2;
    addRow(y, nullptr,
           {{"RuleEasy", nullptr, [](const GameRules&) { return GameRules::easy(); },
             [](const GameRules& c) { return c == GameRules::easy(); }},
            {"RuleClassic", nullptr, [](const GameRules&) { return GameRules::classic(); },
             [](const GameRules& c) { return c == GameRules::classic(); }},
            {"RuleExpert", nullptr, [](const GameRules&) { return GameRules::expert(); },
             [](const GameRules& c) { return c == GameRules::expert(); }}});
    y -= kButtonHeight + kRowGap;
    addRow(y, nullptr,
           {{"RuleDrawOne", nullptr, [](const GameRules& c) { return GameRules(false, c.recycleLimit()); },
             [](const GameRules& c) { return !c.drawThree(); }},
            {"RuleDrawThree", nullptr, [](const GameRules& c) { return GameRules(true, c.recycleLimit()); },
             [](const GameRules& c) { return c.drawThree(); }}});
    y -= kButtonHeight + kRowGap + kCaptionRoom;
    addRow(y, LangKeys::kRecycles,
           {{"RuleRecyclesUnlimited", nullptr,
             [](const GameRules& c) { return GameRules(c.drawThree(), GameRules::kUnlimited); },
             [](const GameRules& c) { return c.unlimited(); }},
            {"RuleRecycles2", nullptr, [](const GameRules& c) { return GameRules(c.drawThree(), 2); },
             [](const GameRules& c) { return c.recycleLimit() == 2; }},
            {"RuleRecycles1", nullptr, [](const GameRules& c) { return GameRules(c.drawThree(), 1); },
             [](const GameRules& c) { return c.recycleLimit() == 1; }},
            {"RuleRecycles0", nullptr, [](const GameRules& c) { return GameRules(c.drawThree(), 0); },
             [](const GameRules& c) { return c.recycleLimit() == 0; }}});
    y -= kButtonHeight / 2 + kRowGap + kCaptionRoom / 2;
    if (auto note = makeLabel(text(LangKeys::kFromNextGame), engine::TextHAlignment::Center)) {
        note->setName(kNoteName);
        note->setColor(kCaptionColor);
        note->setTextSize({contentWidth_, kButtonHeight * kCaptionScale});
        note->setPosition(0, y);
        note_ = note.get();
        content->addChild(note);
    }
}

void RulesBoard::addRow(float y, const char* caption, std::vector<Choice> choices) {
    if (caption != nullptr) {
        if (auto label = makeLabel(text(caption), engine::TextHAlignment::Left)) {
            label->setAnchorPoint({0, 0.5f});
            label->setColor(kCaptionColor);
            label->setTextSize({contentWidth_, kButtonHeight * kCaptionScale});
            label->setPosition(-contentWidth_ / 2, y + kCaptionRise);
            root_->addChild(label);
        }
    }
    const auto count = static_cast<float>(choices.size());
    // Whole units: a nine-slice picture at a fractional place shows a seam.
    const float width = std::floor((contentWidth_ - (count - 1) * kButtonGap) / count);
    for (size_t i = 0; i < choices.size(); ++i) {
        const float x = std::round(-contentWidth_ / 2 + width / 2 + static_cast<float>(i) * (width + kButtonGap));
        choices_.push_back(choices[i]);
        addButton(choices_.back(), {x, y}, {width, kButtonHeight});
    }
}

void RulesBoard::addButton(Choice& choice, engine::Vec2 at, engine::Size size) {
    auto button = engine::Button::create(kOtherPicture, kOtherPressed);
    if (!button) return;
    button->setScale9Enabled(true);
    button->setAdaptsToPicture(false);
    button->setContentSize(size);
    button->setPosition(at);
    button->setName(choice.name);
    const std::string name = choice.name;
    button->addTouchEventListener([this, name](engine::Ref*, engine::TouchEventType type) {
        if (type != engine::TouchEventType::Ended) return;
        for (const Choice& c : choices_)
            if (c.name == name) choose(c);
    });
    choice.button = button.get();
    root_->addChild(button);

    static const std::pair<const char*, const char*> kCaptions[] = {
        {"RuleEasy", LangKeys::kEasy},
        {"RuleClassic", LangKeys::kClassic},
        {"RuleExpert", LangKeys::kExpert},
        {"RuleDrawOne", LangKeys::kDrawOneCard},
        {"RuleDrawThree", LangKeys::kDrawThreeCards},
        {"RuleRecyclesUnlimited", LangKeys::kUnlimited},
        {"RuleRecycles2", "2"},
        {"RuleRecycles1", "1"},
        {"RuleRecycles0", LangKeys::kNoRecycle},
    };
    std::string words;
    for (const auto& [buttonName, key] : kCaptions)
        if (choice.name == buttonName) words = text(key);
    if (auto caption = makeLabel(words, engine::TextHAlignment::Center)) {
        caption->setTextSize({size.width - 36, size.height * kButtonTextScale});
        caption->setPosition(at);
        root_->addChild(caption, 1);
    }
}

void RulesBoard::choose(const Choice& choice) {
    const GameRules rules = choice.apply(GameRules::chosen());
    rules.choose();
    refresh();
    engine::MessageBus::share()->post(Msg::kRulesChosen);
}

void RulesBoard::refresh() {
    const GameRules chosen = GameRules::chosen();
    for (const Choice& c : choices_) {
        if (c.button == nullptr) continue;
        const bool shown = c.shows(chosen);
        c.button->loadTextureNormal(shown ? kChosenPicture : kOtherPicture);
        c.button->loadTexturePressed(shown ? kChosenPressed : kOtherPressed);
    }
    const std::optional<GameRules> underWay = rulesUnderWay();
    if (note_ != nullptr) note_->setVisible(underWay.has_value() && !(*underWay == chosen));
}
