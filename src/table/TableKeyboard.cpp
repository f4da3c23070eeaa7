/*
 * Turns key presses into table moves and taps by working on a freshly collected list of usable
 * items. Each key method that needs the list calls items(), which sorts it into reading order and
 * also stores it in current_. The focus and the pick are kept as copies of items and found again
 * in current_ through sameAs, so they survive the list being rebuilt. A change of either ends in
 * refreshFrames, which collects once more, repairs a lost focus or pick and moves the two frames.
 * The same refresh runs on frame updates while there is a focus or a pick.
 */
#include "table/TableKeyboard.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Director.h"
#include "engine/render/MenuItem.h"
#include "engine/render/NineSliceSprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "game/CardArea.h"
#include "screen/BaseBoard.h"
#include "screen/BoardStack.h"
#include "table/CardSprite.h"
#include "table/TableScene.h"
#include "table/TableSolver.h"

namespace {

constexpr const char* kFramePicture = "Pic/Box_TipLight.png";
constexpr engine::Color3B kFocusColor{110, 200, 255};
constexpr engine::Color3B kPickColor{255, 215, 90};
// The frame stands this much beyond its item on every side.
constexpr float kFrameMargin = 12;
// The keyboard's own finger, apart from the mouse's.
constexpr int kKeyboardTouchId = 7;
// A widget this large is a touch blocker, not a button.
constexpr float kBlockerShare = 0.6f;
// Items whose centres are this close in height read as one row.
constexpr float kRowTolerance = 24;
// Arrow keys weigh a step across the arrow's direction this much more than one along it.
constexpr float kAcrossWeight = 2.5f;

// The world rectangle of a node's content.
void worldBox(const engine::Node* node, engine::Vec2& centre, engine::Size& size) {
    const engine::Size content = node->getContentSize();
    // Two opposite corners are converted, so the scale and position of the node's ancestors are
    // included. The absolute differences below keep the size positive for a mirrored node.
    const engine::Vec2 a = node->convertToWorldSpace({0, 0});
    const engine::Vec2 b = node->convertToWorldSpace({content.width, content.height});
    centre = {(a.x + b.x) / 2, (a.y + b.y) / 2};
    size = {std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

bool readsBefore(const TableKeyboard::Item& a, const TableKeyboard::Item& b) {
    if (std::fabs(a.at.y - b.at.y) > kRowTolerance) return a.at.y > b.at.y;
    return a.at.x < b.at.x;
}

}  // namespace

// Decides whether items from two different collections are the same place. Stock and waste match
// by area alone, so the focus stays on the pile when its top card changes. A pyramid card matches
// by row and area_id, not by its index: if the first of three cards leaves, the last goes from
// index 2 to 1 but is still the same item.
bool TableKeyboard::Item::sameAs(const Item& other) const {
    if (kind != other.kind) return false;
    if (kind != Card) return node == other.node;
    if (spot.area != other.spot.area) return false;
    return spot.area != PLACE || (spot.row == other.spot.row && areaId == other.areaId);
}

// Looking the child up by name keeps one keyboard per table. The table's child list owns it, so
// the returned pointer is borrowed; it is null when init fails.
TableKeyboard* TableKeyboard::of(TableScene& table) {
    if (auto* existing = dynamic_cast<TableKeyboard*>(table.getChildByName(kName))) return existing;
    auto keyboard = engine::makeRef<TableKeyboard>(&table);
    if (!keyboard->init()) return nullptr;
    TableKeyboard* made = keyboard.get();
    table.addChild(keyboard, kFrameZ);
    return made;
}

bool TableKeyboard::init() {
    if (!Node::init()) return false;
    // of() finds the keyboard by this name; without it every call would add another.
    setName(kName);
    for (auto [slot, color] : {std::pair{&focusFrame_, kFocusColor}, std::pair{&pickFrame_, kPickColor}}) {
        // A frame that can't be created leaves its pointer null, which refreshFrames tolerates:
        // the keys still work, without that frame.
        if (auto frame = engine::NineSliceSprite::create(kFramePicture)) {
            frame->setColor(color);
            frame->setVisible(false);
            *slot = frame.get();
            addChild(frame);
        }
    }
    scheduleUpdate();
    return true;
}

bool TableKeyboard::boardOpen() const {
    return BoardStack::share()->getTheLastBoard() != nullptr ||
           table_->getChildByTag(TableScene::kPlayBoardTag) != nullptr;
}

std::vector<TableKeyboard::Item> TableKeyboard::items() const {
    std::vector<Item> found;
    // The first match wins: the top board, then the play board, then the table itself. Nothing
    // beneath an open board is collected, so the keys can't reach it.
    if (BaseBoard* board = BoardStack::share()->getTheLastBoard()) {
        collectButtons(board, found);
    } else if (engine::Node* playBoard = table_->getChildByTag(TableScene::kPlayBoardTag)) {
        collectButtons(playBoard, found);
    } else {
        const PyramidGame& game = table_->getGame();
        const TableView& view = table_->getView();
        const engine::Size size = CardSprite::getCardSize();
        if (!game.isWin()) {
            for (int r = 0; r < Pyramid::kRowCount; ++r) {
                const CardPile row = game.place()[r];
                for (int i = 0; i < row.size(); ++i) {
                    const CardSpot spot = CardSpot::pyramid(r, i);
                    // A covered card gives an invalid card here and is left out.
                    if (game.exposedCardAt(spot).isInvalidCard()) continue;
                    // The spot carries the current index, which a move needs, while area_id
                    // carries the identity that sameAs compares.
                    found.push_back(Item{Item::Card, spot, row.cards[static_cast<size_t>(i)].area_id, nullptr,
                                         view.placeOf(spot).position, size});
                }
            }
            if (!game.hand().getClosedQueue().isEmpty())
                found.push_back(Item{Item::Card, CardSpot::stockTop(), -1, nullptr,
                                     view.placeOf(CardSpot::stockTop()).position, size});
            if (!game.hand().getOpenQueue().isEmpty())
                found.push_back(Item{Item::Card, CardSpot::wasteTop(), -1, nullptr,
                                     view.placeOf(CardSpot::wasteTop()).position, size});
        }
        if (engine::Node* draw = table_->getDrawButton(); draw != nullptr && draw->isVisible()) {
            Item item{Item::Draw, CardSpot::none(), -1, draw, {}, {}};
            worldBox(draw, item.at, item.size);
            found.push_back(item);
        }
        if (TableSolver* solver = table_->getSolver();
            solver != nullptr && solver->getNoticePanel() != nullptr)
            collectButtons(solver->getNoticePanel(), found);
        if (engine::Node* menu = table_->getBottomMenu()) collectButtons(menu, found);
    }
    std::stable_sort(found.begin(), found.end(), readsBefore);
    // Replacing current_ invalidates every pointer that focused() returned earlier. Callers
    // therefore copy what they need before anything that collects again.
    current_ = found;
    return found;
}

void TableKeyboard::collectButtons(engine::Node* root, std::vector<Item>& out) const {
    // A hidden node hides its whole subtree, whereas a disabled one is merely not offered itself
    // and its children are still searched.
    if (root == nullptr || !root->isVisible()) return;
    bool usable = false;
    if (auto* widget = dynamic_cast<engine::Widget*>(root)) {
        // A check box counts even without a touch listener; other widgets need one.
        usable = widget->isEnabled() && widget->isTouchEnabled() &&
                 (widget->hasTouchEventListener() || dynamic_cast<engine::CheckBox*>(widget) != nullptr);
    } else if (auto* item = dynamic_cast<engine::MenuItem*>(root)) {
        usable = item->isEnabled() && item->hasCallback();
    }
    if (usable) {
        Item button{Item::Button, CardSpot::none(), -1, root, {}, {}};
        worldBox(root, button.at, button.size);
        const engine::Size window = engine::Director::share()->getWinSize();
        // In a window of 1000 by 600 the limit is 360000 square units, so a widget filling the
        // window is dropped, but the buttons inside it are still found.
        const bool blocker =
            button.size.width * button.size.height > kBlockerShare * window.width * window.height;
        if (!blocker && button.size.width > 0 && button.size.height > 0) out.push_back(button);
    }
    for (const auto& child : root->getChildren()) collectButtons(child.get(), out);
}

const TableKeyboard::Item* TableKeyboard::focused() const {
    if (!hasFocus_) return nullptr;
    for (const Item& item : current_)
        if (item.sameAs(focus_)) return &item;
    return nullptr;
}

// The item is copied before refreshFrames rebuilds the list, and the refresh shows the frame at
// once.
void TableKeyboard::focusOn(const Item& item) {
    focus_ = item;
    hasFocus_ = true;
    refreshFrames();
}

void TableKeyboard::move(int dx, int dy) {
    const std::vector<Item> all = items();
    if (all.empty()) return;
    const Item* from = focused();
    if (from == nullptr) {
        focusOn(all.front());
        return;
    }
    const engine::Vec2 origin = from->at;
    const Item* best = nullptr;
    float bestScore = 0;
    for (const Item& item : all) {
        const float vx = item.at.x - origin.x, vy = item.at.y - origin.y;
        const float along = vx * static_cast<float>(dx) + vy * static_cast<float>(dy);
        // Drops the focused item itself and whatever lies level with it or behind it.
        if (along <= 1) continue;
        const float across = std::fabs(vx * static_cast<float>(dy) - vy * static_cast<float>(dx));
        // The lowest score wins. For the right arrow, an item 100 to the right on the same line
        // scores 100, while one 40 right and 30 up scores 40 + 2.5 * 30 = 115 and loses.
        const float score = along + kAcrossWeight * across;
        if (best == nullptr || score < bestScore) {
            best = &item;
            bestScore = score;
        }
    }
    if (best != nullptr) focusOn(*best);
}

void TableKeyboard::next(bool forward) {
    const std::vector<Item> all = items();
    if (all.empty()) return;
    const Item* from = focused();
    if (from == nullptr) {
        focusOn(forward ? all.front() : all.back());
        return;
    }
    // The index into current_ is also valid in all, because the items() call above made both with
    // the same contents and order.
    const auto at = static_cast<int>(from - current_.data());
    const int count = static_cast<int>(all.size());
    // Going back adds count - 1 rather than subtracting 1, so the remainder can't be negative:
    // from 0 of 5 items, (0 + 4) % 5 gives 4.
    focusOn(all[static_cast<size_t>((at + (forward ? 1 : count - 1)) % count)]);
}

void TableKeyboard::press() {
    (void)items();  // the items as they lie now
    const Item* item = focused();
    if (item == nullptr) {
        // Without a focused item the key just puts the focus on the first item and presses
        // nothing.
        next(true);
        return;
    }
    // A copy, since the tap or the move may lead to a new collection, which would leave item
    // dangling.
    const Item target = *item;
    if (target.kind != Item::Card) {
        picked_ = false;
        tapAt(target.at);
        refreshFrames();
        return;
    }
    // The second press ends the pick whatever comes of it. Pressing the picked card again just
    // drops it, and a King pressed now is paired like any other card.
    if (picked_) {
        picked_ = false;
        Item from = pick_;
        // The pick may have shifted in its row since it was made, so its spot is taken from the
        // current list.
        for (const Item& now : current_)
            if (now.sameAs(pick_)) from = now;
        if (!from.sameAs(target)) table_->play(from.spot, target.spot);
    } else if (table_->getGame().exposedCardAt(target.spot).isKing()) {
        table_->play(target.spot, target.spot);  // a King leaves alone
    } else {
        pick_ = target;
        picked_ = true;
    }
    refreshFrames();
}

bool TableKeyboard::cancel() {
    if (!picked_) return false;
    picked_ = false;
    refreshFrames();
    return true;
}

void TableKeyboard::tapAt(engine::Vec2 world) const {
    auto* touches = engine::Director::share()->getTouchDispatcher();
    // Both halves of the tap use the same point and the keyboard's own touch id. The dispatcher
    // decides what lies there; the item's node is not called directly.
    touches->touchBegan(kKeyboardTouchId, world);
    touches->touchEnded(kKeyboardTouchId, world);
}

void TableKeyboard::update(float) {
    // With neither a focus nor a pick, the collection is skipped.
    if (hasFocus_ || picked_) refreshFrames();
}

// The frames follow their items; a focused card that has left hands the focus to the item
// nearest to where it was, so the keys go on from there.
void TableKeyboard::refreshFrames() {
    const std::vector<Item> all = items();
    auto place = [this](engine::Node* frame, const Item* item) {
        if (frame == nullptr) return;
        frame->setVisible(item != nullptr);
        if (item == nullptr) return;
        // Items are in world space, but the frames are children of this node.
        const engine::Vec2 at = convertToNodeSpace(item->at);
        const engine::Size size{item->size.width + 2 * kFrameMargin, item->size.height + 2 * kFrameMargin};
        if (frame->getPosition().x != at.x || frame->getPosition().y != at.y) frame->setPosition(at);
        if (frame->getContentSize().width != size.width || frame->getContentSize().height != size.height)
            frame->setContentSize(size);
    };
    // With no items at all the focus is kept and its frame hidden, so it can be resolved once
    // items return. On equal distances the earlier item in reading order wins.
    if (hasFocus_ && focused() == nullptr && !all.empty()) {
        const Item* nearest = &all.front();
        for (const Item& item : all)
            if (item.at.distance(focus_.at) < nearest->at.distance(focus_.at)) nearest = &item;
        focus_ = *nearest;
    }
    place(focusFrame_, hasFocus_ ? focused() : nullptr);
    const Item* picked = nullptr;
    for (const Item& item : current_)
        if (picked_ && item.sameAs(pick_)) picked = &item;
    // A picked card that is no longer offered, for instance because a board has opened, is
    // forgotten, so the next press starts a new pick instead of pairing with it.
    if (picked_ && picked == nullptr) picked_ = false;
    place(pickFrame_, picked);
}
