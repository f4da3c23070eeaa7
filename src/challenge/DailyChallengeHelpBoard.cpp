/*
 * Shows one page of a short guide at a time and swaps it in place when an arrow is pressed. init
 * takes the page number from the settings, draws that page with refresh and adds the arrows;
 * turnPage changes the number, stores it and calls refresh again. page_ alone decides what is
 * shown: refresh replaces the picture and text, while background and arrows stay.
 */
#include "challenge/DailyChallengeHelpBoard.h"

#include <array>

#include "engine/platform/SettingsStore.h"
#include "engine/render/Menu.h"
#include "engine/render/MenuItemSprite.h"
#include "engine/render/NineSliceSprite.h"
#include "engine/render/Sprite.h"
#include "game/SettingsKeys.h"
#include "screen/BoardHelper.h"
#include "screen/FontLabel.h"
#include "screen/Language.h"

namespace {

struct Page {
    const char* picture;
    const char* textKey;
};

// An extra entry would not compile, but a missing one would leave null pointers in the last page.
// The texts are keys for Language::getValue, so a reworded text is a different key.
constexpr std::array<Page, DailyChallengeHelpBoard::kPageCount> kPages = {{
    {"Pic/Img-DaliyGuide01.png", "[000000]Every day a new special deal unlocks for you to play.[-]"},
    {"Pic/Img-DaliyGuide02.png",
     "[000000]Beating any deal on the challenge will earn you a [ffaa00]crown[-] for that day.[-]"},
    {"Pic/Img-DaliyGuide03.png",
     "[000000]But only one [ffaa00]platinum crown[-] will be left for the best day.[-]"},
    {"Pic/Img-DaliyGuide04.png",
     "[000000]The more days of the month you play and win.the better your [ffaa00]trophy[-] will be.[-]"},
}};

// Where the page sits, in shares of the background.
constexpr float kPictureY = -0.2f;
constexpr float kPictureHeight = 0.4f;
constexpr float kArrowX = 0.36f;
constexpr float kTextX = -0.475f;
constexpr float kTextTop = 0.5f;
constexpr float kTextBelowTitle = 1.1f;
constexpr float kTextWidth = 0.95f;

// A stored number outside 0 to 3 falls back to the first page, because pagePicture and pageTextKey
// index kPages without a check.
int storedPage() {
    const int page = engine::SettingsStore::share()->getInt(SettingsKeys::kLastChallengeHelpIdx, 0);
    return page >= 0 && page < DailyChallengeHelpBoard::kPageCount ? page : 0;
}

}  // namespace

const char* DailyChallengeHelpBoard::pagePicture(int page) {
    return kPages[static_cast<size_t>(page)].picture;
}
const char* DailyChallengeHelpBoard::pageTextKey(int page) {
    return kPages[static_cast<size_t>(page)].textKey;
}

engine::RefPtr<DailyChallengeHelpBoard> DailyChallengeHelpBoard::create() {
    auto board = engine::makeRef<DailyChallengeHelpBoard>();
    if (!board->init()) return nullptr;
    return board;
}

bool DailyChallengeHelpBoard::init() {
    if (!BaseBoard::init(DAILY_CHALLENGE_HELP)) return false;
    BoardHelper::addDarkLayer(this);
    page_ = storedPage();
    refresh();
    addArrows();
    if (titleBar_ != nullptr) titleBar_->setVisible(false);
    // Without its dark bar the title stands on the cream panel: dark ink reads there, a white
    // word with a shadow does not.
    if (titleLabel_ != nullptr) {
        titleLabel_->disableShadow();
        titleLabel_->setColor(kTextColor);
    }
    return true;
}

void DailyChallengeHelpBoard::initBg() {
    auto background = engine::NineSliceSprite::create(kBackgroundFile, kBackgroundSize);
    if (!background) return;
    background->setPosition(0, 0);
    background_ = background.get();
    addChild(background, 0);
}

void DailyChallengeHelpBoard::refresh() {
    const engine::Size bg = kBackgroundSize;
    // picture_ does not own the sprite, so it is cleared at once; otherwise it would keep pointing
    // at the removed one when the new file fails to load.
    if (picture_ != nullptr) picture_->removeFromParent();
    picture_ = nullptr;
    if (auto picture = engine::Sprite::create(pagePicture(page_))) {
        const float height = picture->getContentSize().height;
        // Scaling goes by height alone: the picture ends up 0.4 * 500 = 200 units high, so one 400
        // high gets scale 0.5.
        if (height > 0) picture->setScale(kPictureHeight * bg.height / height);
        picture->setPosition(0, kPictureY * bg.height);
        picture_ = picture.get();
        addChild(picture, kContentZ);
    }

    if (textNode_ != nullptr) textNode_->removeFromParent();
    auto node = engine::Node::create();
    // x is -0.475 * 640 = -304; y starts from 250, half the background's height, and goes down 1.1
    // title bar heights. The label hangs from this point by its {0, 1} anchor.
    node->setPosition(kTextX * bg.width, kTextTop * bg.height - kTextBelowTitle * kTitleBarHeight);
    textNode_ = node.get();
    addChild(node, kContentZ);
    const std::string text = FontLabel::filterColorSign(Language::shared()->getValue(pageTextKey(page_)));
    if (auto label = FontLabel::createWithBMFont(Language::getCurBMFontFileName(), text, false, false)) {
        label->setScale(kTextScale);
        // The limit counts in the label's units before scaling: 0.95 * 640 = 608 on the board,
        // divided by 0.55, is about 1105.
        label->setMaxLineWidth(kTextWidth * bg.width / kTextScale);
        label->setColor(kTextColor);
        label->setAnchorPoint({0, 1});
        node->addChild(label);
    }
}

void DailyChallengeHelpBoard::addArrows() {
    const engine::Size bg = kBackgroundSize;
    auto makeArrow = [this](const char* normalFile, const char* pressedFile, int delta) {
        auto normal = engine::Sprite::create(normalFile);
        if (!normal) return engine::RefPtr<engine::MenuItemSprite>();
        normal->setColor(kArrowTint);
        return engine::MenuItemSprite::create(normal, engine::Sprite::create(pressedFile),
                                              [this, delta](engine::Ref*) { turnPage(delta); });
    };
    auto left = makeArrow("Pic/UI-Left-Bt-Page.png", "Pic/UI-Left-Bt-Page-click.png", -1);
    auto right = makeArrow("Pic/UI-Bt-Page.png", "Pic/UI-Bt-Page-click.png", +1);
    // Both arrows or none: a single one would let the player turn only one way.
    if (!left || !right) return;
    const float width = left->getContentSize().width;
    // The left arrow's width sets the scale for both, so a picture 96 wide gives 72 / 96 = 0.75.
    const float scale = width > 0 ? kArrowWidth / width : 1;
    left->setScale(scale);
    right->setScale(scale);
    left->setPosition(-kArrowX * bg.width, kPictureY * bg.height);
    right->setPosition(kArrowX * bg.width, kPictureY * bg.height);
    auto menu = engine::Menu::createWithItems({left, right});
    if (!menu) return;
    menu->setPosition(0, 0);
    addChild(menu, kContentZ);
}

void DailyChallengeHelpBoard::turnPage(int delta) {
    // Adding kPageCount keeps the sum from going negative: back from page 0 gives (0 - 1 + 4) % 4
    // = 3, and on from page 3 gives 8 % 4 = 0.
    page_ = (page_ + delta + kPageCount) % kPageCount;
    engine::SettingsStore::share()->setInt(SettingsKeys::kLastChallengeHelpIdx, page_);
    refresh();
}
