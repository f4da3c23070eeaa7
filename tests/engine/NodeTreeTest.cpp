/*
 * Covers the node tree: order of children, lookup, ownership, inherited opacity and colour, the
 * revision counter and life cycle events. The first tests build small trees with no scene, while
 * those on the fixture add nodes to a running scene and step it. Single-letter names let a draw
 * order be compared as one string.
 */
#include <string>
#include <vector>

#include "CoreTestScene.h"
#include "engine/core/Actions.h"
#include "engine/core/Layer.h"
#include "engine/core/Node.h"

using namespace engine;

namespace {

RefPtr<Node> named(const std::string& name) {
    auto node = Node::create();
    node->setName(name);
    return node;
}

// Names of the nodes in draw order, walking from `root`.
std::string drawOrder(Node& root) {
    std::string order;
    root.walkDrawOrder([&](Node& n, const DrawState&) { order += n.getName(); }, DrawState{});
    return order;
}

TEST(NodeTreeTest, ChildrenAreOrderedByZThenByOrderOfAdding) {
    auto root = named("R");
    root->addChild(named("a"), 1);
    root->addChild(named("b"), 0);
    root->addChild(named("c"), 1);
    root->addChild(named("d"), -1);
    root->addChild(named("e"), 0);
    // d is below the parent at -1; b and e share 0 and keep their order of adding, as do a and c
    // at 1.
    EXPECT_EQ(drawOrder(*root), "dRbeac");  // negative z drawn before the parent
    std::string children;
    for (const auto& c : root->getChildren()) children += c->getName();
    // The child list itself is kept sorted, so it gives the same order without the parent.
    EXPECT_EQ(children, "dbeac");
}

TEST(NodeTreeTest, ChangingZRestacksAboveEqualZ) {
    auto root = named("R");
    auto a = named("a");
    root->addChild(a, 0);
    root->addChild(named("b"), 0);
    root->addChild(named("c"), 0);
    a->setLocalZOrder(0);  // same z, but now the latest: drawn on top of b and c
    EXPECT_EQ(drawOrder(*root), "Rbca");
    root->reorderChild(a.get(), -5);
    EXPECT_EQ(drawOrder(*root), "aRbc");
}

TEST(NodeTreeTest, HiddenSubtreesAreNotWalked) {
    auto root = named("R");
    auto a = named("a");
    a->addChild(named("x"));
    root->addChild(a);
    root->addChild(named("b"));
    a->setVisible(false);
    EXPECT_EQ(drawOrder(*root), "Rb");
    EXPECT_FALSE(a->getChildByName("x")->isVisibleInTree());
}

TEST(NodeTreeTest, LookupByTagAndByName) {
    auto root = Node::create();
    auto first = named("ButtonClose");
    root->addChild(first, 0, 1111);
    root->addChild(named("TextTitle"), 0, 3333);
    root->addChild(named("ButtonClose"), 0, 1111);
    // Two children share the tag 1111 and the name ButtonClose; lookups return the one added
    // first, and a missing tag or name gives null.
    EXPECT_EQ(root->getChildByTag(1111), first.get());
    EXPECT_EQ(root->getChildByTag(3333)->getName(), "TextTitle");
    EXPECT_EQ(root->getChildByName("ButtonClose"), first.get());
    EXPECT_EQ(root->getChildByName("Missing"), nullptr);
    EXPECT_EQ(root->getChildByTag(42), nullptr);
    // Removes just the first match, which leaves TextTitle and the second ButtonClose.
    root->removeChildByTag(1111);
    EXPECT_EQ(root->getChildrenCount(), 2u);
    root->removeChildByName("TextTitle");
    EXPECT_EQ(root->getChildrenCount(), 1u);
}

TEST(NodeTreeTest, ParentOwnsItsChildren) {
    auto root = Node::create();
    auto child = Node::create();
    Node* raw = child.get();
    root->addChild(child);
    // One reference is held by the local handle and one by the parent, so the count falls to 1
    // when the handle is reset.
    EXPECT_EQ(child->getReferenceCount(), 2u);
    child.reset();
    EXPECT_EQ(raw->getReferenceCount(), 1u);
    EXPECT_EQ(raw->getParent(), root.get());
    // A second owner, so that the child survives the parent's destruction and can be looked at
    // after it.
    RefPtr<Node> kept(raw);
    root.reset();
    EXPECT_EQ(kept->getParent(), nullptr);  // outlived its parent without a dangling pointer
}

TEST(NodeTreeTest, BadAdditionsAreRefused) {
    auto a = Node::create();
    auto b = Node::create();
    a->addChild(b);
    // b is already under a. Accepting this would make each node its own ancestor, and two owners
    // holding each other would never be freed.
    b->addChild(a);  // a cycle
    EXPECT_EQ(a->getParent(), nullptr);
    auto c = Node::create();
    c->addChild(b);  // already has a parent
    EXPECT_EQ(b->getParent(), a.get());
    a->addChild(nullptr);
    EXPECT_EQ(a->getChildrenCount(), 1u);
}

TEST(NodeTreeTest, OpacityCascadesOnlyWhenAsked) {
    auto parent = Node::create();
    auto child = Node::create();
    auto grandchild = Node::create();
    parent->addChild(child);
    child->addChild(grandchild);
    parent->setOpacity(128);
    child->setOpacity(128);
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
    parent->setCascadeOpacityEnabled(true);
    // 128 * 128 / 255 is about 64.25, giving 64. The grandchild stays at 255 until the child
    // cascades too, because a node passes its opacity on only when its own flag is set.
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 255);  // the child does not cascade
    child->setCascadeOpacityEnabled(true);
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 64);

    DrawState state;
    parent->walkDrawOrder(
        [&](Node& n, const DrawState& s) {
            if (&n == grandchild.get()) state = s;
        },
        DrawState{});
    EXPECT_EQ(state.opacity, 64);
}

TEST(NodeTreeTest, ColourCascadesChannelByChannel) {
    auto parent = Node::create();
    auto child = Node::create();
    parent->addChild(child);
    parent->setColor({255, 128, 0});
    child->setColor({128, 255, 255});
    EXPECT_EQ(child->getDisplayedColor(), (Color3B{128, 255, 255}));
    parent->setCascadeColorEnabled(true);
    // Each channel is multiplied and divided by 255: 255 * 128 gives 128, 128 * 255 gives 128, and
    // 0 stays 0.
    EXPECT_EQ(child->getDisplayedColor(), (Color3B{128, 128, 0}));
}

TEST(NodeTreeTest, EveryDrawnChangeMovesTheTreeRevision) {
    auto node = Node::create();
    auto child = Node::create();
    // The order matters: z and removal need the child added before them, and hiding comes last
    // because a hidden node's changes do not move the revision.
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"position", [&] { node->setPosition(1, 2); }},
        {"scale", [&] { node->setScale(2); }},
        {"rotation", [&] { node->setRotation(5); }},
        {"opacity", [&] { node->setOpacity(3); }},
        {"colour", [&] { node->setColor({1, 2, 3}); }},
        {"add child", [&] { node->addChild(child); }},
        {"z", [&] { child->setLocalZOrder(4); }},
        {"remove child", [&] { child->removeFromParent(); }},
        {"visibility", [&] { node->setVisible(false); }},
    };
    for (const auto& [what, change] : changes) {
        const uint64_t before = Node::getTreeRevision();
        change();
        EXPECT_NE(Node::getTreeRevision(), before) << what;
    }
    const uint64_t before = Node::getTreeRevision();
    node->setPosition(1, 2);  // no change
    EXPECT_EQ(Node::getTreeRevision(), before);
    // A hidden node shows none of its changes, until it is shown.
    node->setPosition(7, 8);
    node->setOpacity(9);
    node->setColor({4, 5, 6});
    EXPECT_EQ(Node::getTreeRevision(), before);
    node->setVisible(true);
    EXPECT_NE(Node::getTreeRevision(), before);
}

class NodeLifeCycleTest : public CoreSceneTest {};

// Records onEnter / onExit calls.
class Probe : public Node {
public:
    // Logged before the base call, which passes the event on to the children, so a parent's line
    // comes ahead of its children's.
    void onEnter() override {
        log->push_back("enter " + getName());
        Node::onEnter();
    }
    void onExit() override {
        log->push_back("exit " + getName());
        Node::onExit();
    }
    // Not owned; must be set before the node enters or leaves a running scene, since both handlers
    // use it unchecked.
    std::vector<std::string>* log = nullptr;
};

TEST_F(NodeLifeCycleTest, NodesEnterAndLeaveWithTheRunningScene) {
    // Declared before the probes that point at it, so that it outlives them.
    std::vector<std::string> log;
    auto outer = makeRef<Probe>();
    outer->setName("outer");
    outer->log = &log;
    auto inner = makeRef<Probe>();
    inner->setName("inner");
    inner->log = &log;
    // outer is not running yet, so inner gets no event until both enter with the scene.
    outer->addChild(inner);
    EXPECT_FALSE(inner->isRunning());
    scene->addChild(outer);
    EXPECT_TRUE(inner->isRunning());
    outer->removeFromParent();
    EXPECT_FALSE(inner->isRunning());
    EXPECT_EQ(log, (std::vector<std::string>{"enter outer", "enter inner", "exit outer", "exit inner"}));
}

TEST_F(NodeLifeCycleTest, CleanupStopsTheWholeSubtree) {
    auto parent = Node::create();
    auto child = Node::create();
    parent->addChild(child);
    scene->addChild(parent);
    child->runAction(MoveBy::create(1.0f, {10, 0}));
    int calls = 0;
    // Interval 0 means one call per frame, so two steps give two calls.
    child->schedule([&](float) { ++calls; }, 0, "tick");
    step(2);
    // Passing true asks for cleanup, which drops the actions and timers of the descendants as
    // well. Adding the parent again does not bring them back: calls stays at 2.
    parent->removeFromParent(true);
    EXPECT_EQ(child->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(child->isScheduled("tick"));
    scene->addChild(parent);
    step(2);
    EXPECT_EQ(calls, 2);
}

TEST_F(NodeLifeCycleTest, LayerAndSceneFillTheWindow) {
    auto layer = Layer::create();
    EXPECT_EQ(layer->getContentSize(), (Size{720, 1280}));
    EXPECT_EQ(scene->getContentSize(), (Size{720, 1280}));
    scene->addChild(layer);
    EXPECT_EQ(layer->getScene(), scene.get());
    // The scene is found through the parents, so a lone node has none.
    EXPECT_EQ(Node::create()->getScene(), nullptr);
}

}  // namespace
