/*
 * Builds a board where the player sets the rules for coming games and can type a game number to
 * play at once. init() lays out rows of rule buttons and the number entry, then refresh() paints
 * them from the stored rules. A tap on a rule runs through choose(), which derives new rules from
 * the stored ones, stores them, repaints and posts a message. The keys edit typed_, which
 * showTyped() draws and playNumber() parses and posts. The stored rules are the one source for
 * what is lit, so the buttons hold no state of their own.
 */
#include "options/RulesBoard.h"

#include <algorithm>
#include <cmath>

#include "bridge/MessageNames.h"
#include "bridge/ScreenShape.h"
#include "engine/platform/MessageBus.h"
#include "engine/platform/SettingsStore.h"
#include "engine/render/NineSliceSprite.h"
#include "engine/ui/Button.h"
#include "game/GameNumber.h"
#include "game/SettingsKeys.h"
#include "screen/FontLabel.h"
#include "screen/LangKeys.h"
#include "screen/Language.h"
#include "screen/RulesName.h"

namespace {

// Green marks a choice the stored rules satisfy, blue the others. The number keys and the play
// button are blue too and keep it, since refresh() repaints just the entries of choices_.
constexpr const char* kChosenPicture = "Pic/UI_Button_Green.png";
constexpr const char* kChosenPressed = "Pic/UI_Button_Green_Press.png";
constexpr const char* kOtherPicture = "Pic/UI_Button_Blue.png";
constexpr const char* kOtherPressed = "Pic/UI_Button_Blue_press.png";
constexpr engine::Size kPortraitFrame{680, 920};
constexpr engine::Size kLandscapeFrame{1000, 700};
constexpr float kKeyHeight = 72;
constexpr engine::Color3B kErrorColor{192, 57, 43};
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
// Three presets, two ways to draw and four recycle limits: 3 + 2 + 4, the rows buildRows() adds.
// Keep it in step with them.
constexpr size_t kChoiceCount = 9;

// A key without a translation comes out as itself. The recycle captions "2" and "1" lean on this:
// they go through here as keys and show as the digits.
std::string text(const char* key) {
    const std::string value = Language::shared()->getValue(key);
    return value.empty() ? key : value;
}

engine::RefPtr<FontLabel> makeLabel(const std::string& words, engine::TextHAlignment align) {
    return FontLabel::createWithBMFont(Language::getCurBMFontFileName(), words, true, false, align);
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

// When the picture can't be made, background_ is left unset and buildRows() falls back to a fixed
// size, so the board still gets its buttons.
void RulesBoard::initBg() {
    auto frame = engine::NineSliceSprite::create(
        kBackgroundFile, ScreenShape::isPortrait() ? kPortraitFrame : kLandscapeFrame);
    if (!frame) return;
    background_ = frame.get();
    addChild(frame, 0);
}

// The order matters: buildRows() measures background_, and refresh() needs the buttons and the
// note that buildRows() makes. Every rule button starts out blue until refresh() runs.
bool RulesBoard::init() {
    if (!BaseBoard::init(RULES)) return false;
    buildRows();
    refresh();
    return true;
}

// Places run from the middle of the board, so the top edge lies at half the height and y falls
// from row to row. Rules and number entry each get a node of their own, centred on its column,
// which lets both use the same sums around x = 0 in either orientation.
void RulesBoard::buildRows() {
    const engine::Size bg = background_ != nullptr ? background_->getContentSize() : engine::Size{720, 1100};
    // In portrait the game-number entry stands under the rules; in landscape beside them.
    const bool portrait = ScreenShape::isPortrait();
    // A portrait width of 680 leaves 644 between the margins, cut to 640. A landscape width of
    // 1000 gives floor((1000 - 54) / 2) = 473 for each column.
    contentWidth_ = portrait ? std::min(kMostContentWidth, bg.width - 2 * kButtonGap)
                             : std::floor((bg.width - 3 * kButtonGap) / 2);
    // The columns' middles lie one column and one gap apart. With 473 wide columns that is 245.5
    // to each side, so they end 9 from the middle and leave the gap of 18 between them.
    const float columnX = portrait ? 0 : (contentWidth_ + kButtonGap) / 2;
    choices_.reserve(kChoiceCount);
    auto content = engine::Node::create();
    content->setName("RulesContent");
    root_ = content.get();
    addChild(content, kContentZ);
    auto rules = engine::Node::create();
    auto entry = engine::Node::create();
    rules->setPositionX(-columnX);
    entry->setPositionX(columnX);
    rulesNode_ = rules.get();
    entryNode_ = entry.get();
    content->addChild(rules);
    content->addChild(entry);

    float y = bg.height / 2 - kTitleBarHeight - kTopGap - kButtonHeight / 2;
    // Each choice holds its name, its button (null until addButton() fills it in), the rules a tap
    // makes from the current ones, and the test for being lit. Presets ignore the current rules
    // and replace both settings. None of the three is lit when the stored rules match no preset.
    addRow(y, nullptr,
           {{"RuleEasy", nullptr, [](const GameRules&) { return GameRules::easy(); },
             [](const GameRules& c) { return c == GameRules::easy(); }},
            {"RuleClassic", nullptr, [](const GameRules&) { return GameRules::classic(); },
             [](const GameRules& c) { return c == GameRules::classic(); }},
            {"RuleExpert", nullptr, [](const GameRules&) { return GameRules::expert(); },
             [](const GameRules& c) { return c == GameRules::expert(); }}});
    y -= kButtonHeight + kRowGap;
    // These change how cards are drawn and carry the recycle limit over. With three cards and a
    // limit of 2 stored, a tap on "RuleDrawOne" gives one card and still a limit of 2.
    addRow(y, nullptr,
           {{"RuleDrawOne", nullptr, [](const GameRules& c) { return GameRules(false, c.recycleLimit()); },
             [](const GameRules& c) { return !c.drawThree(); }},
            {"RuleDrawThree", nullptr, [](const GameRules& c) { return GameRules(true, c.recycleLimit()); },
             [](const GameRules& c) { return c.drawThree(); }}});
    // The extra room is for the caption above the buttons: this row's middle lies 84 + 30 + 44 =
    // 158 below the last one, not 114.
    y -= kButtonHeight + kRowGap + kCaptionRoom;
    // The reverse of the row above: the limit changes and the way of drawing stays. A stored limit
    // other than these four would light no button here.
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
        rules->addChild(note);
    }
    // In landscape the entry starts its own column beside the rules, lowered by the caption's room
    // because its first row has a caption, unlike the presets.
    const float top = bg.height / 2 - kTitleBarHeight - kTopGap - kCaptionRoom - kButtonHeight / 2;
    buildNumberEntry(portrait ? y - 2 * kRowGap - kCaptionRoom - kButtonHeight / 2 : top);
}

// y is the middle of the row with the field and the play button; the caption goes above it and the
// keys below.
void RulesBoard::buildNumberEntry(float y) {
    if (auto caption = makeLabel(text(LangKeys::kPlayGameNumber), engine::TextHAlignment::Left)) {
        caption->setAnchorPoint({0, 0.5f});
        caption->setColor(kCaptionColor);
        caption->setTextSize({contentWidth_, kButtonHeight * kCaptionScale});
        caption->setPosition(-contentWidth_ / 2, y + kCaptionRise);
        entryNode_->addChild(caption);
    }
    // The field takes what is left of the row beside the button that plays it.
    const float playWidth = std::floor(contentWidth_ * 0.3f);
    // At a content width of 640 the button takes 192 and the field 640 - 192 - 18 = 430. The field
    // is set against the left edge, the button against the right.
    const float fieldWidth = contentWidth_ - playWidth - kButtonGap;
    if (auto frame = engine::NineSliceSprite::create("Pic/UI-Box-TipBox-Bg.png", {fieldWidth, kButtonHeight})) {
        frame->setPosition(std::round(-contentWidth_ / 2 + fieldWidth / 2), y);
        entryNode_->addChild(frame);
    }
    if (auto field = makeLabel("", engine::TextHAlignment::Center)) {
        field->setName(kNumberFieldName);
        field->setPosition(std::round(-contentWidth_ / 2 + fieldWidth / 2), y);
        numberField_ = field.get();
        entryNode_->addChild(field, 1);
    }
    addKey(kPlayName, text(LangKeys::kPlay), {std::round(contentWidth_ / 2 - playWidth / 2), y},
           {playWidth, kButtonHeight}, [this] { playNumber(); });
    // The keys: 1 to 9, 0 and the key that takes the last digit back.
    const float keyY = y - kButtonHeight / 2 - kRowGap / 2 - kKeyHeight / 2;
    const int keys = 11;
    // Ten gaps of 6 between eleven keys: at 640 wide, floor(580 / 11) = 52 for a key; at 473,
    // floor(413 / 11) = 37.
    const float keyWidth = std::floor((contentWidth_ - (keys - 1) * 6.0f) / keys);
    for (int k = 0; k < keys; ++k) {
        const float x = std::round(-contentWidth_ / 2 + keyWidth / 2 + static_cast<float>(k) * (keyWidth + 6));
        if (k == keys - 1) {
            addKey("NumberKeyBack", "<", {x, keyY}, {keyWidth, kKeyHeight}, [this] {
                if (!typed_.empty()) typed_.pop_back();
                showTyped();
            });
            continue;
        }
        // k from 0 to 8 gives '1' to '9', and k = 9 gives '0', which puts zero after nine.
        const char digit = static_cast<char>(k == 9 ? '0' : '1' + k);
        addKey(std::string("NumberKey") + digit, std::string(1, digit), {x, keyY}, {keyWidth, kKeyHeight},
               [this, digit] { typeDigit(digit); });
    }
    // Comes last because showTyped() finds the play button by name to work out the field's width.
    showTyped();
}

// The caption is a sibling drawn above the button, not its child, so both take the same place.
// Without a button no caption is added either.
void RulesBoard::addKey(const std::string& name, const std::string& caption, engine::Vec2 at, engine::Size size,
                        const std::function<void()>& action) {
    auto button = engine::Button::create(kOtherPicture, kOtherPressed);
    if (!button) return;
    button->setScale9Enabled(true);
    button->setAdaptsToPicture(false);
    button->setContentSize(size);
    button->setPosition(at);
    button->setName(name);
    button->addTouchEventListener([action](engine::Ref*, engine::TouchEventType type) {
        if (type == engine::TouchEventType::Ended) action();
    });
    entryNode_->addChild(button);
    if (auto label = makeLabel(caption, engine::TextHAlignment::Center)) {
        label->setTextSize({size.width - 16, size.height * kButtonTextScale});
        label->setPosition(at);
        entryNode_->addChild(label, 1);
    }
}

// Digits past the limit are dropped and the field stays as it was. Leading zeros count towards the
// limit.
void RulesBoard::typeDigit(char digit) {
    if (typed_.size() < static_cast<size_t>(GameNumber::kMaxDigits)) typed_ += digit;
    showTyped();
}

// Sets colour, words and opacity afresh each time, which also clears the error playNumber()
// leaves. With nothing typed the field shows its prompt at half opacity.
void RulesBoard::showTyped() {
    if (numberField_ == nullptr) return;
    numberField_->setColor(kCaptionColor);
    numberField_->setString(typed_.empty() ? text(LangKeys::kGameNumber) : typed_);
    numberField_->setOpacity(typed_.empty() ? 128 : 255);
    const engine::Node* play = entryNode_->getChildByName(kPlayName);
    // The same width as the field's frame, less 12 on each side: 430 - 24 = 406 when the content
    // is 640 wide.
    const float width = contentWidth_ - (play != nullptr ? play->getContentSize().width : 0) - kButtonGap;
    numberField_->setTextSize({width - 24, kButtonHeight * kButtonTextScale});
}

// An unreadable entry leaves the board as it is but for the message in the field. A number that
// reads is posted in its packed form, so the receiver has to unpack it.
void RulesBoard::playNumber() {
    const GameNumber::ParseResult read = GameNumber::parse(typed_);
    if (!read.number) {
        // One line in the field; the digits come back with the next key.
        if (numberField_ != nullptr) {
            // Written straight to the field, since showTyped() would put the prompt there instead.
            // As typed_ is emptied, the next digit begins a new number.
            numberField_->setString(text(LangKeys::kNotAGameNumber));
            numberField_->setColor(kErrorColor);
            numberField_->setOpacity(255);
        }
        typed_.clear();
        return;
    }
    engine::MessageBus::share()->post(GameNumber::kPlayMessage, static_cast<intptr_t>(read.number->packed()));
    menuDoneCallBack(nullptr);
}

void RulesBoard::addRow(float y, const char* caption, std::vector<Choice> choices) {
    if (caption != nullptr) {
        if (auto label = makeLabel(text(caption), engine::TextHAlignment::Left)) {
            label->setAnchorPoint({0, 0.5f});
            label->setColor(kCaptionColor);
            label->setTextSize({contentWidth_, kButtonHeight * kCaptionScale});
            label->setPosition(-contentWidth_ / 2, y + kCaptionRise);
            rulesNode_->addChild(label);
        }
    }
    const auto count = static_cast<float>(choices.size());
    // Whole units: a nine-slice picture at a fractional place shows a seam.
    const float width = std::floor((contentWidth_ - (count - 1) * kButtonGap) / count);
    for (size_t i = 0; i < choices.size(); ++i) {
        const float x = std::round(-contentWidth_ / 2 + width / 2 + static_cast<float>(i) * (width + kButtonGap));
        // addButton() must get the stored element, not the local copy: it writes the button into
        // it, and refresh() passes over choices whose button is null.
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
    // The listener keeps a copy of the name and looks the choice up at each tap, so it doesn't
    // depend on where choices_ holds its elements. Names must be unique, or one tap would apply
    // several choices.
    const std::string name = choice.name;
    button->addTouchEventListener([this, name](engine::Ref*, engine::TouchEventType type) {
        if (type != engine::TouchEventType::Ended) return;
        for (const Choice& c : choices_)
            if (c.name == name) choose(c);
    });
    choice.button = button.get();
    rulesNode_->addChild(button);

    // Ties the names given in buildRows() to their words. A new choice needs an entry here, or its
    // button has no caption.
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
        rulesNode_->addChild(caption, 1);
    }
}

// The rules are stored before refresh() and the message, because refresh() reads them back from
// the store rather than from here. choice refers into choices_, so nothing on this path may add or
// remove elements.
void RulesBoard::choose(const Choice& choice) {
    const GameRules rules = choice.apply(GameRules::chosen());
    rules.choose();
    refresh();
    engine::MessageBus::share()->post(Msg::kRulesChosen);
}

// Several buttons can be lit at once. Rules equal to a preset light that preset as well as their
// way of drawing and their limit.
void RulesBoard::refresh() {
    const GameRules chosen = GameRules::chosen();
    for (const Choice& c : choices_) {
        if (c.button == nullptr) continue;
        const bool shown = c.shows(chosen);
        c.button->loadTextureNormal(shown ? kChosenPicture : kOtherPicture);
        c.button->loadTexturePressed(shown ? kChosenPressed : kOtherPressed);
    }
    const std::optional<GameRules> underWay = rulesUnderWay();
    // The note tells that the choice counts from the next game, so it shows just when a saved game
    // has other rules. Choosing that game's rules again hides it.
    if (note_ != nullptr) note_->setVisible(underWay.has_value() && !(*underWay == chosen));
}
