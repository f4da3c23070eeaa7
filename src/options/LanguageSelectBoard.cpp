/*
 * Shows the languages as a list of buttons and makes the tapped one current. A tap travels from
 * the button's name through numberInName to a number from 1, which becomes an index from 0 for
 * STLang and the check mark. The current language lives in STLang, not in the board, so the title
 * and the mark are set from there whenever it may have changed. The layout has to be loaded before
 * any other step, because nodes are found by name under root_.
 */
#include "options/LanguageSelectBoard.h"

#include <cstdio>
#include <limits>

#include "engine/platform/Log.h"
#include "engine/platform/SettingsStore.h"
#include "game/SettingsKeys.h"
#include "host/UMengSDKCtrl.h"
#include "screen/CSBHelper.h"
#include "screen/STLabelBMFont.h"
#include "screen/STLang.h"

namespace {

std::string numbered(const char* format, int n) {
    // snprintf cuts a name that does not fit and still ends it with a zero; "BtnSelect%d" with 11
    // takes 12 of the 32 bytes.
    char name[32];
    std::snprintf(name, sizeof name, format, n);
    return name;
}

}  // namespace

engine::RefPtr<LanguageSelectBoard> LanguageSelectBoard::create(bool withEffect) {
    auto board = engine::makeRef<LanguageSelectBoard>();
    if (!board->init(withEffect)) return nullptr;
    return board;
}

bool LanguageSelectBoard::init(bool withEffect) {
    if (!OptionBaseBoard::init(LANGUAGE_SELECT)) return false;
    initRootCSBNode();
    handleButton();
    updateTitle();
    updateContent();
    const int current = STLang::shared()->getCurLangIdx();
    setSelectSignPos(current);
    STLang::shared()->selectLanguage(current);
    // Before the player ever chose, the device's language may just have become current: the mark
    // follows it.
    setSelectSignPos(STLang::shared()->getCurLangIdx());
    // The first title was written before selectLanguage ran, so it is written again in the
    // language that is current now.
    updateTitle();
    if (withEffect) slideLayoutIn();
    hideBaseHead();
    return true;
}

void LanguageSelectBoard::initRootCSBNode() { loadLayout(kLayoutName); }

void LanguageSelectBoard::handleButton() {
    CSBHelper::registerButton(root_, "ButtonClose", [this](engine::Ref* sender, engine::TouchEventType type) {
        btnCloseCallBack(sender, type);
    });
    // Names in the layout count from 1, language indexes from 0.
    for (int n = 1; n <= STLang::kLanguageCount; ++n) {
        CSBHelper::registerButton(
            root_, numbered("BtnSelect%d", n),
            [this](engine::Ref* sender, engine::TouchEventType type) { btnSelectCallBack(sender, type); });
    }
}

void LanguageSelectBoard::updateTitle() {
    float width = CSBHelper::kNoValue;
    if (engine::Node* plate = CSBHelper::seekNodeByName(root_, "ImgTitleBg")) {
        // The content size leaves the node's scale out, hence the product: a plate 600 wide at
        // scale 1 leaves 520 for the title.
        width = plate->getContentSize().width * plate->getScaleX() - kTitleMargin;
    }
    const std::string title =
        STLabelBMFont::convertAllLetterToCapital(STLang::shared()->getValue("selectLanguage"));
    CSBHelper::updateFntTextToLabel(root_, "TextTitle", title, width, engine::TextHAlignment::Center,
                                    CSBHelper::kNoTextColor, CSBHelper::kNoValue, CSBHelper::kNoShadow,
                                    kTitleMinScale, kTitleMaxScale);
    fitTitle();
}

void LanguageSelectBoard::updateContent() {
    const STLang* lang = STLang::shared();
    for (int n = 1; n <= STLang::kLanguageCount; ++n) {
        CSBHelper::updateFntTextToLabel(
            root_, numbered("Text%d", n), lang->getLanguageName(numbered("language_%d", n).c_str()),
            CSBHelper::kNoValue, engine::TextHAlignment::Left, CSBHelper::kNoTextColor, CSBHelper::kNoValue,
            CSBHelper::kNoShadow, CSBHelper::kNoValue, CSBHelper::kNoValue);
    }
}

void LanguageSelectBoard::updateLanguage() {
    updateTitle();
    updateContent();
}

void LanguageSelectBoard::setSelectSignPos(int index) {
    engine::Node* button = CSBHelper::seekNodeByName(root_, numbered("BtnSelect%d", index + 1));
    engine::Node* sign = CSBHelper::seekNodeByName(root_, "ImgSelectedSign");
    // Only the height is taken over, without conversion, so both nodes must share a coordinate
    // space. An index that has no button leaves the mark where it is.
    if (button && sign) sign->setPosition(sign->getPositionX(), button->getPositionY());
}

void LanguageSelectBoard::select(int index) {
    setSelectSignPos(index);
    STLang::shared()->selectLanguage(index);
    updateTitle();
}

void LanguageSelectBoard::btnSelectCallBack(engine::Ref* sender, engine::TouchEventType type) {
    if (type != engine::TouchEventType::Ended) return;
    const auto* node = dynamic_cast<const engine::Node*>(sender);
    // A sender that is no node counts as an empty name, which numberInName reads as 1.
    const int n = numberInName(node ? node->getName() : std::string());
    // Only the eleven buttons of the list choose: any other number would make no language current.
    if (n < 1 || n > STLang::kLanguageCount) {
        engine::Log::debug("LanguageSelectBoard, no language for button %d", n);
        return;
    }
    // Stored ahead of select(), so the choice already counts as the player's own while
    // selectLanguage runs.
    engine::SettingsStore::share()->setBool(SettingsKeys::kHasAlreadySelectLanguage, true);
    select(n - 1);
    UMengSDKCtrl::reportEventParam("SelectLanguage", STLang::shared()->getLangName(n - 1).c_str());
}

void LanguageSelectBoard::btnCloseCallBack(engine::Ref*, engine::TouchEventType type) {
    if (type == engine::TouchEventType::Ended) closeEffect();
}

void LanguageSelectBoard::closeEffect() { slideDownAndRemove(); }

int LanguageSelectBoard::numberInName(const std::string& name) {
    if (name.empty()) return 1;
    int n = 0;
    for (char c : name) {
        if (c < '0' || c > '9') continue;
        // A name with more digits than an int holds counts as no language at all.
        if (n > (std::numeric_limits<int>::max() - 9) / 10) return 0;
        // For "BtnSelect11" n goes 0, 1, 11. The check above lets n be 214748363 at most here, so
        // the result stays at 2147483639 or below and cannot overflow.
        n = n * 10 + (c - '0');
    }
    return n;
}
