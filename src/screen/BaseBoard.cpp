/*
 * Builds the frame shared by the boards and slides a board off the screen again. init() fills
 * background_, titleBar_ and titleLabel_ step by step, and later steps measure themselves against
 * the earlier ones. BoardStack then scales and places the finished board and calls fitTitle().
 * Both ways of closing pass through beginClose(), leave the stack at once and end in
 * removeSelfCallFunc() when the slide is over.
 */
#include "screen/BaseBoard.h"

#include "bridge/ScreenShape.h"
#include "engine/core/Actions.h"
#include "engine/render/Menu.h"
#include "engine/render/MenuItemSprite.h"
#include "engine/render/NineSliceSprite.h"
#include "engine/render/Sprite.h"
#include "engine/ui/LayoutLoader.h"
#include "screen/BoardHelper.h"
#include "screen/BoardStack.h"
#include "screen/FontLabel.h"
#include "screen/Language.h"
#include "screen/LayoutHelper.h"
#include "screen/ScreenMetrics.h"
#include "screen/SoundSwitch.h"

namespace {

// Language indices whose title needs another scale (their words run long or tall).
constexpr int kRussian = 7;
constexpr int kJapanese = 9;
constexpr int kIndonesian = 10;

// Pairs of board kind and language not listed here get kTitleScale. The result must stay above
// zero, because initHead() divides the wrapping width by it.
float titleScaleFor(BoardKind type, int language) {
    if (type == ROOT_OPTION && language == kRussian) return 1.0f;
    if (language == kJapanese && type == DAILY_CHALLENGE_HELP) return 0.45f;
    if (language == kJapanese && type == DAILY_CHALLENGE) return 0.5f;
    if (language == kIndonesian && type == DAILY_CHALLENGE_HELP) return 0.5f;
    return BaseBoard::kTitleScale;
}

// The language key of each kind's title, by kind; several boards borrow another board's title,
// as the language files have it.
constexpr const char* kTitleKeys[kBoardKindCount] = {
    "options",              // ROOT_OPTION
    "backdrop",             // BACK_DROP
    "card front style",     // FRONT_STYLE
    "card back style",      // BACK_STYLE
    "STATISTICS",           // STATISTICS
    "GAME SCORE",           // WIN
    "daily challenge",      // DAILY_CHALLENGE
    "daily information",    // DAILY_CHALLENGE_HELP
    "Network_fail_title",   // NETWORK_FAIL
    "selectLanguage",       // LANGUAGE_SELECT
    "daily challenge",      // INVITE_DAILY_CHALLENGE
    "Enjoying Solitaire?",  // RATE
    "Rate_Success_Title",   // RATE_SUCCESS
    "Enjoying_Solitaire",   // EXIT_GAME
    "Enjoying_Solitaire",   // RESET_DATA
    "Invite Friends",       // INVITE_FRIEND
    "Invite Friends",       // INVITE_FRIEND_SIMPLE
    "Invite Friends",       // NEW_THEME_TIP
    "Invite Friends",       // INVITE_SUCCESS
    "Invite Friends",       // OTHER_RATE
    "Rate it",              // OTHER_RATE_SUCCESS
    "How To Play",          // HOW_TO_PLAY
    "Rules",                // RULES
};

// A kind outside the table yields an empty key instead of a read past the array.
const char* titleKeyOf(BoardKind type) {
    const int index = static_cast<int>(type);
    return index >= 0 && index < kBoardKindCount ? kTitleKeys[index] : "";
}

// The title wraps inside the bar, clear of the close button at its end.
constexpr float kTitleCloseShare = 1.5f;
// And keeps this far from the close button.
constexpr float kTitleCloseGap = 12;

}  // namespace

BaseBoard::BaseBoard() = default;

BaseBoard::~BaseBoard() {
    // A board removed by any other way than its close (the table going away) leaves no dangling
    // entry on the stack.
    BoardStack::share()->forget(this);
}

// The order matters: initHead() sizes the bar from background_, and initDoneMenu() places the
// button from titleBar_. The three build steps are virtual, so a subclass's override runs here,
// before the subclass's own init has finished.
bool BaseBoard::init(BoardKind type) {
    if (!Node::init()) return false;
    type_ = type;
    BoardHelper::separateTouch(this);
    BoardHelper::addDarkLayer(this);
    initBg();
    initHead(type);
    initDoneMenu();
    return true;
}

void BaseBoard::initBg() {
    // The board is drawn at the board scale: a background of the window's size over that scale
    // covers the whole window, and so the board's layout too (the scale fits the layout into the
    // window), on a tablet or a square as on a phone. Nothing of the table shows through.
    const engine::Size win = CLDWinSize();
    const float scale = BoardStack::boardScale();
    // Dividing by the scale cancels the scaling applied later: at scale 0.5 a window 800 wide
    // gives a background 1600 wide, drawn 800 wide. A scale of zero falls back to the plain window
    // size, which avoids the division.
    const engine::Size cover = scale > 0 ? engine::Size{win.width / scale, win.height / scale} : win;
    auto background = engine::NineSliceSprite::create(kBackgroundFile, cover);
    if (!background) return;
    background->setPosition(0, 0);
    background_ = background.get();
    addChild(background, 0);
}

// Without a background the window's size stands in for it, and without a bar image the title is
// still placed where the bar would be.
void BaseBoard::initHead(BoardKind type) {
    const engine::Size bg = background_ ? background_->getContentSize() : CLDWinSize();
    auto bar = engine::NineSliceSprite::create(kTitleBarFile, {bg.width - kTitleBarInset, kTitleBarHeight});
    // The origin is the background's middle, so half its height less half the bar's puts the bar
    // flush with the top edge: a height of 1000 gives y = 500 - 57.5 = 442.5.
    const engine::Vec2 barPosition{-kTitleBarInset, bg.height * 0.5f - kTitleBarHeight * 0.5f};
    if (bar) {
        bar->setPosition(barPosition);
        titleBar_ = bar.get();
        addChild(bar, 0);
    }

    Language* lang = Language::shared();
    auto label = FontLabel::createWithBMFont(Language::getCurBMFontFileName(),
                                             lang->getValue(titleKeyOf(type)), true, true);
    if (!label) return;
    const float scale = titleScaleFor(type, lang->getCurLangIdx());
    label->setScale(scale);
    label->setHorizontalAlignment(engine::TextHAlignment::Center);
    // The limit applies before the label's scale, hence the division. A background 640 wide leaves
    // 640 - 3 - 172.5 = 464.5 for the title, which at scale 0.7 is a line width of about 663.6.
    label->setMaxLineWidth((bg.width - kTitleBarInset - kTitleBarHeight * kTitleCloseShare) / scale);
    label->enableShadow({0, 0, 0, 255}, {2, -2});
    label->setPosition(barPosition);
    titleLabel_ = label.get();
    addChild(label, 0);
}

// Without a title bar the position and width fall back to zero, so the button lands beside the
// board's origin and the board can still be closed.
void BaseBoard::initDoneMenu() {
    auto normal = engine::Sprite::create(kCloseFile);
    auto pressed = engine::Sprite::create(kClosePressedFile);
    if (!normal) return;
    const float height = normal->getContentSize().height;
    auto item = engine::MenuItemSprite::create(normal, pressed,
                                               [this](engine::Ref* sender) { menuDoneCallBack(sender); });
    if (!item) return;
    // The button is brought to kCloseButtonHeight whatever the image's size: an image 55 high gets
    // scale 2. A height of zero keeps the scale as it is.
    if (height > 0) item->setScale(kCloseButtonHeight / height);
    const float width = item->getContentSize().width * item->getScaleX();
    const engine::Vec2 barPosition = titleBar_ ? titleBar_->getPosition() : engine::Vec2{};
    const float barWidth = titleBar_ ? titleBar_->getContentSize().width : 0;
    // The button's right edge meets the bar's right end. With a bar 637 wide centred at -3 that
    // end is at 315.5, so a button 110 wide is centred at 260.5.
    item->setPosition(barPosition.x + barWidth * 0.5f - width * 0.5f, barPosition.y);
    auto menu = engine::Menu::createWithItem(item);
    if (!menu) return;
    menu->setPosition(0, 0);
    addChild(menu, kDoneMenuZ, kDoneMenuTag);
}

// Handles the base title and the layout's title separately, and skips a pair whose close button is
// missing or hidden. After hideBaseHead() only the layout's pair is adjusted.
void BaseBoard::fitTitle() {
    if (titleLabel_ != nullptr && titleLabel_->isVisible()) {
        const Node* menu = getChildByTag(kDoneMenuTag);
        const Node* close =
            menu != nullptr && !menu->getChildren().empty() ? menu->getChildren().front().get() : nullptr;
        if (close != nullptr && menu->isVisible())
            LayoutHelper::keepClearOf(titleLabel_, close, kTitleCloseGap);
    }
    if (root_ == nullptr) return;
    Node* title = LayoutHelper::seekNodeByName(root_, std::string("TextTitle") + LayoutHelper::kLabelSuffix);
    const Node* close = LayoutHelper::seekNodeByName(root_, "ButtonClose");
    if (title != nullptr && close != nullptr && close->isVisible())
        LayoutHelper::keepClearOf(title, close, kTitleCloseGap);
}

// Only the stack entry goes; the node stays in the tree until removeSelfCallFunc() runs.
void BaseBoard::closeEffect() { BoardStack::share()->remove(this); }

void BaseBoard::fixScreen() { setScale(BoardStack::boardScale()); }

// Both closes share this flag and nothing here resets it, so a second tap cannot start another
// slide or a second removal.
bool BaseBoard::beginClose() {
    if (closing_) return false;
    closing_ = true;
    return true;
}

void BaseBoard::menuDoneCallBack(engine::Ref*) {
    if (!beginClose()) return;
    BoardStack* manager = BoardStack::share();
    const engine::Size win = CLDWinSize();
    // With a window 1000 high the board's middle goes to -500, which puts the top of a background
    // of the same height exactly at the bottom edge. In portrait the target is lower still by the
    // board's offset, and for the win board by its raise as well.
    float y = -(win.height * 0.5f);
    if (ScreenShape::isPortrait()) {
        y -= manager->getOffsetY(this);
        if (type_ == WIN) y -= BoardStack::kWinBoardRaise;
    }
    runAction(engine::Sequence::create(engine::MoveTo::create(kCloseTime, {win.width * 0.5f, y}),
                                       engine::CallFunc::create([this] { removeSelfCallFunc(); })));
    // Taken off before the slide ends, so a BoardStack::refreshBoards() in the meantime does not
    // bring back a board that is leaving.
    manager->remove(this);
    SoundSwitch::playSound(kSlideOutSound);
}

void BaseBoard::removeSelfCallFunc() { removeFromParent(); }

// Depends on the current scale, so the value is right for the window only after the board has been
// scaled. Without a background the size is empty.
engine::Size BaseBoard::getBgSize() const {
    if (!background_) return {};
    const engine::Size size = background_->getContentSize();
    return {size.width * getScaleX(), size.height * getScaleY()};
}

// The orientation is read once, at loading. A turn of the screen therefore needs a newly built
// board, which BoardStack::refreshBoards() asks for.
engine::Node* BaseBoard::loadLayout(const std::string& name) {
    const std::string file = ScreenShape::isPortrait() ? "uiforms/port/" + name + "_port.csb"
                                                       : "uiforms/land/" + name + "_land.csb";
    auto root = engine::LayoutLoader::createNode(file);
    if (!root) return nullptr;
    root->setAnchorPoint({0.5f, 0.5f});
    root->setPosition(0, 0);
    root_ = root.get();
    addChild(root, 0);
    return root_;
}

// The nodes are hidden, not removed, so their pointers stay valid and fitTitle() can tell from
// their visibility to leave them alone.
void BaseBoard::hideBaseHead() {
    if (titleBar_) titleBar_->setVisible(false);
    if (titleLabel_) titleLabel_->setVisible(false);
    if (Node* menu = getChildByTag(kDoneMenuTag)) menu->setVisible(false);
}

void BaseBoard::slideLayoutIn() {
    if (!root_) return;
    // Only the layout root moves; the background and the dark layer are children of the board
    // itself and stay in place.
    root_->setPosition(0, CLDWinSize().height);
    root_->runAction(engine::EaseBackOut::create(engine::MoveTo::create(BoardStack::kSlideInTime, {0, 0})));
}

// The target is relative to where the board stands, so unlike menuDoneCallBack() it needs no
// correction for orientation or kind: from y = 500 in a window 1000 high it goes to -500.
void BaseBoard::slideDownAndRemove() {
    if (!beginClose()) return;
    // The qualified name keeps a subclass's closeEffect() override from running here; only the
    // stack entry is dropped.
    BaseBoard::closeEffect();
    const engine::Vec2 from = getPosition();
    runAction(
        engine::Sequence::create(engine::MoveTo::create(kCloseTime, {from.x, from.y - CLDWinSize().height}),
                                 engine::CallFunc::create([this] { removeSelfCallFunc(); })));
    SoundSwitch::playSound(kSlideOutSound);
}
