/*
 * Fills a ready-made layout with the rules in the current language and closes it on a tap. init()
 * loads the layout first, because the button and the texts are found by name under root_. The
 * texts come from one table that pairs a layout name with a language key, so a further text needs
 * only a row there.
 */
#include "options/HowToPlayBoard.h"

#include "engine/ui/Panel.h"
#include "screen/Language.h"
#include "screen/LayoutHelper.h"

namespace {

// The layout name comes first and the language key second; both are plain strings, so the compiler
// does not notice a swapped pair.
struct RulesText {
    const char* placeholder;
    const char* key;
};

constexpr RulesText kTexts[] = {
    {"TextTitle", "How To Play"},
    {"TextFaceCardRanks", "face_card_ranks_text"},
    {"TextMake13", "match_these_cards_text"},
    {"TextWelcome", "welcome_text"},
    {"TextMake13_0", "can_you_clear_board_text"},
    {"TextMake13_0_0", "find_pairsthat_text"},
};

// Sentences of the rules are longer than a line in every language: a text the layout puts in a
// panel wraps inside it. Others (the title) keep one line.
float wrapWidthFor(engine::Node* root, const char* placeholder) {
    // Only the direct parent is examined: a text in a panel 500 wide wraps at 450, while a text
    // deeper down, or a name the layout lacks, gets kNoValue and no wrap width.
    engine::Node* node = LayoutHelper::seekNodeByName(root, placeholder);
    auto* panel = node ? dynamic_cast<engine::Panel*>(node->getParent()) : nullptr;
    return panel ? panel->getContentSize().width * HowToPlayBoard::kWrapShare : LayoutHelper::kNoValue;
}

}  // namespace

bool HowToPlayBoard::init() {
    if (!BaseBoard::init(HOW_TO_PLAY)) return false;
    initRootCSBNode();
    handleButton();
    updateLanguage();
    hideBaseHead();
    return true;
}

void HowToPlayBoard::initRootCSBNode() { loadLayout(kLayoutName); }

void HowToPlayBoard::handleButton() {
    LayoutHelper::registerButton(
        root_, "ButtonClose",
        [this](engine::Ref* sender, engine::TouchEventType type) { btnCloseCallBack(sender, type); });
}

void HowToPlayBoard::updateLanguage() {
    Language* lang = Language::shared();
    for (const RulesText& text : kTexts) {
        LayoutHelper::updateFntTextToLabel(
            root_, text.placeholder, lang->getValue(text.key), wrapWidthFor(root_, text.placeholder),
            engine::TextHAlignment::Left, LayoutHelper::kNoTextColor, LayoutHelper::kNoValue,
            LayoutHelper::kNoShadow, LayoutHelper::kNoValue, LayoutHelper::kNoValue);
    }
}

void HowToPlayBoard::btnCloseCallBack(engine::Ref*, engine::TouchEventType type) {
    // The handler is called for other touch phases too; acting on the end alone closes the board
    // once per tap.
    if (type == engine::TouchEventType::Ended) closeEffect();
}

void HowToPlayBoard::closeEffect() { slideDownAndRemove(); }
