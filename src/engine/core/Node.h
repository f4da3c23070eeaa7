#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"

namespace engine {

class Action;
class Scene;
// The renderer's drawing surface. Defined by engine/render; the core only passes it through, so
// the scene graph builds and runs without SDL.
class DrawContext;

// What a node needs to draw itself during a frame: its node-to-world transform and the opacity
// and colour it shows after cascading from its parents.
struct DrawState {
    AffineTransform world;
    uint8_t opacity = 255;
    Color3B color;
};

// A scene-graph node: transformable, drawable (by subclasses), owner of ordered children.
//
// Geometry: `position` is where the anchor point sits in the parent's space; the anchor point is
// a fraction of the content size (0,0 bottom-left, default); scale x/y, rotation in degrees
// clockwise and skew apply around the anchor point.
//
// Children are drawn by local z-order, then by order of adding; children with a negative z are
// drawn before their parent. A parent owns its children; removing a child with cleanup stops its
// actions and scheduled calls.
//
// A node is "running" while it is part of the running scene; actions and scheduled calls of a
// node that is not running are paused, and its touch listeners are skipped.
//
// Drawing subclasses (sprites, labels, particle systems) override draw(); the renderer calls
// visit() on the scene, which walks the tree in draw order and calls draw() on each visible node.
// A subclass that changes what it draws without going through a Node setter calls markDirty().
class Node : public Ref {
public:
    // Default tag of a node: no tag.
    static constexpr int kInvalidTag = -1;

    static RefPtr<Node> create();
    Node();
    ~Node() override;

    // Second construction step for subclasses; create() returns null when it fails.
    virtual bool init() { return true; }

    // --- geometry
    void setPosition(Vec2 position);
    void setPosition(float x, float y) { setPosition(Vec2{x, y}); }
    void setPositionX(float x) { setPosition(Vec2{x, position_.y}); }
    void setPositionY(float y) { setPosition(Vec2{position_.x, y}); }
    [[nodiscard]] Vec2 getPosition() const { return position_; }
    [[nodiscard]] float getPositionX() const { return position_.x; }
    [[nodiscard]] float getPositionY() const { return position_.y; }

    void setAnchorPoint(Vec2 anchor);
    [[nodiscard]] Vec2 getAnchorPoint() const { return anchor_; }
    // The anchor point in the node's own units (anchor × content size).
    [[nodiscard]] Vec2 getAnchorPointInPoints() const;

    virtual void setContentSize(Size size);
    [[nodiscard]] Size getContentSize() const { return contentSize_; }

    void setScale(float scale) { setScale(scale, scale); }
    void setScale(float scaleX, float scaleY);
    void setScaleX(float scaleX) { setScale(scaleX, scaleY_); }
    void setScaleY(float scaleY) { setScale(scaleX_, scaleY); }
    // The x scale (the uniform scale when both are equal).
    [[nodiscard]] float getScale() const { return scaleX_; }
    [[nodiscard]] float getScaleX() const { return scaleX_; }
    [[nodiscard]] float getScaleY() const { return scaleY_; }

    // Degrees, clockwise positive.
    void setRotation(float degrees);
    [[nodiscard]] float getRotation() const { return rotation_; }
    // Degrees; skew x leans vertical lines, skew y leans horizontal lines.
    void setSkew(float skewX, float skewY);
    [[nodiscard]] float getSkewX() const { return skewX_; }
    [[nodiscard]] float getSkewY() const { return skewY_; }

    // --- appearance
    virtual void setVisible(bool visible);
    [[nodiscard]] bool isVisible() const { return visible_; }
    // Whether this node and all of its parents are visible.
    [[nodiscard]] bool isVisibleInTree() const;

    virtual void setOpacity(uint8_t opacity);
    [[nodiscard]] uint8_t getOpacity() const { return opacity_; }
    // The opacity drawn: multiplied by the parent's displayed opacity when the parent cascades.
    [[nodiscard]] uint8_t getDisplayedOpacity() const;
    // When on, this node's opacity multiplies into its children's (off by default).
    void setCascadeOpacityEnabled(bool enabled);
    [[nodiscard]] bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }

    virtual void setColor(Color3B color);
    [[nodiscard]] Color3B getColor() const { return color_; }
    // The colour drawn: multiplied channel-wise by the parent's when the parent cascades.
    [[nodiscard]] Color3B getDisplayedColor() const;
    void setCascadeColorEnabled(bool enabled);
    [[nodiscard]] bool isCascadeColorEnabled() const { return cascadeColor_; }

    // --- identity
    void setTag(int tag) { tag_ = tag; }
    [[nodiscard]] int getTag() const { return tag_; }
    void setName(std::string name) { name_ = std::move(name); }
    [[nodiscard]] const std::string& getName() const { return name_; }

    // --- tree
    void addChild(RefPtr<Node> child);
    void addChild(RefPtr<Node> child, int localZOrder);
    void addChild(RefPtr<Node> child, int localZOrder, int tag);
    void addChild(RefPtr<Node> child, int localZOrder, const std::string& name);
    // Cleanup stops the child's (and its subtree's) actions and scheduled calls; without it they
    // are only paused and resume when the child is added again.
    void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    void removeFromParent(bool cleanup = true);

    [[nodiscard]] Node* getParent() const { return parent_; }
    // Children in draw order (z-order, then order of adding). Do not keep the reference across
    // calls that add, remove or reorder children.
    [[nodiscard]] const std::vector<RefPtr<Node>>& getChildren() const;
    [[nodiscard]] size_t getChildrenCount() const { return children_.size(); }
    // The first child (in draw order) with this tag or name; null when there is none.
    [[nodiscard]] Node* getChildByTag(int tag) const;
    [[nodiscard]] Node* getChildByName(const std::string& name) const;
    template <class T>
    [[nodiscard]] T* getChildByName(const std::string& name) const {
        return dynamic_cast<T*>(getChildByName(name));
    }

    void setLocalZOrder(int z);
    [[nodiscard]] int getLocalZOrder() const { return localZ_; }
    // Re-stacks a child with a new z-order (it goes above children of equal z).
    void reorderChild(Node* child, int localZOrder);

    // The scene this node belongs to, or null.
    [[nodiscard]] Scene* getScene() const;

    // --- space conversion (world = the scene's space: design units of the window)
    [[nodiscard]] const AffineTransform& getNodeToParentTransform() const;
    [[nodiscard]] const AffineTransform& getNodeToWorldTransform() const;
    [[nodiscard]] AffineTransform getWorldToNodeTransform() const;
    [[nodiscard]] AffineTransform getParentToNodeTransform() const;
    [[nodiscard]] Vec2 convertToWorldSpace(Vec2 nodePoint) const;
    [[nodiscard]] Vec2 convertToNodeSpace(Vec2 worldPoint) const;
    // As above, with node points measured from the anchor point instead of the bottom-left corner.
    [[nodiscard]] Vec2 convertToWorldSpaceAR(Vec2 nodePoint) const;
    [[nodiscard]] Vec2 convertToNodeSpaceAR(Vec2 worldPoint) const;
    // The content rectangle in the parent's space (axis-aligned around any rotation).
    [[nodiscard]] Rect getBoundingBox() const;

    // --- actions (see Action.h); the node is kept alive while its actions step
    Action* runAction(RefPtr<Action> action);
    void stopAction(Action* action);
    void stopAllActions();
    // Stops the first running action with this tag / every running action with this tag.
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    [[nodiscard]] Action* getActionByTag(int tag) const;
    [[nodiscard]] size_t getNumberOfRunningActions() const;

    // --- scheduling (see Scheduler.h); paused while the node is not running
    using ScheduleCallback = std::function<void(float dt)>;
    // Calls update(dt) every frame. Lower priorities run first.
    void scheduleUpdate(int priority = 0);
    void unscheduleUpdate();
    // Calls `callback` every `interval` seconds (0 = every frame) until unscheduled.
    void schedule(ScheduleCallback callback, float interval, const std::string& key);
    // Calls `callback` once, `delay` seconds from now.
    void scheduleOnce(ScheduleCallback callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    void unscheduleAllCallbacks();
    [[nodiscard]] bool isScheduled(const std::string& key) const;
    // Per-frame work of subclasses, called when scheduleUpdate() is on.
    virtual void update(float dt);

    // --- life cycle in the running scene
    [[nodiscard]] bool isRunning() const { return running_; }
    // Called when the node joins / leaves the running scene; overrides call the base first.
    virtual void onEnter();
    virtual void onExit();
    // Stops actions and scheduled calls of this node and its subtree.
    virtual void cleanup();

    // --- drawing
    // Draws this node alone (children are drawn by visit). The base node draws nothing.
    virtual void draw(DrawContext& context, const DrawState& state);
    // Draws this subtree if visible: children with z < 0, then this node, then the others.
    // `parent` is the parent's state; override only to wrap the walk (clipping).
    virtual void visit(DrawContext& context, const DrawState& parent);
    // The same walk without drawing: calls `fn` for each visible node in draw order. The
    // touch dispatcher and tests use it.
    void walkDrawOrder(const std::function<void(Node&, const DrawState&)>& fn, const DrawState& parent);
    // This node's state given its parent's (transform, cascaded opacity and colour).
    [[nodiscard]] DrawState makeDrawState(const DrawState& parent) const;

    // Counts every change to anything that is drawn, in any node; the renderer skips a frame
    // when it has not moved since the last one it drew.
    [[nodiscard]] static uint64_t getTreeRevision();
    // Marks the drawn picture as changed (for subclass state the setters here do not see).
    static void markDirty();

private:
    friend class ActionRunner;

    void insertChild(RefPtr<Node> child, int localZOrder);
    void sortChildren() const;
    void invalidateTransform();
    // markDirty() for a change that shows only while this node is visible.
    void markDrawnChange() const;
    void invalidateWorldTransform();
    void detachChild(size_t index, bool cleanup);
    void stepActions(float dt);

    Vec2 position_;
    Vec2 anchor_;
    Size contentSize_;
    float scaleX_ = 1;
    float scaleY_ = 1;
    float rotation_ = 0;
    float skewX_ = 0;
    float skewY_ = 0;

    bool visible_ = true;
    bool cascadeOpacity_ = false;
    bool cascadeColor_ = false;
    bool running_ = false;
    uint8_t opacity_ = 255;
    Color3B color_;

    int tag_ = kInvalidTag;
    std::string name_;
    int localZ_ = 0;
    uint64_t orderOfArrival_ = 0;

    Node* parent_ = nullptr;
    mutable std::vector<RefPtr<Node>> children_;
    mutable bool childrenUnsorted_ = false;

    mutable AffineTransform local_;
    mutable AffineTransform world_;
    mutable bool localDirty_ = true;
    mutable bool worldDirty_ = true;

    // Actions run on this node; slots are cleared (not erased) while they are stepping.
    std::vector<RefPtr<Action>> actions_;
    int actionSlot_ = -1;  // index in the action manager's list, -1 when not listed
    bool steppingActions_ = false;
};

}  // namespace engine
