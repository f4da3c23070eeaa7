/*
 * Lists the languages and makes the tapped one current. Buttons, texts and language names are
 * numbered from 1 in the layout, while the language calls and setSelectSignPos() count from 0, so
 * the code shifts by one wherever the two meet. A tap goes from the button's name through
 * numberInName() to select(), which moves the mark, switches the language and redraws the title.
 * The mark has no state of its own here: its place follows the index it is given.
 */
#include "options/LanguageSelectBoard.h"

#include <cstdio>
#include <limits>

#include "engine/platform/Log.h"
#include "engine/platform/SettingsStore.h"
#include "game/SettingsKeys.h"
#include "host/Analytics.h"
#include "screen/FontLabel.h"
#include "screen/Language.h"
#include "screen/LayoutHelper.h"

namespace {

// The format must hold exactly one integer conversion. Names longer than 31 characters would be
// cut by snprintf; "BtnSelect11" takes 11.
std::string numbered(const char* format, int n) {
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

// The layout comes first, since the later steps look up their nodes under root_. The title is
// written twice because selectLanguage() may change the language it is written in, and the slide
// starts only when texts and mark are in place.
bool LanguageSelectBoard::init(bool withEffect) {
    if (!BaseBoard::init(LANGUAGE_SELECT)) return false;
    initRootCSBNode();
    handleButton();
    updateTitle();
    updateContent();
    const int current = Language::shared()->getCurLangIdx();
    setSelectSignPos(current);
    Language::shared()->selectLanguage(current);
    // Before the player ever chose, the device's language may just have become current: the mark
    // follows it.
    setSelectSignPos(Language::shared()->getCurLangIdx());
    updateTitle();
    if (withEffect) slideLayoutIn();
    hideBaseHead();
    return true;
}

void LanguageSelectBoard::initRootCSBNode() { loadLayout(kLayoutName); }

void LanguageSelectBoard::handleButton() {
    LayoutHelper::registerButton(
        root_, "ButtonClose",
        [this](engine::Ref* sender, engine::TouchEventType type) { btnCloseCallBack(sender, type); });
    // The buttons share one handler, which tells them apart by the number in the sender's name.
    for (int n = 1; n <= Language::kLanguageCount; ++n) {
        LayoutHelper::registerButton(
            root_, numbered("BtnSelect%d", n),
            [this](engine::Ref* sender, engine::TouchEventType type) { btnSelectCallBack(sender, type); });
    }
}

void LanguageSelectBoard::updateTitle() {
    float width = LayoutHelper::kNoValue;
    // The room is the plate's width as drawn, scale included, less the margin: a plate 500 wide at
    // scale 1 leaves 420. Without a plate the title gets no width limit.
    if (engine::Node* plate = LayoutHelper::seekNodeByName(root_, "ImgTitleBg")) {
        width = plate->getContentSize().width * plate->getScaleX() - kTitleMargin;
    }
    const std::string title =
        FontLabel::convertAllLetterToCapital(Language::shared()->getValue("selectLanguage"));
    LayoutHelper::updateFntTextToLabel(root_, "TextTitle", title, width, engine::TextHAlignment::Center,
                                       LayoutHelper::kNoTextColor, LayoutHelper::kNoValue,
                                       LayoutHelper::kNoShadow, kTitleMinScale, kTitleMaxScale);
    fitTitle();
}

void LanguageSelectBoard::updateContent() {
    const Language* lang = Language::shared();
    for (int n = 1; n <= Language::kLanguageCount; ++n) {
        LayoutHelper::updateFntTextToLabel(
            root_, numbered("Text%d", n), lang->getLanguageName(numbered("language_%d", n).c_str()),
            LayoutHelper::kNoValue, engine::TextHAlignment::Left, LayoutHelper::kNoTextColor,
            LayoutHelper::kNoValue, LayoutHelper::kNoShadow, LayoutHelper::kNoValue, LayoutHelper::kNoValue);
    }
}

void LanguageSelectBoard::updateLanguage() {
    updateTitle();
    updateContent();
}

void LanguageSelectBoard::setSelectSignPos(int index) {
    // Index 0 belongs to "BtnSelect1". Only the height is taken over, and without conversion
    // between coordinate spaces, so the layout must keep the sign and the buttons in the same one.
    engine::Node* button = LayoutHelper::seekNodeByName(root_, numbered("BtnSelect%d", index + 1));
    engine::Node* sign = LayoutHelper::seekNodeByName(root_, "ImgSelectedSign");
    if (button && sign) sign->setPosition(sign->getPositionX(), button->getPositionY());
}

// Takes an index from 0 and does not check it; btnSelectCallBack() has already refused numbers
// outside the list. The title follows the switch because it is read in the language then current.
void LanguageSelectBoard::select(int index) {
    setSelectSignPos(index);
    Language::shared()->selectLanguage(index);
    updateTitle();
}

void LanguageSelectBoard::btnSelectCallBack(engine::Ref* sender, engine::TouchEventType type) {
    if (type != engine::TouchEventType::Ended) return;
    const auto* node = dynamic_cast<const engine::Node*>(sender);
    // A button named "BtnSelect3" gives 3 and so language index 2. A sender that is not a node
    // counts as having an empty name, which reads as 1.
    const int n = numberInName(node ? node->getName() : std::string());
    // Only the eleven buttons of the list choose: any other number would make no language current.
    if (n < 1 || n > Language::kLanguageCount) {
        engine::Log::debug("LanguageSelectBoard, no language for button %d", n);
        return;
    }
    // The choice is recorded before select() runs, because until the player has chosen, selecting
    // may bring up the device's language, as init() allows for.
    engine::SettingsStore::share()->setBool(SettingsKeys::kHasAlreadySelectLanguage, true);
    select(n - 1);
    Analytics::reportEventParam("SelectLanguage", Language::shared()->getLangName(n - 1).c_str());
}

void LanguageSelectBoard::btnCloseCallBack(engine::Ref*, engine::TouchEventType type) {
    if (type == engine::TouchEventType::Ended) closeEffect();
}

void LanguageSelectBoard::closeEffect() { slideDownAndRemove(); }

// Characters other than digits are skipped, not treated as an end, so digits standing apart join
// up: "A1B2" gives 12.
int LanguageSelectBoard::numberInName(const std::string& name) {
    if (name.empty()) return 1;
    int n = 0;
    for (char c : name) {
        if (c < '0' || c > '9') continue;
        // A name with more digits than an int holds counts as no language at all.
        if (n > (std::numeric_limits<int>::max() - 9) / 10) return 0;
        // The check above lets n reach 214748363 at most, so the largest result here is
        // 2147483639, just below the limit of a 32-bit int.
        n = n * 10 + (c - '0');
    }
    return n;
}
