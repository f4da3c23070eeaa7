// The table's own layout: background, head labels, draw button, bottom menu, the re-layout
// when the device turns, and the touch blocker with its hourglass.

#include <algorithm>

#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/platform/Log.h"
#include "engine/render/Menu.h"
#include "engine/render/MenuItemSprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutLoader.h"
#include "host/AdPolicy.h"
#include "screen/BoardHelper.h"
#include "screen/BoardStack.h"
#include "screen/FontLabel.h"
#include "screen/Language.h"
#include "screen/Orientation.h"
#include "screen/ScreenMetrics.h"
#include "screen/Themes.h"
#include "table/CardSprite.h"
#include "table/RecycleCount.h"
#include "table/TableLayout.h"
#include "table/TableScene.h"
#include "table/TableSolver.h"

namespace {

constexpr const char* kDrawButtonNormal = "Pic/UI_Button_Blue.png";
constexpr const char* kDrawButtonPressed = "Pic/UI_Button_Blue_press.png";
constexpr const char* kHourglassFile = "Node_hourglass.csb";
constexpr engine::Size kDrawButtonSize{300, 100};
constexpr float kDrawLabelScale = 0.7f;
constexpr engine::Size kDrawLabelShadow{2, -2};
// Head labels: fitted into (a quarter of the short side, 48), never drawn above scale 10, on
// one line 30 units under the top edge.
constexpr float kLabelBoxShare = 0.25f;
constexpr float kLabelBoxHeight = 48;
constexpr float kMaxLabelScale = 10;
constexpr float kLabelTopGap = 30;
// The winnable sign: this far under the head labels, at this share of their size.
constexpr float kSignBelow = 34;
constexpr float kSignScale = 0.72f;
// Notices keep this far from the bottom menu and the head labels.
constexpr float kNoticeGap = 8;
// These are shares of the window width, one for each label. On a window 1000 wide, landscape puts
// the labels at x 150, 500 and 850.
constexpr float kPortraitLabelX[3] = {0.05f, 0.5f, 0.95f};
constexpr float kLandscapeLabelX[3] = {0.15f, 0.5f, 0.85f};
// Over every card, under the bottom menu.
constexpr int kSeparateZ = 97;
// Higher than kSeparateZ, so the hourglass is drawn over the dark cover and not under it.
constexpr int kHourglassZ = 100;
constexpr int kHourglassLastFrame = 100;
constexpr float kLayoutSwitchDelay = 0.2f;

// The factory is one slot for all tables, built on the first call. It holds nothing until
// setBottomMenuFactory() fills it, so initBottomMenu() tests it before calling it.
TableScene::BottomMenuFactory& bottomMenuFactory() {
    static TableScene::BottomMenuFactory factory;
    return factory;
}

TableScene::PlayBoardFactory& playBoardFactory() {
    static TableScene::PlayBoardFactory factory;
    return factory;
}

TableScene::PlayBoardCloser& playBoardCloser() {
    static TableScene::PlayBoardCloser closer;
    return closer;
}

bool isLandscapeLayout() { return Orientation::share()->getScreenType() == ScreenType::Landscape; }

}  // namespace

void TableScene::setBottomMenuFactory(BottomMenuFactory factory) { bottomMenuFactory() = std::move(factory); }

void TableScene::setPlayBoardFactory(PlayBoardFactory factory) { playBoardFactory() = std::move(factory); }

void TableScene::setPlayBoardCloser(PlayBoardCloser closer) { playBoardCloser() = std::move(closer); }

// Returns false only when no board is there or the closer says so. A closer, once set, takes over
// the whole removal and its result; without one the board is simply detached.
bool TableScene::tryToRemovePlayBoard() {
    engine::Node* board = getChildByTag(kPlayBoardTag);
    if (board == nullptr) return false;
    if (playBoardCloser()) return playBoardCloser()(this);
    board->removeFromParent();
    return true;
}

// The tag is the only record of the board, so a second call while one is up does nothing. A
// factory may also return null, and then nothing is added.
void TableScene::showPlayBoard(bool withEffect) {
    if (!playBoardFactory() || getChildByTag(kPlayBoardTag) != nullptr) return;
    if (engine::RefPtr<engine::Node> board = playBoardFactory()(withEffect)) {
        addChild(board, kPlayBoardZ, kPlayBoardTag);
    }
}

// --- background

void TableScene::initGameBg() {
    if (background_ != nullptr) background_->removeFromParent();
    // Cleared before the new picture is made: if that fails, the pointer stays null, which
    // fixGameBg() and switchLayout() test for.
    background_ = nullptr;
    const Themes* skins = Themes::share();
    auto sprite = engine::Sprite::create(skins->getGameBgFileNameByGameBgId(skins->getGameBgID()));
    if (!sprite) return;
    sprite->setPosition(CLDWinCenter());
    background_ = sprite.get();
    addChild(sprite, kBackgroundZ);
    fixGameBg();
}

void TableScene::fixGameBg() {
    if (background_ == nullptr) return;
    const engine::Size picture = background_->getContentSize();
    // A picture without a size would make the divisions below divide by zero.
    if (picture.isEmpty()) return;
    const engine::Size window = CLDWinSize();
    // Cover the whole window; the overflow is cropped equally on both sides.
    background_->setScale(std::max(window.width / picture.width, window.height / picture.height));
}

// --- head labels

std::string TableScene::scoreText() const {
    return Language::shared()->getValue("score") + "  " + std::to_string(game_.score());
}

std::string TableScene::timeText() const {
    return Language::shared()->getValue("time") + "  " + GameClock::convertToTimeStyle(game_.clock().time());
}

std::string TableScene::movesText() const {
    return Language::shared()->getValue("moves") + "  " + std::to_string(game_.moves());
}

void TableScene::initHeadLabel() {
    removeHeadLabels();
    const engine::Size window = CLDWinSize();
    // Measured on the short side, so the box is the same in both orientations: 800 x 1200 and 1200
    // x 800 both give 200 x 48. That is why switchLayout() can move the labels without fitting
    // them again.
    const engine::Size box{kLabelBoxShare * std::min(window.width, window.height), kLabelBoxHeight};
    const std::string font = Language::getCurBMFontFileName();
    const std::string texts[3] = {scoreText(), timeText(), movesText()};
    FontLabel** slots[3] = {&scoreLabel_, &timeLabel_, &movesLabel_};
    // The outer labels hang on their outer edges, so a longer score grows to the right and a
    // longer move count to the left, both towards the middle.
    const engine::Vec2 anchors[3] = {{0, 0.5f}, {0.5f, 0.5f}, {1, 0.5f}};
    float common = kMaxLabelScale;
    for (int i = 0; i < 3; ++i) {
        auto label = FontLabel::createWithBMFont(font, texts[i], true, false, engine::TextHAlignment::Left);
        if (!label) {
            engine::Log::debug("GameLayer, head label %d cannot be made", i);
            // The slots not reached stay null from removeHeadLabels(), and every later use of a
            // label tests for that.
            break;
        }
        label->setTextSize(box);
        // The scale is read after setTextSize(), which has fitted the text into the box. With
        // fitted scales of 1.2, 0.9 and 1.1, all the labels end at 0.9.
        common = std::min(common, label->getScale());
        label->setAnchorPoint(anchors[i]);
        *slots[i] = label.get();
        addChild(label, kHeadLabelZ);
    }
    // One size for all three words, the smallest that fits.
    for (FontLabel** slot : slots) {
        if (*slot != nullptr) (*slot)->setScale(common);
    }
    const float* xs = isLandscapeLayout() ? kLandscapeLabelX : kPortraitLabelX;
    placeHeadLabels(xs[0], xs[1], xs[2]);
}

// Takes shares of the window width, not positions. It also lays out the solver's sign, so the sign
// follows the time label on every new layout, and it is placed even if that label is missing.
void TableScene::placeHeadLabels(float scoreX, float timeX, float movesX) {
    const engine::Size window = CLDWinSize();
    const float y = window.height - kLabelTopGap;
    if (scoreLabel_ != nullptr) scoreLabel_->setPosition(scoreX * window.width, y);
    if (timeLabel_ != nullptr) timeLabel_->setPosition(timeX * window.width, y);
    if (movesLabel_ != nullptr) movesLabel_->setPosition(movesX * window.width, y);
    // The winnable sign sits under the time, smaller than the head labels.
    if (solver_ != nullptr) {
        // A time label at scale 0.5 gives the sign 0.36. On a window 1200 high the labels sit at y
        // 1170 and the sign at 1136.
        const float scale = timeLabel_ != nullptr ? timeLabel_->getScale() * kSignScale : kSignScale;
        solver_->layOut({timeX * window.width, y - kSignBelow}, scale, window);
    }
}

// Detaching a label can destroy it, so each slot is set to null in the same step. Calling this
// with no labels does nothing.
void TableScene::removeHeadLabels() {
    for (FontLabel** slot : {&scoreLabel_, &timeLabel_, &movesLabel_}) {
        if (*slot != nullptr) (*slot)->removeFromParent();
        *slot = nullptr;
    }
}

void TableScene::updateScoreLabel() {
    if (scoreLabel_ != nullptr) scoreLabel_->setString(FontLabel::convertFirstLetterToCapital(scoreText()));
}

void TableScene::updateMovesLabel() {
    if (movesLabel_ != nullptr) movesLabel_->setString(FontLabel::convertFirstLetterToCapital(movesText()));
}

void TableScene::updateTimeLabel() {
    if (timeLabel_ != nullptr) timeLabel_->setString(FontLabel::convertFirstLetterToCapital(timeText()));
}

void TableScene::msgUpdateLanguageCallBack(intptr_t) {
    updateScoreLabel();
    updateTimeLabel();
    updateMovesLabel();
    if (drawLabel_ != nullptr) {
        drawLabel_->setString(FontLabel::convertAllLetterToCapital(Language::shared()->getValue("draw")));
    }
    // The menu is kept as a plain node. Its hooks are reached only if the factory's node is also a
    // TableBottomMenu; for another node, or for none, the cast gives null.
    if (auto* menu = dynamic_cast<TableBottomMenu*>(bottomMenu_)) menu->updateLanguage();
    if (solver_ != nullptr) solver_->relabel();
    if (recycleCount_ != nullptr) recycleCount_->relabel();
}

// --- draw button

void TableScene::initDrawButton() {
    auto button = engine::Button::create(kDrawButtonNormal, kDrawButtonPressed);
    if (button) {
        button->setScale9Enabled(true);
        button->setAdaptsToPicture(false);
        button->setContentSize(kDrawButtonSize);
        // Only the release of the button draws; the other touch events are ignored here.
        button->addTouchEventListener([this](engine::Ref* sender, engine::TouchEventType type) {
            if (type == engine::TouchEventType::Ended) btnDrawCallFunc(sender);
        });
        drawButton_ = button.get();
        addChild(button, kFlightZ);
    }
    // The caption is in capitals like the bottom menu's, and stays so after a language change.
    auto label =
        FontLabel::createWithBMFont(Language::getCurBMFontFileName(), Language::shared()->getValue("draw"),
                                    false, true, engine::TextHAlignment::Center);
    if (label) {
        label->enableShadow(engine::Color4B{0, 0, 0, 255}, kDrawLabelShadow);
        label->setScale(kDrawLabelScale);
        drawLabel_ = label.get();
        // The caption is the button's sibling, not its child, so it does not follow the button.
        // Whatever moves or hides one must do the same to the other, as placeDrawButton() and
        // showDrawButton() do.
        addChild(label, kFlightZ);
    }
    placeDrawButton();
}

// The button is moved before the solver's notice is placed, because noticeSpot() reads the
// button's box and would otherwise keep clear of its old place.
void TableScene::placeDrawButton() {
    const TableLayout layout = TableLayout::current();
    const engine::Vec2 at = layout.drawButton();
    if (drawButton_ != nullptr) drawButton_->setPosition(at);
    if (drawLabel_ != nullptr) drawLabel_->setPosition(at);
    if (solver_ != nullptr) solver_->placeNotice();
    if (recycleCount_ != nullptr) recycleCount_->place(layout);
}

// Gathers the boxes a notice must not cover, widens them, and leaves the search between floor and
// ceiling to the layout. The draw button counts even while it is hidden.
engine::Vec2 TableScene::noticeSpot(engine::Size notice) const {
    const TableLayout layout = TableLayout::current();
    std::vector<engine::Rect> inSight{layout.cardBox(layout.stockSpot()), layout.cardBox(layout.wasteSpot())};
    if (drawButton_ != nullptr) inSight.push_back(drawButton_->getBoundingBox());
    for (int r = 0; r < Pyramid::kRowCount; ++r) {
        for (int i = 0; i < game_.place()[r].size(); ++i) {
            const CardSpot spot = CardSpot::pyramid(r, i);
            // Only exposed cards are kept clear, so a notice may lie over spots whose card is
            // covered or gone.
            if (!game_.exposedCardAt(spot).isInvalidCard())
                inSight.push_back(layout.cardBox(view_.placeOf(spot).position));
        }
    }
    const auto* menu = dynamic_cast<const TableBottomMenu*>(bottomMenu_);
    // With a bar top at 120 the floor is 128; with no menu it is 8.
    const float floor = (menu != nullptr ? menu->barTop() : 0) + kNoticeGap;
    // The labels' centre is 30 under the top edge and half their box is 24; with the gap of 8 the
    // ceiling is 62 under the edge, or 1138 in a window 1200 high.
    const float ceiling = layout.metrics().window.height - kLabelTopGap - kLabelBoxHeight / 2 - kNoticeGap;
    // A notice keeps a little felt between itself and every card.
    for (engine::Rect& kept : inSight) {
        // The size grows by twice the gap because the origin moves out by one. A 100 x 140 box at
        // (50, 60) becomes 116 x 156 at (42, 52).
        kept = {kept.origin.x - kNoticeGap, kept.origin.y - kNoticeGap, kept.size.width + 2 * kNoticeGap,
                kept.size.height + 2 * kNoticeGap};
    }
    return layout.noticeSpot(notice, floor, ceiling, inSight);
}

void TableScene::showDrawButton(bool visible) {
    // The place is worked out afresh only on showing; hiding leaves everything where it was.
    if (visible) placeDrawButton();
    if (drawButton_ != nullptr) drawButton_->setVisible(visible);
    if (drawLabel_ != nullptr) drawLabel_->setVisible(visible);
}

// --- bottom menu

void TableScene::initBottomMenu() {
    if (bottomMenu_ != nullptr) bottomMenu_->removeFromParent();
    // Null from here on unless a new menu is really made, so a missing factory or a null result
    // leaves no stale pointer.
    bottomMenu_ = nullptr;
    if (!bottomMenuFactory()) return;
    const bool empty = !hasCards();
    engine::RefPtr<engine::Node> menu = bottomMenuFactory()(empty);
    if (!menu) return;
    bottomMenu_ = menu.get();
    addChild(menu, kBottomMenuZ);
    if (auto* hooks = dynamic_cast<TableBottomMenu*>(bottomMenu_)) {
        // The menu is built anew on every turn of the device, so the hand setting has to be given
        // to it each time.
        hooks->setHandType(leftHand_);
        if (empty) hooks->addPlayEffect();
    }
}

// --- the orientation switch

void TableScene::msgSwitchScreen(intptr_t object) {
    // Input stops first, so no touch reaches the table during the delay. switchLayout() adds the
    // listener again once everything is in its new place.
    removeTouchListener();
    const bool portrait = object != 0;
    runAction(engine::Sequence::create(engine::DelayTime::create(kLayoutSwitchDelay),
                                       engine::CallFunc::create([this, portrait] {
                                           if (portrait) {
                                               setPortraitStatusDelay();
                                           } else {
                                               setLandscapeStatusDelay();
                                           }
                                       })));
    // A card held or carried goes back; flights go on, and the table's state says when input
    // is on again.
    putBackHeldCard();
}

// The order matters: the design size and the screen type are set first, because switchLayout()
// measures the window as it goes. The landscape twin keeps the same order.
void TableScene::setPortraitStatusDelay() {
    engine::Log::debug("GameLayer::setPortraitStatusDelay");
    ::setFrameAndDesignSizeWhenPortrait();
    Orientation::share()->setScreenType(ScreenType::Portrait);
    switchLayout(true);
}

void TableScene::setLandscapeStatusDelay() {
    engine::Log::debug("GameLayer::setLandscapeStatusDelay");
    ::setFrameAndDesignSizeWhenLandscape();
    Orientation::share()->setScreenType(ScreenType::Landscape);
    switchLayout(false);
}

void TableScene::switchLayout(bool portrait) {
    // Cards at rest take their new places at once; cards flying home turn towards them.
    view_.relayout();
    if (background_ != nullptr) {
        background_->setPosition(CLDWinCenter());
        fixGameBg();
    }
    const float* xs = portrait ? kPortraitLabelX : kLandscapeLabelX;
    placeHeadLabels(xs[0], xs[1], xs[2]);
    // Rebuilt rather than moved, and before placeDrawButton(), since noticeSpot() takes its floor
    // from the new menu's bar.
    initBottomMenu();
    BoardStack::share()->refreshBoards();
    reshowPlayBoard();
    view_.removeHint();
    if (!portrait) AdPolicy::hideBanner();
    placeDrawButton();
    // Adding drops any earlier listener first, so two turns in quick succession still leave just
    // one.
    addTouchListener();
    if (engine::Node* icon = getChildByName(kMoreGameIconName)) icon->setVisible(portrait);
    setVisible(true);
}

void TableScene::reshowPlayBoard() {
    engine::Node* board = getChildByTag(kPlayBoardTag);
    if (board == nullptr) return;
    // The old board must go first, because showPlayBoard() returns at once while the tag is taken.
    // The new one comes without its effect, as the player has already seen it open.
    board->removeFromParent();
    showPlayBoard(false);
}

// --- the touch blocker

void TableScene::addSeparateTouch() {
    const engine::Size window = CLDWinSize();
    auto cover = engine::Node::create();
    // Three windows each way, centred, reaches a full window past every edge: 2400 x 3600 for a
    // window of 800 x 1200.
    cover->setContentSize({window.width * 3, window.height * 3});
    BoardHelper::addDarkLayer(cover.get());
    auto item = engine::MenuItemSprite::create(cover, nullptr);
    auto menu = item ? engine::Menu::createWithItem(item) : nullptr;
    if (menu) {
        menu->setPosition(CLDWinCenter());
        // No pointer is kept; removeSeparateTouch() finds the cover and the hourglass by their
        // tags.
        addChild(menu, kSeparateZ, kSeparateMenuTag);
    }
    engine::Layout hourglass = engine::LayoutLoader::load(kHourglassFile);
    // The cover is already in place here, so a layout that fails to load costs only the hourglass.
    if (!hourglass.root) return;
    hourglass.root->setPosition(CLDWinCenter());
    addChild(hourglass.root, kHourglassZ, kHourglassTag);
    if (hourglass.timeline) {
        hourglass.root->runAction(hourglass.timeline);
        hourglass.timeline->gotoFrameAndPlay(0, kHourglassLastFrame, true);
    }
}
