/*
 * Keeps a tree of owned children whose transforms are computed lazily and whose visual changes are
 * counted in one global revision. Setters mark cached matrices stale and bump the revision, and
 * the matrices are rebuilt on the next read. Adding or removing a child updates the parent link,
 * the stale flags and the running state together, so onEnter and onExit follow the tree. Actions
 * are stored on the node and stepped by stepActions, while timed callbacks go to the Director's
 * scheduler under the node's pointer. Drawing walks the sorted children, passing each node's
 * combined state down to the next level.
 */
#include "engine/core/Node.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Action.h"
#include "engine/core/ActionRunner.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/core/Scheduler.h"
#include "engine/core/TouchDispatcher.h"
#include "engine/platform/Log.h"

namespace engine {

namespace {

// Shared by all nodes. The arrival counter only grows, so siblings with equal z always have
// distinct, ordered arrival numbers.
uint64_t g_treeRevision = 1;
uint64_t g_nextArrival = 1;

// Multiplies two channels as fractions of 255, rounding to nearest through the added 127. 128 and
// 128 give (16384 + 127) / 255 = 64, while 255 leaves the other value unchanged.
uint8_t multiplyChannel(uint8_t a, uint8_t b) {
    return static_cast<uint8_t>((static_cast<unsigned>(a) * b + 127) / 255);
}

Color3B multiplyColor(Color3B a, Color3B b) {
    return {multiplyChannel(a.r, b.r), multiplyChannel(a.g, b.g), multiplyChannel(a.b, b.b)};
}

}  // namespace

RefPtr<Node> Node::create() {
    auto node = makeRef<Node>();
    return node->init() ? node : nullptr;
}

Node::Node() = default;

Node::~Node() {
    // Children may outlive us when someone else holds them; they must not point back here.
    for (auto& child : children_) child->parent_ = nullptr;
    // A slot can be empty if the list was being stepped, hence the null test.
    for (auto& action : actions_) {
        if (action) action->stop();
    }
    actions_.clear();
    auto* director = Director::share();
    // These services were handed this raw pointer by runAction and the schedule methods, so it is
    // withdrawn before the memory goes.
    director->getActionManager()->detach(this);
    director->getScheduler()->unscheduleAll(this);
    director->getTouchDispatcher()->removeListenersForNode(this);
}

uint64_t Node::getTreeRevision() { return g_treeRevision; }

void Node::markDirty() { ++g_treeRevision; }

// A hidden node draws nothing, so animating it (a glow waiting to be shown) must not make every
// frame a drawn one; showing it again marks the tree.
void Node::markDrawnChange() const {
    // Only the node's own flag is tested, so a change beneath a hidden parent still moves the
    // revision.
    if (visible_) markDirty();
}

// --- geometry

void Node::setPosition(Vec2 position) {
    if (position == position_) return;
    position_ = position;
    invalidateTransform();
}

void Node::setAnchorPoint(Vec2 anchor) {
    if (anchor == anchor_) return;
    anchor_ = anchor;
    invalidateTransform();
}

Vec2 Node::getAnchorPointInPoints() const {
    return {anchor_.x * contentSize_.width, anchor_.y * contentSize_.height};
}

void Node::setContentSize(Size size) {
    if (size == contentSize_) return;
    contentSize_ = size;
    // The anchor is a fraction of the size, so resizing shifts the local matrix too: anchor (0.5,
    // 0.5) on 100 x 40 means an offset of (50, 20).
    invalidateTransform();
}

void Node::setScale(float scaleX, float scaleY) {
    if (scaleX == scaleX_ && scaleY == scaleY_) return;
    scaleX_ = scaleX;
    scaleY_ = scaleY;
    invalidateTransform();
}

void Node::setRotation(float degrees) {
    if (degrees == rotation_) return;
    rotation_ = degrees;
    invalidateTransform();
}

void Node::setSkew(float skewX, float skewY) {
    if (skewX == skewX_ && skewY == skewY_) return;
    skewX_ = skewX;
    skewY_ = skewY;
    invalidateTransform();
}

void Node::invalidateTransform() {
    localDirty_ = true;
    invalidateWorldTransform();
    markDrawnChange();
}

void Node::invalidateWorldTransform() {
    // Invariant: a node whose world transform is stale has a stale subtree, so the walk can
    // stop at the first node already marked.
    if (worldDirty_) return;
    worldDirty_ = true;
    for (auto& child : children_) child->invalidateWorldTransform();
}

// Rebuilds the cached matrix only when a geometry setter has marked it stale. The rightmost factor
// acts first: with position (100, 50), size 40 x 20, anchor (0.5, 0.5) and scale 2, node point (0,
// 0) becomes (-20, -10), then (-40, -20), then (60, 30).
const AffineTransform& Node::getNodeToParentTransform() const {
    if (!localDirty_) return local_;
    // parent <- translate(position) * rotate * skew * scale * translate(-anchor) <- node
    const Vec2 anchor = getAnchorPointInPoints();
    AffineTransform m = AffineTransform::translation(position_.x, position_.y);
    if (rotation_ != 0) m = m * AffineTransform::rotation(rotation_);
    if (skewX_ != 0 || skewY_ != 0) {
        const double toRadians = std::numbers::pi / 180.0;
        const auto tanX = static_cast<float>(std::tan(skewX_ * toRadians));
        const auto tanY = static_cast<float>(std::tan(skewY_ * toRadians));
        // Gives x' = x + tanX * y and y' = tanY * x + y, so a skew x of 45 degrees moves (0, 10)
        // to about (10, 10).
        m = m * AffineTransform{1, tanY, tanX, 1, 0, 0};
    }
    if (scaleX_ != 1 || scaleY_ != 1) m = m * AffineTransform::scaling(scaleX_, scaleY_);
    if (!anchor.isZero()) m = m * AffineTransform::translation(-anchor.x, -anchor.y);
    local_ = m;
    localDirty_ = false;
    return local_;
}

const AffineTransform& Node::getNodeToWorldTransform() const {
    if (!worldDirty_) return world_;
    // The recursion refreshes stale ancestors before this node is marked fresh. That upholds the
    // invariant on which invalidateWorldTransform stops early; clearing the flag without
    // refreshing the parent would leave later changes unseen here.
    world_ = parent_ ? parent_->getNodeToWorldTransform() * getNodeToParentTransform()
                     : getNodeToParentTransform();
    worldDirty_ = false;
    return world_;
}

// The inverse is not cached, so each call inverts again; a caller converting many points should
// keep the result.
AffineTransform Node::getWorldToNodeTransform() const { return getNodeToWorldTransform().inverted(); }

AffineTransform Node::getParentToNodeTransform() const { return getNodeToParentTransform().inverted(); }

Vec2 Node::convertToWorldSpace(Vec2 nodePoint) const { return getNodeToWorldTransform().apply(nodePoint); }

Vec2 Node::convertToNodeSpace(Vec2 worldPoint) const { return getWorldToNodeTransform().apply(worldPoint); }

// Shifts the point from anchor-relative to corner-relative before converting. With anchor (0.5,
// 0.5) and size 40 x 20, (0, 0) stands for node point (20, 10).
Vec2 Node::convertToWorldSpaceAR(Vec2 nodePoint) const {
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

Vec2 Node::convertToNodeSpaceAR(Vec2 worldPoint) const {
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

// Covers this node's own content rectangle only; children reaching outside it do not enlarge the
// box.
Rect Node::getBoundingBox() const { return getNodeToParentTransform().apply(Rect(Vec2{}, contentSize_)); }

// --- appearance

void Node::setVisible(bool visible) {
    if (visible == visible_) return;
    visible_ = visible;
    // Must be unconditional: when hiding, visible_ is already false, so markDrawnChange() would
    // skip the very change that removes the node from the picture.
    markDirty();
}

bool Node::isVisibleInTree() const {
    for (const Node* n = this; n; n = n->parent_) {
        if (!n->visible_) return false;
    }
    return true;
}

void Node::setOpacity(uint8_t opacity) {
    if (opacity == opacity_) return;
    opacity_ = opacity;
    markDrawnChange();
}

// Climbs for as long as each parent cascades and stops at the first that does not. An opacity of
// 128 under a cascading parent displayed at 128 gives 64. makeDrawState applies the same rule
// top-down, so the two must change together.
uint8_t Node::getDisplayedOpacity() const {
    if (parent_ && parent_->cascadeOpacity_) return multiplyChannel(opacity_, parent_->getDisplayedOpacity());
    return opacity_;
}

void Node::setCascadeOpacityEnabled(bool enabled) {
    if (enabled == cascadeOpacity_) return;
    cascadeOpacity_ = enabled;
    markDrawnChange();
}

void Node::setColor(Color3B color) {
    if (color == color_) return;
    color_ = color;
    markDrawnChange();
}

Color3B Node::getDisplayedColor() const {
    if (parent_ && parent_->cascadeColor_) return multiplyColor(color_, parent_->getDisplayedColor());
    return color_;
}

void Node::setCascadeColorEnabled(bool enabled) {
    if (enabled == cascadeColor_) return;
    cascadeColor_ = enabled;
    markDrawnChange();
}

// --- tree

void Node::addChild(RefPtr<Node> child) {
    // Read before the call, because argument evaluation order is unspecified and the pointer may
    // already have been moved from. A null child is passed on for insertChild to report.
    const int z = child ? child->localZ_ : 0;
    insertChild(std::move(child), z);
}

void Node::addChild(RefPtr<Node> child, int localZOrder) { insertChild(std::move(child), localZOrder); }

void Node::addChild(RefPtr<Node> child, int localZOrder, int tag) {
    if (child) child->setTag(tag);
    insertChild(std::move(child), localZOrder);
}

void Node::addChild(RefPtr<Node> child, int localZOrder, const std::string& name) {
    if (child) child->setName(name);
    insertChild(std::move(child), localZOrder);
}

// Every addChild overload ends here. A refused child leaves the tree untouched, and a node that
// has a parent must be removed from it before it can be added elsewhere.
void Node::insertChild(RefPtr<Node> child, int localZOrder) {
    if (!child) {
        Log::debug("[node] addChild: null child ignored");
        return;
    }
    if (child->parent_) {
        Log::debug("[node] addChild: child already has a parent; ignored");
        return;
    }
    // Starting at this node also rejects adding a node to itself. A cycle would make the parent
    // walks endless and the ownership circular.
    for (const Node* n = this; n; n = n->parent_) {
        if (n == child.get()) {
            Log::debug("[node] addChild: a node cannot be its own descendant; ignored");
            return;
        }
    }
    child->localZ_ = localZOrder;
    child->orderOfArrival_ = g_nextArrival++;
    child->parent_ = this;
    // The cached world matrix was built without this parent, so the child's whole subtree must be
    // recomputed.
    child->invalidateWorldTransform();
    // The owning pointer is moved into the list next, so a raw one is kept for onEnter.
    Node* raw = child.get();
    children_.push_back(std::move(child));
    childrenUnsorted_ = true;
    markDirty();
    // Comes last, so that onEnter sees a child that is already linked, stacked and listed.
    if (running_) raw->onEnter();
}

void Node::removeChild(Node* child, bool cleanup) {
    for (size_t i = 0; i < children_.size(); ++i) {
        if (children_[i].get() == child) {
            detachChild(i, cleanup);
            return;
        }
    }
}

// Runs onExit and cleanup while the child is still linked, so their code can still reach its
// parent and scene; only then is the link cut.
void Node::detachChild(size_t index, bool cleanup) {
    // Hold the child: onExit and cleanup may run code that drops other references to it.
    RefPtr<Node> child = children_[index];
    if (child->running_) child->onExit();
    if (cleanup) child->cleanup();
    // onExit may have rearranged the children; find the child again.
    auto it = std::find(children_.begin(), children_.end(), child);
    // The child may already be gone from the list if onExit removed it itself.
    if (it != children_.end()) children_.erase(it);
    child->parent_ = nullptr;
    child->invalidateWorldTransform();
    markDirty();
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    if (Node* child = getChildByName(name)) removeChild(child, cleanup);
}

// Takes the last stored child each time, which shifts no others, and rereads the size because
// onExit may change the list. Storage order need not be draw order here.
void Node::removeAllChildren(bool cleanup) {
    while (!children_.empty()) detachChild(children_.size() - 1, cleanup);
}

void Node::removeFromParent(bool cleanup) {
    if (!parent_) return;
    RefPtr<Node> self(this);  // the parent may hold the last reference
    parent_->removeChild(this, cleanup);
}

// Sorting waits until someone asks for the children, so adding many costs one sort. Arrival breaks
// ties: (z 0, arrival 5), (z 0, arrival 7) and (z -1, arrival 9) end up as 9, 5, 7.
void Node::sortChildren() const {
    if (!childrenUnsorted_) return;
    std::stable_sort(children_.begin(), children_.end(), [](const RefPtr<Node>& l, const RefPtr<Node>& r) {
        if (l->localZ_ != r->localZ_) return l->localZ_ < r->localZ_;
        return l->orderOfArrival_ < r->orderOfArrival_;
    });
    childrenUnsorted_ = false;
}

const std::vector<RefPtr<Node>>& Node::getChildren() const {
    sortChildren();
    return children_;
}

Node* Node::getChildByTag(int tag) const {
    for (const auto& child : getChildren()) {
        if (child->tag_ == tag) return child.get();
    }
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (const auto& child : getChildren()) {
        if (child->name_ == name) return child.get();
    }
    return nullptr;
}

void Node::setLocalZOrder(int z) {
    if (parent_) {
        // Goes through the parent so that the arrival number is renewed. Setting an unchanged z
        // therefore still lifts the node above its siblings of equal z.
        parent_->reorderChild(this, z);
    } else {
        localZ_ = z;
    }
}

void Node::reorderChild(Node* child, int localZOrder) {
    if (!child || child->parent_ != this) return;
    child->localZ_ = localZOrder;
    child->orderOfArrival_ = g_nextArrival++;
    childrenUnsorted_ = true;
    markDirty();
}

Scene* Node::getScene() const {
    const Node* root = this;
    while (root->parent_) root = root->parent_;
    // The cast yields null when the topmost ancestor is not a Scene, as in a subtree not yet
    // attached to one.
    return dynamic_cast<Scene*>(const_cast<Node*>(root));
}

// --- actions

Action* Node::runAction(RefPtr<Action> action) {
    if (!action) return nullptr;
    if (action->isRunning()) {
        // Its start values belong to the node it already runs on.
        Log::debug("[action] an action already running cannot run again; make a new one");
        return nullptr;
    }
    // Start values are captured now, even if the node is not running yet. The returned raw pointer
    // does not keep the action alive.
    action->startWithTarget(this);
    actions_.push_back(action);
    Director::share()->getActionManager()->attach(this);
    return action.get();
}

void Node::stopAction(Action* action) {
    auto it = std::find(actions_.begin(), actions_.end(), action);
    // During stepping the list can hold empty slots, which a null argument would match; the second
    // test rejects that.
    if (it == actions_.end() || !action) return;
    // Holds the action past its removal from the list, which may drop the last other reference
    // before stop() is called.
    RefPtr<Action> keep = *it;
    if (steppingActions_) {
        it->reset();  // the stepping loop compacts the list afterwards
    } else {
        actions_.erase(it);
    }
    keep->stop();
}

void Node::stopAllActions() {
    // The list is emptied before any stop() runs, so an action started from inside stop() is not
    // swept away. While stepping, slots are cleared rather than erased to keep the loop's indices
    // valid.
    auto stopped = actions_;
    if (steppingActions_) {
        for (auto& slot : actions_) slot.reset();
    } else {
        actions_.clear();
    }
    for (auto& action : stopped) {
        if (action) action->stop();
    }
}

void Node::stopActionByTag(int tag) {
    if (Action* action = getActionByTag(tag)) stopAction(action);
}

// Ends because each stopAction erases or empties the slot found, and getActionByTag skips empty
// slots.
void Node::stopAllActionsByTag(int tag) {
    while (Action* action = getActionByTag(tag)) stopAction(action);
}

Action* Node::getActionByTag(int tag) const {
    for (const auto& action : actions_) {
        if (action && action->getTag() == tag) return action.get();
    }
    return nullptr;
}

size_t Node::getNumberOfRunningActions() const {
    return static_cast<size_t>(std::count_if(actions_.begin(), actions_.end(),
                                             [](const RefPtr<Action>& a) { return a != nullptr; }));
}

// Advances each action by dt and drops the finished ones. A step may remove this node from the
// tree, and members are used afterwards, so the caller must hold a reference to the node
// throughout.
void Node::stepActions(float dt) {
    steppingActions_ = true;
    // Actions run from inside a step start on the next frame: only the first n are stepped.
    const size_t n = actions_.size();
    for (size_t i = 0; i < n && i < actions_.size(); ++i) {
        // This reference keeps the action alive even if its own step stops it and clears the slot.
        RefPtr<Action> action = actions_[i];
        if (!action) continue;
        action->step(dt);
        // If the step already stopped the action, its slot no longer holds it; comparing them
        // avoids a second stop().
        if (action->isDone() && actions_[i] == action) {
            actions_[i].reset();
            action->stop();
        }
    }
    steppingActions_ = false;
    std::erase_if(actions_, [](const RefPtr<Action>& a) { return a == nullptr; });
}

// --- scheduling

void Node::scheduleUpdate(int priority) {
    // The lambda captures a raw pointer and does not keep the node alive, so the destructor's
    // unscheduleAll is essential.
    Director::share()->getScheduler()->scheduleUpdate(
        this, priority, [this](float dt) { update(dt); }, this);
}

void Node::unscheduleUpdate() { Director::share()->getScheduler()->unscheduleUpdate(this); }

void Node::schedule(ScheduleCallback callback, float interval, const std::string& key) {
    // The node and key together identify the callback; unschedule and isScheduled need the same
    // key.
    Director::share()->getScheduler()->schedule(this, key, interval, std::move(callback), this);
}

void Node::scheduleOnce(ScheduleCallback callback, float delay, const std::string& key) {
    Director::share()->getScheduler()->scheduleOnce(this, key, delay, std::move(callback), this);
}

void Node::unschedule(const std::string& key) { Director::share()->getScheduler()->unschedule(this, key); }

void Node::unscheduleAllCallbacks() { Director::share()->getScheduler()->unscheduleAll(this); }

bool Node::isScheduled(const std::string& key) const {
    return Director::share()->getScheduler()->isScheduled(this, key);
}

void Node::update(float /*dt*/) {}

// --- life cycle

void Node::onEnter() {
    // Set before visiting the children, so a child added during the walk enters through
    // insertChild. The running_ test below then prevents a second onEnter.
    running_ = true;
    // Copy: a child's onEnter may add or remove siblings.
    const auto children = getChildren();
    for (const auto& child : children) {
        if (child->parent_ == this && !child->running_) child->onEnter();
    }
}

void Node::onExit() {
    // Cleared first, so a child added while others are exiting is not entered.
    running_ = false;
    const auto children = getChildren();
    for (const auto& child : children) {
        if (child->parent_ == this && child->running_) child->onExit();
    }
}

// Recurses whether or not nodes are running, and leaves the tree links and running_ alone.
void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    const auto children = getChildren();
    for (const auto& child : children) child->cleanup();
}

// --- drawing

void Node::draw(DrawContext& /*context*/, const DrawState& /*state*/) {}

DrawState Node::makeDrawState(const DrawState& parent) const {
    DrawState state;
    // Builds on the state passed in rather than the cached world matrix, so whoever starts the
    // walk chooses the root space. The argument must describe parent_, whose cascade flags are
    // read below.
    state.world = parent.world * getNodeToParentTransform();
    const bool cascadeO = parent_ && parent_->cascadeOpacity_;
    const bool cascadeC = parent_ && parent_->cascadeColor_;
    state.opacity = cascadeO ? multiplyChannel(opacity_, parent.opacity) : opacity_;
    state.color = cascadeC ? multiplyColor(color_, parent.color) : color_;
    return state;
}

void Node::visit(DrawContext& context, const DrawState& parent) {
    if (!visible_) return;
    const DrawState state = makeDrawState(parent);
    // A reference, not a copy: draw() and nested visits must not add, remove or reorder this
    // node's children.
    const auto& children = getChildren();
    size_t i = 0;
    // Relies on the sorted order: with z values -2, -1, 0, 3 the index stops at 2, this node
    // draws, and the second loop resumes with 0 and 3.
    for (; i < children.size() && children[i]->localZ_ < 0; ++i) children[i]->visit(context, state);
    draw(context, state);
    for (; i < children.size(); ++i) children[i]->visit(context, state);
}

void Node::walkDrawOrder(const std::function<void(Node&, const DrawState&)>& fn, const DrawState& parent) {
    if (!visible_) return;
    const DrawState state = makeDrawState(parent);
    // Keeps this node alive in case `fn` removes it. Children removed during the walk are still
    // reached through the copied list.
    RefPtr<Node> self(this);
    const auto children = getChildren();  // copy: `fn` may change the tree
    size_t i = 0;
    for (; i < children.size() && children[i]->localZ_ < 0; ++i) children[i]->walkDrawOrder(fn, state);
    fn(*this, state);
    for (; i < children.size(); ++i) children[i]->walkDrawOrder(fn, state);
}

}  // namespace engine
