/*
 * Shows the player's options on one layout and changes them as they are tapped. Tables at the top
 * tie layout names to handlers and text keys, and init() walks them once the layout is loaded. The
 * values live outside the widgets, in the settings store, SoundSwitch, Orientation and Themes: a
 * handler changes the value there first and then redraws from it. Other boards are opened by
 * message, and messages about theme, language or rules make this board read the values again.
 */
#include "options/RootOptionBoard.h"

#include <algorithm>
#include <cstdio>
#include <string_view>
#include <utility>

#include "bridge/MessageNames.h"
#include "bridge/ScreenShape.h"
#include "engine/platform/MessageBus.h"
#include "engine/platform/SettingsStore.h"
#include "game/DealCode.h"
#include "game/GameNumber.h"
#include "game/SettingsKeys.h"
#include "host/Analytics.h"
#include "host/HostServices.h"
#include "options/RulesBoard.h"
#include "options/RulesButton.h"
#include "screen/FontLabel.h"
#include "screen/LangKeys.h"
#include "screen/Language.h"
#include "screen/LayoutHelper.h"
#include "screen/Orientation.h"
#include "screen/SoundSwitch.h"
#include "screen/Themes.h"

namespace {

using Button = void (RootOptionBoard::*)(engine::Ref*, engine::TouchEventType);
using Box = void (RootOptionBoard::*)(engine::Ref*, engine::CheckBoxEventType);

// Holds a member function, which needs a board to be called on; the lambda in handleButton()
// supplies it, so one loop can wire the whole table.
struct ButtonWiring {
    const char* name;
    Button handler;
};

constexpr ButtonWiring kButtons[] = {
    {"BtnBackDrop", &RootOptionBoard::btnBackDropCallBack},
    {"BtnFrontStyle", &RootOptionBoard::btnFrontStyleCallBack},
    {"BtnBackStyle", &RootOptionBoard::btnBackStyleCallBack},
    {"BtnLanguage", &RootOptionBoard::btnLanguageCallBack},
    {"BtnContactUs", &RootOptionBoard::btnContactUsCallBack},
    {"BtnInvite", &RootOptionBoard::btnInviteCallBack},
    {"BtnHowToPlay", &RootOptionBoard::btnHowToPlayCallBack},
    {"BtnAuto", &RootOptionBoard::btnAutoCallBack},
    {"BtnPortrait", &RootOptionBoard::btnPortraitCallBack},
    {"BtnLandscape", &RootOptionBoard::btnLandscapeCallBack},
    {"ButtonClose", &RootOptionBoard::btnCloseCallBack},
    {"BtnCopyCode", &RootOptionBoard::btnCopyCodeCallBack},
};

// Kept apart from ButtonWiring because check boxes report a different event type, which makes the
// handler a different pointer type.
struct BoxWiring {
    const char* name;
    Box handler;
};

constexpr BoxWiring kBoxes[] = {
    {"CheckBoxHint", &RootOptionBoard::checkBoxHintCallBack},
    {"CheckBoxSound", &RootOptionBoard::checkBoxSoundCallBack},
    {"CheckBoxDraw3", &RootOptionBoard::checkBoxDraw3CallBack},
    {"CheckBoxLeftHand", &RootOptionBoard::checkBoxLeftHandCallBack},
    {"CheckBoxWinnableSign", &RootOptionBoard::checkBoxWinnableSignCallBack},
    {"CheckBoxSolverHint", &RootOptionBoard::checkBoxSolverHintCallBack},
};

// The language key comes first and the layout name second. Both are plain strings, so a swapped
// pair compiles and merely finds nothing.
struct TextWiring {
    const char* key;
    const char* placeholder;
};

// The order of the rows has no meaning, but a layout name that needs a width limit must also
// appear in kPreviewCaptions or switchCaptionWidth().
constexpr TextWiring kTexts[] = {
    {"hint", "TextHint"},
    {"sound", "TextSound"},
    {"How To Play", "TextHow"},
    {"backdrop", "TextBackDrop"},
    {"front style", "TextFrontStyle"},
    {"back style", "TextBackStyle"},
    {"selectLanguage", "TextLanguage"},
    {"ContactUs", "TextContactUs"},
    {"Orientation", "TextScreen"},
    {"Invite Friends", "TextInvite"},
    {"auto", "TextAuto"},
    {"Portrait", "TextPortrait"},
    {"Landscape", "TextLandscape"},
    {"options", "TextTitle"},
    {"winnable sign", "TextWinnableSign"},
    {"winning hints", "TextSolverHint"},
    {LangKeys::kLeftHand, "TextLeftHand"},
};

// The captions under the three theme previews, the preview each belongs to, and the room they
// leave at its sides.
constexpr std::pair<const char*, const char*> kPreviewCaptions[] = {
    {"TextBackDrop", "BtnBackDrop"}, {"TextFrontStyle", "BtnFrontStyle"}, {"TextBackStyle", "BtnBackStyle"}};
constexpr float kPreviewCaptionGap = 12;

// The captions of the switches share their rows with them: the solver's two after their box,
// the left hand's after its sign (the rules button stands after the draw-three sign). The deal code stands
// under the last buttons, wrapped at its width, beside its copy button, whose caption keeps inside it.
constexpr float kSwitchCaptionWidth = 185;
constexpr float kPortraitSignedCaptionWidth = 165;
constexpr float kLandscapeSignedCaptionWidth = 130;
constexpr float kPortraitDealCodeWidth = 480;
constexpr float kLandscapeDealCodeWidth = 1000;
constexpr float kCopyCaptionShare = 0.85f;

// The result 0 means that the caption has no limit of its own; updateTexts() relies on this. The
// left hand's limit depends on the screen's shape, so it is asked for anew at every call.
float switchCaptionWidth(std::string_view placeholder) {
    if (placeholder == "TextWinnableSign" || placeholder == "TextSolverHint") return kSwitchCaptionWidth;
    if (placeholder == "TextLeftHand")
        return ScreenShape::isPortrait() ? kPortraitSignedCaptionWidth : kLandscapeSignedCaptionWidth;
    return 0;
}

// The orientation preference's values and their signs.
constexpr int kDirectionAuto = 0;
constexpr int kDirectionPortrait = 1;
constexpr int kDirectionLandscape = -1;

// Sent through the message bus as an address, so it must stay valid for as long as a receiver may
// read it; a string literal lives as long as the program.
constexpr const char* kInviteSource = "RootOptionBoard";

bool ended(engine::TouchEventType type) { return type == engine::TouchEventType::Ended; }

// What the object holds depends on the message: a board kind, a 0 or 1, or a pointer cast to an
// integer. Receivers must read it the way the sender meant it.
void post(const char* name, intptr_t object = 0) { engine::MessageBus::share()->post(name, object); }

engine::SettingsStore& store() { return *engine::SettingsStore::share(); }

// Toggles a stored switch from its stored value and returns the new value.
bool toggle(const char* key, bool fallback) {
    // A switch that was never stored counts as the fallback: with a fallback of true, the first
    // tap stores false. The fallback must therefore be the one updateCheckBoxState() draws with,
    // or the first tap would seem to do nothing.
    const bool value = !store().getBool(key, fallback);
    store().setBool(key, value);
    return value;
}

}  // namespace

engine::RefPtr<RootOptionBoard> RootOptionBoard::create(bool withEffect) {
    auto board = engine::makeRef<RootOptionBoard>();
    if (!board->init(withEffect)) return nullptr;
    return board;
}

// The observers are registered under this board's address and their lambdas capture it, so the
// board must not move and must sign off before it dies, which the destructor does.
RootOptionBoard::RootOptionBoard() {
    auto* bus = engine::MessageBus::share();
    bus->addObserver(this, Msg::kUpdateGameLayer, [this](intptr_t object) { msgUpdateUICallBack(object); });
    bus->addObserver(this, Msg::kUpdateLanguage,
                     [this](intptr_t object) { msgUpdateLanguageCallBack(object); });
    // The rules board changes the draw mode too.
    bus->addObserver(this, Msg::kRulesChosen, [this](intptr_t) {
        // Boxes and rules button are both redrawn from the stored values, so the message's object
        // is not needed.
        updateCheckBoxState();
        RulesButton::refresh(root_);
    });
}

// Removes the observers added in the constructor in one go; without this the bus would go on
// calling into a destroyed board.
RootOptionBoard::~RootOptionBoard() { engine::MessageBus::share()->removeAllObservers(this); }

// The order matters: the layout must exist before anything is looked up under root_, and the rules
// button is added before updateTexts(), which refreshes it. The effect comes after the texts, so
// the layout slides in already filled.
bool RootOptionBoard::init(bool withEffect) {
    if (!BaseBoard::init(ROOT_OPTION)) return false;
    initRootCSBNode();
    RulesButton::addTo(root_);
    handleButton();
    updateCheckBoxState();
    updateTheme();
    updateScreenSignPosition();
    updateTexts();
    if (withEffect) appearEffect();
    hideBaseHead();
    return true;
}

void RootOptionBoard::initRootCSBNode() { loadLayout(kLayoutName); }

void RootOptionBoard::handleButton() {
    for (const ButtonWiring& button : kButtons) {
        // The handler is copied into the lambda, and the board is held as a bare pointer: the
        // buttons must not call back after the board is gone.
        LayoutHelper::registerButton(
            root_, button.name,
            [this, handler = button.handler](engine::Ref* sender, engine::TouchEventType type) {
                (this->*handler)(sender, type);
            });
    }
    for (const BoxWiring& box : kBoxes) LayoutHelper::registerCheckBox(root_, box.name, this, box.handler);
}

// Sets the boxes from the stored values without going through the handlers, so nothing is toggled,
// posted or reported from here. It serves both the opening and a change made on the rules board.
void RootOptionBoard::updateCheckBoxState() {
    LayoutHelper::setCheckBoxSelected(
        root_, "CheckBoxHint", store().getBool(SettingsKeys::kIsAutoHint, SettingsKeys::kDefaultIsAutoHint));
    LayoutHelper::setCheckBoxSelected(root_, "CheckBoxSound", SoundSwitch::isSoundOn());
    LayoutHelper::setCheckBoxSelected(root_, "CheckBoxDraw3", store().getBool(SettingsKeys::kIsDraw3, false));
    LayoutHelper::setCheckBoxSelected(root_, "CheckBoxLeftHand",
                                      store().getBool(SettingsKeys::kIsLeftHand, false));
    LayoutHelper::setCheckBoxSelected(
        root_, "CheckBoxWinnableSign",
        store().getBool(SettingsKeys::kIsWinnableSign, SettingsKeys::kDefaultIsWinnableSign));
    LayoutHelper::setCheckBoxSelected(
        root_, "CheckBoxSolverHint",
        store().getBool(SettingsKeys::kIsSolverHint, SettingsKeys::kDefaultIsSolverHint));
}

// Asks Themes for the current ids at every call, so it can be run again whenever a theme changes;
// msgUpdateUICallBack() does just that.
void RootOptionBoard::updateTheme() {
    const Themes* skins = Themes::share();
    LayoutHelper::loadImageViewTexture(root_, "GameBgShow",
                                       skins->getGameBgFileNameByGameBgId(skins->getGameBgID()));
    LayoutHelper::loadImageViewTexture(root_, "CardBackShow",
                                       skins->getCardBgFileNameByCardBgId(skins->getCardBackID()));
    char front[64];
    // The face's id is padded to two digits: 3 gives "Pic/Card-Style-03.png".
    std::snprintf(front, sizeof front, "Pic/Card-Style-%02d.png", skins->getCardFaceID());
    LayoutHelper::loadImageViewTexture(root_, "CardFrontShow", front);
}

void RootOptionBoard::updateScreenSignPosition() {
    // The places in this array are used by the switch below: 0 for automatic, 1 for portrait, 2
    // for landscape.
    engine::Node* signs[] = {LayoutHelper::seekNodeByName(root_, "ScreenSignAuto"),
                             LayoutHelper::seekNodeByName(root_, "ScreenSignPort"),
                             LayoutHelper::seekNodeByName(root_, "ScreenSignLand")};
    // All three signs are required before one is touched; if the layout lacks any of them, the
    // others stay as they are.
    for (engine::Node* sign : signs) {
        if (!sign) return;
    }
    // Hiding all first means that at most one is visible afterwards. A stored value outside the
    // three known ones leaves none showing.
    for (engine::Node* sign : signs) sign->setVisible(false);
    switch (Orientation::share()->getSelectDic()) {
        case kDirectionAuto:
            signs[0]->setVisible(true);
            break;
        case kDirectionPortrait:
            signs[1]->setVisible(true);
            break;
        case kDirectionLandscape:
            signs[2]->setVisible(true);
            break;
        default:
            break;
    }
}

// Writes the captions in the current language. It runs at the opening and again on a language
// change, so it has to be repeatable on a layout that is already filled.
void RootOptionBoard::updateTexts() {
    Language* lang = Language::shared();
    for (const TextWiring& text : kTexts) {
        // The name of a theme preview stays under its own preview, however long its language makes it.
        if (const float width =
                std::max(previewCaptionWidth(text.placeholder), switchCaptionWidth(text.placeholder));
            width > 0) {
            // Both width functions give 0 for a caption they do not know, so the larger value is
            // the one that applies. "TextSolverHint" gets max(0, 185) and is fitted into 185;
            // "TextHint" gets 0 and goes on to the plain label below.
            LayoutHelper::updateFntTextToFit(root_, text.placeholder, lang->getValue(text.key), width);
            continue;
        }
        LayoutHelper::updateFntTextToLabel(
            root_, text.placeholder, lang->getValue(text.key), LayoutHelper::kNoValue,
            engine::TextHAlignment::Left, LayoutHelper::kNoTextColor, LayoutHelper::kNoValue,
            LayoutHelper::kNoShadow, LayoutHelper::kNoValue, LayoutHelper::kNoValue);
    }
    // Runs after the loop because "TextTitle" is one of its rows, and the title can be fitted only
    // once its new text is in.
    fitTitle();
    RulesButton::refresh(root_);
    updateDealCode();
}

void RootOptionBoard::updateDealCode() {
    // The code of the deal on the table, for the player to pass on: body size, in its groups.
    const std::string code = DealCode::ofLastDeal(store().getBool(SettingsKeys::kIsDraw3, false));
    // Without a code there is nothing to show or copy, so the text and its button disappear
    // together.
    if (code.empty()) {
        LayoutHelper::setChildVisible(root_, "TextDealCode", false);
        LayoutHelper::setChildVisible(root_, "BtnCopyCode", false);
        return;
    }
    // The placeholder's own scale is passed on to the label, so the layout decides the size of the
    // code; if the node is missing, kNoValue leaves the scale unset.
    const engine::Node* placeholder = LayoutHelper::seekNodeByName(root_, "TextDealCode");
    const float scale = placeholder != nullptr ? placeholder->getScaleY() : LayoutHelper::kNoValue;
    const float width = ScreenShape::isPortrait() ? kPortraitDealCodeWidth : kLandscapeDealCodeWidth;
    const std::string caption =
        FontLabel::convertFirstLetterToCapital(Language::shared()->getValue(LangKeys::kDealCode));
    // Wide, it takes two even lines: half the groups on each rather than one left over.
    std::string groups = DealCode::grouped(code);
    if (!ScreenShape::isPortrait()) groups[groups.find(' ', groups.size() / 2)] = '\n';
    // A deal from a game number shows the number first: it is what a player types.
    std::string number;
    // The number is optional. When there is none, the string stays empty and the text starts
    // directly with the code's caption.
    if (const std::optional<GameNumber> kept = GameNumber::ofLastDeal())
        number = Language::shared()->getValue(LangKeys::kGameNumber) + ": " + kept->text() + "\n";
    LayoutHelper::updateFntTextToLabel(root_, "TextDealCode", number + caption + ": " + groups, width,
                                       engine::TextHAlignment::Center, LayoutHelper::kNoTextColor, scale,
                                       LayoutHelper::kNoShadow, LayoutHelper::kNoValue,
                                       LayoutHelper::kNoValue);
    // Puts the button back to its first wording, so a "copied" caption from an earlier tap does
    // not survive a redraw.
    setCopyCaption(LangKeys::kCopy);
}

// Used for both wordings of the button. The caption is fitted into 0.85 of the button's content
// width, without its scale: 200 gives 170.
void RootOptionBoard::setCopyCaption(const char* key) {
    const engine::Node* button = LayoutHelper::seekNodeByName(root_, "BtnCopyCode");
    if (button == nullptr) return;
    LayoutHelper::updateFntTextToFit(root_, "TextCopyCode", Language::shared()->getValue(key),
                                     button->getContentSize().width * kCopyCaptionShare);
}

// Gives the preview's width as drawn, less the gap: a button 200 wide at scale 0.9 leaves 180 - 12
// = 168. A caption that is not in the table, or whose preview is missing, gives 0, and
// updateTexts() then sets no limit for it.
float RootOptionBoard::previewCaptionWidth(const char* placeholder) const {
    for (const auto& [caption, preview] : kPreviewCaptions) {
        // Wrapping one side in a string_view makes this compare the characters; two bare pointers
        // would be compared by address.
        if (std::string_view(caption) != placeholder) continue;
        const engine::Node* button = LayoutHelper::seekNodeByName(root_, preview);
        return button == nullptr ? 0
                                 : button->getContentSize().width * button->getScaleX() - kPreviewCaptionGap;
    }
    return 0;
}

void RootOptionBoard::appearEffect() { slideLayoutIn(); }

void RootOptionBoard::closeEffect() { slideDownAndRemove(); }

// --- buttons

void RootOptionBoard::btnBackDropCallBack(engine::Ref*, engine::TouchEventType type) {
    // Like the other button handlers, this one acts only when the touch ends, so one tap opens the
    // board and reports once.
    if (!ended(type)) return;
    post(Msg::kShowOptionBoard, BACK_DROP);
    Analytics::reportEventParam("ClickBackDropButton");
}

void RootOptionBoard::btnFrontStyleCallBack(engine::Ref*, engine::TouchEventType type) {
    if (!ended(type)) return;
    post(Msg::kShowOptionBoard, FRONT_STYLE);
    Analytics::reportEventParam("ClickCardFrontButton");
}

void RootOptionBoard::btnBackStyleCallBack(engine::Ref*, engine::TouchEventType type) {
    if (!ended(type)) return;
    post(Msg::kShowOptionBoard, BACK_STYLE);
    Analytics::reportEventParam("ClickCardBackButton");
}

void RootOptionBoard::btnLanguageCallBack(engine::Ref*, engine::TouchEventType type) {
    if (ended(type)) post(Msg::kShowOptionBoard, LANGUAGE_SELECT);
}

void RootOptionBoard::btnContactUsCallBack(engine::Ref*, engine::TouchEventType type) {
    if (ended(type)) HostServices::share()->contactUs();
}

void RootOptionBoard::btnInviteCallBack(engine::Ref*, engine::TouchEventType type) {
    if (!ended(type)) return;
    // The invitation reports the screen it started from.
    post(Msg::kInviteFriendFrom, reinterpret_cast<intptr_t>(kInviteSource));
    // Posted after the source, so that the source is already known when the invitation board is
    // asked for.
    post(Msg::kShowOptionBoard, INVITE_FRIEND);
}

void RootOptionBoard::btnHowToPlayCallBack(engine::Ref*, engine::TouchEventType type) {
    if (ended(type)) post(Msg::kShowOptionBoard, HOW_TO_PLAY);
}

void RootOptionBoard::btnAutoCallBack(engine::Ref*, engine::TouchEventType type) {
    if (ended(type)) selectDirection(kDirectionAuto);
}

void RootOptionBoard::btnPortraitCallBack(engine::Ref*, engine::TouchEventType type) {
    if (ended(type)) selectDirection(kDirectionPortrait);
}

void RootOptionBoard::btnLandscapeCallBack(engine::Ref*, engine::TouchEventType type) {
    if (ended(type)) selectDirection(kDirectionLandscape);
}

void RootOptionBoard::btnCloseCallBack(engine::Ref*, engine::TouchEventType type) {
    if (ended(type)) closeEffect();
}

void RootOptionBoard::btnCopyCodeCallBack(engine::Ref*, engine::TouchEventType type) {
    if (!ended(type)) return;
    const std::string text = GameNumber::shareTextOfLastDeal(store().getBool(SettingsKeys::kIsDraw3, false));
    // An empty text stops the condition before the host is called. The caption changes only if the
    // host says that the copy succeeded, so the player is not told of a copy that did not happen.
    if (!text.empty() && HostServices::share()->copyToClipboard(text))
        setCopyCaption(LangKeys::kCopied);
}

// The preference is stored before the signs are redrawn, because updateScreenSignPosition() reads
// it back from Orientation and is not given the direction.
void RootOptionBoard::selectDirection(int direction) {
    Orientation::share()->setSelectDic(direction);
    updateScreenSignPosition();
}

// --- check boxes

void RootOptionBoard::checkBoxHintCallBack(engine::Ref*, engine::CheckBoxEventType) {
    // The event type is ignored here and in the other check box handlers: the new state is the
    // opposite of the stored one, and the box is then set to match it.
    const bool on = toggle(SettingsKeys::kIsAutoHint, SettingsKeys::kDefaultIsAutoHint);
    LayoutHelper::setCheckBoxSelected(root_, "CheckBoxHint", on);
    Analytics::reportEventParam(on ? "ClickAutoButton" : "ClickManualButton");
}

void RootOptionBoard::checkBoxSoundCallBack(engine::Ref*, engine::CheckBoxEventType) {
    // SoundSwitch keeps this state, so toggle() is not used. The state is read before and after
    // the switch, and only a real change from on to off is reported.
    const bool wasOn = SoundSwitch::isSoundOn();
    SoundSwitch::soundSwitch();
    LayoutHelper::setCheckBoxSelected(root_, "CheckBoxSound", SoundSwitch::isSoundOn());
    if (wasOn && !SoundSwitch::isSoundOn()) Analytics::reportEventParam("SoundOff");
}

void RootOptionBoard::checkBoxWinnableSignCallBack(engine::Ref*, engine::CheckBoxEventType) {
    LayoutHelper::setCheckBoxSelected(
        root_, "CheckBoxWinnableSign",
        toggle(SettingsKeys::kIsWinnableSign, SettingsKeys::kDefaultIsWinnableSign));
    // Posted after the new value has been stored, so a receiver that reads the setting finds the
    // new one.
    post(Msg::kUpdateSolverOptions);
}

void RootOptionBoard::checkBoxSolverHintCallBack(engine::Ref*, engine::CheckBoxEventType) {
    LayoutHelper::setCheckBoxSelected(
        root_, "CheckBoxSolverHint", toggle(SettingsKeys::kIsSolverHint, SettingsKeys::kDefaultIsSolverHint));
    // The same message as for the winnable sign: it does not say which of the two switches
    // changed, so a receiver has to read both.
    post(Msg::kUpdateSolverOptions);
}

// The counterpart of the kRulesChosen observer: there a choice of rules updates this box, here the
// box updates the name on the rules button. No message is posted.
void RootOptionBoard::checkBoxDraw3CallBack(engine::Ref*, engine::CheckBoxEventType) {
    LayoutHelper::setCheckBoxSelected(root_, "CheckBoxDraw3", toggle(SettingsKeys::kIsDraw3, false));
    RulesButton::refresh(root_);  // the chosen set's name changes with the draw mode
}

void RootOptionBoard::checkBoxLeftHandCallBack(engine::Ref*, engine::CheckBoxEventType) {
    const bool left = toggle(SettingsKeys::kIsLeftHand, false);
    LayoutHelper::setCheckBoxSelected(root_, "CheckBoxLeftHand", left);
    // The new hand travels with the message, 1 for left and 0 for right, so the receiver does not
    // need to read the store.
    post(Msg::kSwitchHandType, left ? 1 : 0);
    if (left) Analytics::reportEventParam("LeftHandOn");
}

// --- messages

void RootOptionBoard::msgUpdateUICallBack(intptr_t) { updateTheme(); }

// Redraws through updateTexts(), which also renews the deal code's caption, the copy button and
// the rules button.
void RootOptionBoard::msgUpdateLanguageCallBack(intptr_t) { updateTexts(); }
