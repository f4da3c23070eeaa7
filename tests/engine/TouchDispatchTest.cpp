/*
 * Feeds touches straight into the director's dispatcher and compares the order of listener calls
 * with an expected log. Most listeners come from listener(), which writes a name and event to the
 * shared log, and nodeWith() ties such a listener to a new node in the tree. A listener is asked
 * through its began handler, and only if that returns true does it get the moves and the end of
 * that touch. The later tests change listeners, nodes or the whole scene from inside a handler,
 * where the dispatcher is still at work.
 */
#include <string>
#include <vector>

#include "CoreTestScene.h"
#include "engine/core/Node.h"
#include "engine/core/TouchDispatcher.h"

using namespace engine;

namespace {

class TouchDispatchTest : public CoreSceneTest {
protected:
    TouchDispatcher* touches() { return director->getTouchDispatcher(); }

    // A listener that writes "<name>:<event>" to the log and claims when `claim` says so.
    RefPtr<TouchListener> listener(const std::string& name, bool claim = true, bool swallow = true) {
        auto l = TouchListener::create();
        l->setSwallowTouches(swallow);
        // Name and claim are copied because the handlers outlive this call. The log is reached
        // through the fixture.
        l->onTouchBegan = [this, name, claim](Touch&) {
            log.push_back(name + ":began");
            return claim;
        };
        l->onTouchMoved = [this, name](Touch&) { log.push_back(name + ":moved"); };
        l->onTouchEnded = [this, name](Touch&) { log.push_back(name + ":ended"); };
        l->onTouchCancelled = [this, name](Touch&) { log.push_back(name + ":cancelled"); };
        return l;
    }
    // The result may be ignored: the parent keeps the node, and the listener stays registered for
    // it.
    RefPtr<Node> nodeWith(const std::string& name, Node* parent, int z = 0, bool claim = true,
                          bool swallow = true) {
        auto node = Node::create();
        parent->addChild(node, z);
        touches()->addListenerWithSceneGraphPriority(listener(name, claim, swallow), node.get());
        return node;
    }

    std::vector<std::string> log;
};

TEST_F(TouchDispatchTest, NodeDrawnOnTopIsAskedFirst) {
    auto back = Node::create();
    scene->addChild(back, 0);
    nodeWith("low", scene.get(), -1, false);
    nodeWith("first", back.get(), 0, false);
    nodeWith("second", back.get(), 0, false);
    nodeWith("high", scene.get(), 5, false);
    nodeWith("under", back.get(), -1, false);
    // Nobody claims, so all five are asked, in reverse drawing order. "high" has the largest z,
    // then comes everything under back, where "second" was added after "first" and so is drawn
    // over it, and "low" at -1 comes last.
    touches()->touchBegan(0, {10, 10});
    EXPECT_EQ(log, (std::vector<std::string>{"high:began", "second:began", "first:began", "under:began",
                                             "low:began"}));
}

TEST_F(TouchDispatchTest, SwallowingClaimStopsTheTouchAndOnlyClaimersSeeTheRest) {
    nodeWith("bottom", scene.get(), 0);
    nodeWith("middle", scene.get(), 1, true, true);
    nodeWith("top", scene.get(), 2, false);
    touches()->touchBegan(0, {1, 1});
    touches()->touchMoved(0, {2, 2});
    touches()->touchEnded(0, {3, 3});
    // "top" declines, so it hears nothing more. "middle" claims and swallows, so "bottom" is never
    // asked.
    EXPECT_EQ(log, (std::vector<std::string>{"top:began", "middle:began", "middle:moved", "middle:ended"}));
    EXPECT_FALSE(touches()->isTouchActive(0));
}

TEST_F(TouchDispatchTest, NonSwallowingClaimLetsOthersClaimToo) {
    nodeWith("bottom", scene.get(), 0);
    nodeWith("top", scene.get(), 1, true, false);
    touches()->tap({5, 5});
    // tap() gives a began and an ended with no move between. Both claimers get the end, in the
    // order they were asked.
    EXPECT_EQ(log, (std::vector<std::string>{"top:began", "bottom:began", "top:ended", "bottom:ended"}));
}

TEST_F(TouchDispatchTest, FixedPrioritiesSurroundTheSceneGraph) {
    nodeWith("graph", scene.get(), 0, false);
    // Negative priorities are asked before the scene graph and positive ones after it, lower
    // numbers first. They are added out of order here so that the order of adding cannot give the
    // expected result.
    touches()->addListenerWithFixedPriority(listener("late", false), 10);
    touches()->addListenerWithFixedPriority(listener("early", false), -10);
    touches()->addListenerWithFixedPriority(listener("earliest", false), -20);
    touches()->touchBegan(0, {0, 0});
    EXPECT_EQ(log, (std::vector<std::string>{"earliest:began", "early:began", "graph:began", "late:began"}));
}

TEST_F(TouchDispatchTest, HiddenRemovedAndDisabledListenersAreSkipped) {
    auto parent = Node::create();
    scene->addChild(parent);
    nodeWith("hiddenChild", parent.get(), 0, false);
    auto hidden = nodeWith("hidden", scene.get(), 0, false);
    auto removed = nodeWith("removed", scene.get(), 0, false);
    auto detached = Node::create();
    touches()->addListenerWithSceneGraphPriority(listener("neverAdded", false), detached.get());
    auto disabled = listener("disabled", false);
    touches()->addListenerWithFixedPriority(disabled, 1);
    disabled->setEnabled(false);
    nodeWith("shown", scene.get(), 0, false);

    // "hiddenChild" is itself still visible, so hiding its parent has to be enough to skip it.
    parent->setVisible(false);
    hidden->setVisible(false);
    // The local reference keeps this node alive, so its listener is skipped for being out of the
    // scene and not because the node is gone.
    removed->removeFromParent(false);
    touches()->touchBegan(0, {0, 0});
    EXPECT_EQ(log, (std::vector<std::string>{"shown:began"}));
}

TEST_F(TouchDispatchTest, DestroyedNodeTakesItsListenersWithIt) {
    auto node = nodeWith("gone", scene.get());
    const size_t before = touches()->getListenerCount();
    node->removeFromParent();
    // This drops the test's reference, so the node is destroyed and the listener count must fall
    // by one.
    node.reset();
    EXPECT_EQ(touches()->getListenerCount(), before - 1);
    touches()->tap({0, 0});
    EXPECT_TRUE(log.empty());
}

TEST_F(TouchDispatchTest, ListenerRemovedInItsOwnBeganHandlerIsNotCalledAgain) {
    auto node = Node::create();
    scene->addChild(node);
    auto self = TouchListener::create();
    self->setSwallowTouches(true);
    self->onTouchBegan = [&](Touch&) {
        log.push_back("self:began");
        // The local reference in self keeps the listener alive after its removal, so the handler
        // can still return. Its true no longer counts as a claim.
        touches()->removeListener(self.get());
        return true;
    };
    self->onTouchEnded = [&](Touch&) { log.push_back("self:ended"); };
    touches()->addListenerWithSceneGraphPriority(self, node.get());
    nodeWith("below", scene.get(), -1);
    touches()->tap({0, 0});
    touches()->tap({0, 0});
    // The removed listener cannot claim, so the touch goes on to the one below.
    EXPECT_EQ(log, (std::vector<std::string>{"self:began", "below:began", "below:ended", "below:began",
                                             "below:ended"}));
    EXPECT_FALSE(self->isRegistered());
}

TEST_F(TouchDispatchTest, ListenerRemovedWhileHoldingATouchMissesItsEnd) {
    auto node = nodeWith("holder", scene.get());
    touches()->touchBegan(0, {0, 0});
    // The holder loses the touch silently: neither an ended nor a cancelled call follows.
    touches()->removeListenersForNode(node.get());
    touches()->touchEnded(0, {0, 0});
    EXPECT_EQ(log, (std::vector<std::string>{"holder:began"}));
}

TEST_F(TouchDispatchTest, ListenerAddedDuringATouchJoinsFromTheNextOne) {
    auto node = Node::create();
    scene->addChild(node);
    auto adder = TouchListener::create();
    adder->onTouchBegan = [&](Touch&) {
        log.push_back("adder:began");
        // The count is 1 only until "added" is registered, so later calls add no second one.
        if (touches()->getListenerCount() == 1) nodeWith("added", scene.get(), 10);
        return false;
    };
    touches()->addListenerWithSceneGraphPriority(adder, node.get());
    touches()->tap({0, 0});
    touches()->tap({0, 0});
    // On the first tap "added" is not asked, although it is on top. On the second it is asked
    // first and swallows the touch, so "adder" is not called again.
    EXPECT_EQ(log, (std::vector<std::string>{"adder:began", "added:began", "added:ended"}));
}

TEST_F(TouchDispatchTest, TouchCarriesItsStartAndPreviousLocations) {
    auto node = Node::create();
    scene->addChild(node);
    std::vector<Vec2> starts, previous, current;
    auto l = TouchListener::create();
    l->onTouchBegan = [](Touch&) { return true; };
    auto record = [&](Touch& t) {
        starts.push_back(t.getStartLocation());
        previous.push_back(t.getPreviousLocation());
        current.push_back(t.getLocation());
    };
    l->onTouchMoved = record;
    l->onTouchEnded = record;
    touches()->addListenerWithSceneGraphPriority(l, node.get());
    touches()->touchBegan(0, {10, 10});
    touches()->touchMoved(0, {15, 10});
    touches()->touchEnded(0, {40, 30});
    // Each list has two entries, for the move and the end, as began is not recorded. The previous
    // location is that of the event before: 10 for the move to 15, then 15 for the end at 40.
    EXPECT_EQ(starts, (std::vector<Vec2>{{10, 10}, {10, 10}}));
    EXPECT_EQ(previous, (std::vector<Vec2>{{10, 10}, {15, 10}}));
    EXPECT_EQ(current, (std::vector<Vec2>{{15, 10}, {40, 30}}));
}

TEST_F(TouchDispatchTest, SeparateFingersAreClaimedSeparately) {
    nodeWith("a", scene.get());
    touches()->touchBegan(1, {0, 0});
    touches()->touchBegan(2, {5, 5});
    touches()->touchEnded(2, {5, 5});
    // Finger 2 has already been lifted, so only finger 1 is left to cancel and the log gets a
    // single cancelled entry.
    touches()->cancelAllTouches();
    EXPECT_EQ(log, (std::vector<std::string>{"a:began", "a:began", "a:ended", "a:cancelled"}));
    EXPECT_FALSE(touches()->isTouchActive(1));
}

TEST_F(TouchDispatchTest, HandlerMayReplaceTheSceneSafely) {
    auto node = Node::create();
    scene->addChild(node);
    auto l = TouchListener::create();
    l->onTouchBegan = [](Touch&) { return true; };
    // The node is captured as a raw pointer so that the listener does not keep the old tree alive.
    l->onTouchEnded = [&, raw = node.get()](Touch&) {
        director->replaceScene(Scene::create());
        raw->setVisible(false);  // the old tree is still alive until the frame ends
        log.push_back("replaced");
    };
    touches()->addListenerWithSceneGraphPriority(l, node.get());
    node.reset();
    // With the test's references gone, only the engine keeps the old scene, and it can go when the
    // frame ends.
    scene.reset();
    touches()->tap({0, 0});
    step(1);
    touches()->tap({0, 0});  // the old scene's listener is gone with it
    EXPECT_EQ(log, (std::vector<std::string>{"replaced"}));
}

TEST_F(TouchDispatchTest, ATouchOfferedAgainGoesWholeToTheSceneThatReplacedTheOld) {
    // A fixed listener is asked after either scene; the new scene's listener claims without
    // swallowing.
    auto intro = Node::create();
    scene->addChild(intro);
    auto after = listener("fixed", false);
    touches()->addListenerWithFixedPriority(after, 5);
    auto ender = TouchListener::create();
    ender->onTouchBegan = [&](Touch&) {
        log.push_back("intro:began");
        auto next = Scene::create();
        director->replaceScene(next);
        nodeWith("table", next.get(), 0, true, false);
        touches()->offerAgain();
        // Declining matters: the touch stays unclaimed here, so the new scene's listeners are
        // asked about it. The next test covers a listener that claims instead.
        return false;
    };
    touches()->addListenerWithSceneGraphPriority(ender, intro.get());
    touches()->touchBegan(0, {1, 1});
    touches()->touchMoved(0, {2, 2});
    touches()->touchEnded(0, {2, 2});
    touches()->tap({0, 0});
    // The fixed listener is asked once, not once for each scene; the table keeps the touch to its end.
    EXPECT_EQ(log, (std::vector<std::string>{"intro:began", "table:began", "fixed:began", "table:moved",
                                             "table:ended", "table:began", "fixed:began", "table:ended"}));
}

TEST_F(TouchDispatchTest, OfferAgainFromAClaimingListenerChangesNothing) {
    auto node = Node::create();
    scene->addChild(node);
    auto claimer = listener("claimer");
    // The copy is taken before the handler is replaced and captured by value. Calling
    // claimer->onTouchBegan from the new handler would call itself without end.
    auto began = claimer->onTouchBegan;
    claimer->onTouchBegan = [&, began](Touch& touch) {
        touches()->offerAgain();
        return began(touch);
    };
    touches()->addListenerWithSceneGraphPriority(claimer, node.get());
    touches()->tap({0, 0});
    touches()->tap({0, 0});
    // The claim outweighs the request, so each tap gives one began. The second tap shows that the
    // request does not carry over to a later touch.
    EXPECT_EQ(log, (std::vector<std::string>{"claimer:began", "claimer:ended", "claimer:began", "claimer:ended"}));
}

}  // namespace
