/*
 * Checks on which frame actions end, what values they leave, and what happens when nodes or
 * actions are stopped from inside a call-back. A test adds nodes to the scene, gives them actions
 * and advances the director with step(), where one frame is a sixtieth of a second, so 0.1 seconds
 * are 6 frames. Nothing moves between steps, so positions and frame numbers can be stated exactly.
 * Running actions are tied to their node, and most tests therefore look at the node and not at the
 * action.
 */
#include <vector>

#include "CoreTestScene.h"
#include "engine/core/Actions.h"
#include "engine/core/Node.h"

using namespace engine;

namespace {

class ActionTimingTest : public CoreSceneTest {
protected:
    // The scene keeps a reference of its own, so a test can drop the returned pointer and leave
    // the node alive.
    RefPtr<Node> addNode() {
        auto node = Node::create();
        scene->addChild(node);
        return node;
    }
    // The number of the frame (1-based) on which `done` first turns true, or 0 within `limit`.
    template <class F>
    int frameWhen(F done, int limit = 600) {
        // Counts from this call and not from the start of the test; frames stepped earlier have to
        // be added by the caller.
        for (int frame = 1; frame <= limit; ++frame) {
            step(1);
            if (done()) return frame;
        }
        return 0;
    }
};

// 0.3 * 60 = 18 frames. The action must also leave the node's list on the frame that reaches the
// target, not one later.
TEST_F(ActionTimingTest, MoveOfThreeTenthsEndsOnFrameEighteen) {
    auto node = addNode();
    node->runAction(MoveTo::create(0.3f, {100, 50}));
    step(17);
    EXPECT_NE(node->getPosition(), (Vec2{100, 50}));
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    step(1);
    EXPECT_EQ(node->getPosition(), (Vec2{100, 50}));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// 15 of 30 frames: x goes from 10 to 10 + 60 / 2 = 40, y from 10 to 10 + 120 / 2 = 70.
TEST_F(ActionTimingTest, MoveIsHalfWayAtHalfTime) {
    auto node = addNode();
    node->setPosition(10, 10);
    node->runAction(MoveTo::create(0.5f, {70, 130}));
    step(15);
    EXPECT_NEAR(node->getPositionX(), 40, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 70, 1e-3);
}

// Each part's end frame, for a table of durations: a sequence's call-back lands on the frame
// where the sum of the parts before it is used up.
TEST_F(ActionTimingTest, SequenceCallBacksLandOnTheFrameTheirPrefixEnds) {
    // The sums are 0.3, 0.4, 0.6, 0.65 and 1.35 seconds, which give frames 18, 24, 36, 39 and 81.
    // Most of these values have no exact binary form, so rounding must not push a call-back onto
    // the next frame.
    const std::vector<float> parts = {0.3f, 0.1f, 0.2f, 0.05f, 0.7f};
    auto node = addNode();
    std::vector<uint64_t> calledOn;
    FiniteActions actions;
    for (float d : parts) {
        actions.push_back(DelayTime::create(d));
        actions.push_back(CallFunc::create([&] { calledOn.push_back(director->getTotalFrames()); }));
    }
    auto sequence = Sequence::create(actions);
    EXPECT_FLOAT_EQ(sequence->getDuration(), 1.35f);
    node->runAction(sequence);
    step(100);
    EXPECT_EQ(calledOn, (std::vector<uint64_t>{18, 24, 36, 39, 81}));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTimingTest, SequenceOfMovesVisitsEachEndPointExactly) {
    auto node = addNode();
    // The relative move has to start from where the first one ended, (10, 0), and so reaches (10,
    // 20).
    node->runAction(Sequence::create(MoveTo::create(0.2f, {10, 0}), MoveBy::create(0.2f, {0, 20}),
                                     MoveTo::create(0.1f, {-5, -5})));
    step(12);
    EXPECT_EQ(node->getPosition(), (Vec2{10, 0}));
    step(12);
    EXPECT_EQ(node->getPosition(), (Vec2{10, 20}));
    step(6);
    EXPECT_EQ(node->getPosition(), (Vec2{-5, -5}));
}

// The parts start together and end on their own frames: the fade on 6, the move on 12, the turn on
// 30. The spawn stays in the node's list until the last one is done.
TEST_F(ActionTimingTest, SpawnLastsAsLongAsItsLongestPart) {
    auto node = addNode();
    auto spawn =
        Spawn::create(MoveTo::create(0.2f, {50, 0}), RotateBy::create(0.5f, 90), FadeOut::create(0.1f));
    EXPECT_FLOAT_EQ(spawn->getDuration(), 0.5f);
    node->runAction(spawn);
    step(6);
    EXPECT_EQ(node->getOpacity(), 0);
    step(6);
    EXPECT_EQ(node->getPosition(), (Vec2{50, 0}));
    EXPECT_LT(node->getRotation(), 90);
    const int end = frameWhen([&] { return node->getNumberOfRunningActions() == 0; });
    EXPECT_EQ(end, 18);  // 30 frames in all
    EXPECT_FLOAT_EQ(node->getRotation(), 90);
}

TEST_F(ActionTimingTest, RepeatRunsItsPartTheGivenNumberOfTimes) {
    auto node = addNode();
    int calls = 0;
    auto repeat =
        Repeat::create(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] { ++calls; })), 5);
    EXPECT_FLOAT_EQ(repeat->getDuration(), 0.5f);
    node->runAction(repeat);
    // The call-backs fall on frames 6, 12, 18, 24 and 30, so the fifth is still one frame away.
    step(29);
    EXPECT_EQ(calls, 4);
    step(1);
    EXPECT_EQ(calls, 5);
    // Another second passes to show that the repeat does not start a sixth run.
    step(60);
    EXPECT_EQ(calls, 5);
}

TEST_F(ActionTimingTest, RepeatOfMovesByAddsUpEveryRun) {
    auto node = addNode();
    node->runAction(Repeat::create(MoveBy::create(0.1f, {3, 0}), 4));
    step(24);
    // Each run starts where the one before ended: 4 * 3 = 12. Starting from the first position
    // each time would leave 3.
    EXPECT_FLOAT_EQ(node->getPositionX(), 12);
}

// Each run is 30 frames of fading in and 30 of fading out. The call-backs must stay on exact
// multiples of 60, as a frame lost or gained between runs would add up.
TEST_F(ActionTimingTest, RepeatForeverKeepsTimeAcrossRunsUntilStopped) {
    auto node = addNode();
    std::vector<uint64_t> calledOn;
    auto forever = RepeatForever::create(
        Sequence::create(FadeIn::create(0.5f), FadeOut::create(0.5f),
                         CallFunc::create([&] { calledOn.push_back(director->getTotalFrames()); })));
    forever->setTag(7);
    node->setOpacity(0);
    node->runAction(forever);
    step(30);
    EXPECT_EQ(node->getOpacity(), 255);
    step(150);
    EXPECT_EQ(calledOn, (std::vector<uint64_t>{60, 120, 180}));
    // An endless action never leaves by itself; the tag set before it was started is used to find
    // it.
    node->stopActionByTag(7);
    step(120);
    EXPECT_EQ(calledOn.size(), 3u);
}

// The end values of the basic actions, each run on a fresh node from a known start.
TEST_F(ActionTimingTest, BasicActionsEndOnTheirTargetValues) {
    // Holds a function that makes the action, so each row gets an unused action on a node of its
    // own.
    struct Case {
        const char* what;
        std::function<RefPtr<Action>()> make;
        std::function<void(Node&)> check;
    };
    const std::vector<Case> cases = {
        {"scale uniform", [] { return ScaleTo::create(0.2f, 0.5f); },
         [](Node& n) {
             EXPECT_EQ(n.getScaleX(), 0.5f);
             EXPECT_EQ(n.getScaleY(), 0.5f);
         }},
        {"scale x y", [] { return ScaleTo::create(0.1f, 0.0f, 0.8f); },
         [](Node& n) {
             EXPECT_EQ(n.getScaleX(), 0.0f);
             EXPECT_EQ(n.getScaleY(), 0.8f);
         }},
        {"rotate to", [] { return RotateTo::create(0.3f, -30); },
         [](Node& n) { EXPECT_FLOAT_EQ(n.getRotation(), -30); }},
        {"rotate by three turns", [] { return RotateBy::create(1.0f, 1080); },
         [](Node& n) { EXPECT_FLOAT_EQ(n.getRotation(), 1090); }},
        {"fade to", [] { return FadeTo::create(0.2f, 100); },
         [](Node& n) { EXPECT_EQ(n.getOpacity(), 100); }},
        {"fade out", [] { return FadeOut::create(0.2f); }, [](Node& n) { EXPECT_EQ(n.getOpacity(), 0); }},
        {"tint",
         [] {
             return TintTo::create(0.2f, Color3B{10, 20, 30});
         },
         [](Node& n) {
             EXPECT_EQ(n.getColor(), (Color3B{10, 20, 30}));
         }},
        {"hide", [] { return Hide::create(); }, [](Node& n) { EXPECT_FALSE(n.isVisible()); }},
        {"place",
         [] {
             return Place::create({3, 4});
         },
         [](Node& n) {
             EXPECT_EQ(n.getPosition(), (Vec2{3, 4}));
         }},
        {"bezier",
         [] {
             return BezierTo::create(0.5f, {{10, 300}, {200, 300}, {0, -100}});
         },
         [](Node& n) {
             EXPECT_EQ(n.getPosition(), (Vec2{0, -100}));
         }},
        {"eased move",
         [] {
             // An elastic curve swings past its target on the way, so the exact end value shows
             // that the last step lands on it.
             return EaseElasticOut::create(MoveTo::create(0.4f, {350, -350}), 0.3f);
         },
         [](Node& n) {
             EXPECT_EQ(n.getPosition(), (Vec2{350, -350}));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto node = addNode();
        // The start values differ from the targets, so an action that does nothing fails its
        // check. The rotation of 10 is why three turns end at 1090: the angle is not brought back
        // below 360.
        node->setPosition(20, 20);
        node->setRotation(10);
        node->setOpacity(200);
        node->runAction(c.make());
        // The longest action takes 60 frames; one more shows that its end value stays.
        step(61);
        c.check(*node);
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    }
}

// From 350 to 10 the short way is 20 degrees forward, so half-way is 360. The long way back would
// be at 180.
TEST_F(ActionTimingTest, RotateToTurnsTheShortWayRound) {
    auto node = addNode();
    node->setRotation(350);
    node->runAction(RotateTo::create(0.2f, 10));
    step(6);
    EXPECT_NEAR(node->getRotation(), 360, 1e-3);
}

TEST_F(ActionTimingTest, BezierPassesNearItsControlPointsMidway) {
    auto node = addNode();
    node->runAction(BezierTo::create(1.0f, {{0, 100}, {100, 100}, {100, 0}}));
    step(30);
    // B(0.5) = 0.125 p0 + 0.375 p1 + 0.375 p2 + 0.125 p3
    EXPECT_NEAR(node->getPositionX(), 50, 1e-3);
    // The two control points add 37.5 each; the start and the end are at height 0.
    EXPECT_NEAR(node->getPositionY(), 75, 1e-3);
}

// Each move must add its own share to the current position. If each set the position from its own
// start, the later one would wipe out the other.
TEST_F(ActionTimingTest, ConcurrentMovesByStack) {
    auto node = addNode();
    node->runAction(MoveBy::create(0.2f, {10, 0}));
    node->runAction(MoveBy::create(0.2f, {0, 10}));
    step(12);
    EXPECT_EQ(node->getPosition(), (Vec2{10, 10}));
}

TEST_F(ActionTimingTest, CallBackMayRemoveItsOwnNode) {
    auto node = addNode();
    Node* seen = nullptr;
    bool after = false;
    // The node's last reference goes while its sequence is still running this call-back, so the
    // engine has to keep what it needs until the call returns.
    node->runAction(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&](Node* n) {
                                         seen = n;
                                         n->removeFromParent();
                                     }),
                                     CallFunc::create([&] { after = true; })));
    // Kept only to compare addresses; the node behind it is gone once the call-back has run.
    Node* raw = node.get();
    node.reset();  // the scene holds the last reference
    step(6);
    EXPECT_EQ(seen, raw);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    EXPECT_FALSE(after);  // removal with cleanup stopped the rest of the sequence
    // More frames would bring out an action left behind for the destroyed node.
    step(10);
}

TEST_F(ActionTimingTest, RemoveSelfEndsTheNodeAndItsOtherActions) {
    auto node = addNode();
    int laterCalls = 0;
    node->runAction(Sequence::create(MoveBy::create(0.1f, {5, 0}), RemoveSelf::create()));
    // Shares the node with the removing sequence and would run on for good if the removal did not
    // stop it.
    node->runAction(RepeatForever::create(CallFunc::create([&] { ++laterCalls; })));
    node->setTag(3);
    node.reset();
    step(6);
    EXPECT_EQ(scene->getChildByTag(3), nullptr);
    // Taken after the removal, since the number of calls up to then is not what this test is
    // about.
    const int callsAtRemoval = laterCalls;
    step(5);
    EXPECT_EQ(laterCalls, callsAtRemoval);
}

TEST_F(ActionTimingTest, CallBackRemovingAnotherNodeStopsThatNodesActions) {
    auto a = addNode();
    auto b = addNode();
    bool bMoved = false;
    // This action was started first and takes away the other node in the same frame, before that
    // node's action has had its turn. The reset drops the last reference, so the engine loses a
    // node in the middle of its pass.
    a->runAction(CallFunc::create([&] {
        b->removeFromParent();
        b.reset();
    }));
    b->runAction(CallFunc::create([&] { bMoved = true; }));
    step(3);
    EXPECT_FALSE(bMoved);
}

TEST_F(ActionTimingTest, StoppingByTagLeavesOtherActionsRunning) {
    auto node = addNode();
    auto move = MoveTo::create(1.0f, {100, 0});
    move->setTag(1);
    auto fade = FadeOut::create(1.0f);
    fade->setTag(2);
    auto scale = ScaleTo::create(1.0f, 2.0f);
    // Shares tag 1 with the move, so stopping by that tag must end both and not just the first one
    // found.
    scale->setTag(1);
    node->runAction(move);
    node->runAction(fade);
    node->runAction(scale);
    step(30);
    node->stopAllActionsByTag(1);
    const Vec2 stoppedAt = node->getPosition();
    step(30);
    EXPECT_EQ(node->getPosition(), stoppedAt);
    // Stopped at half-way from 1 to 2, while the fade with tag 2 ran on to its end.
    EXPECT_NEAR(node->getScale(), 1.5f, 1e-3);
    EXPECT_EQ(node->getOpacity(), 0);
    EXPECT_EQ(node->getActionByTag(1), nullptr);
}

TEST_F(ActionTimingTest, StopAllActionsFromInsideACallBackIsSafe) {
    auto node = addNode();
    int calls = 0;
    node->runAction(
        RepeatForever::create(Sequence::create(DelayTime::create(0.05f), CallFunc::create([&](Node* n) {
                                                   ++calls;
                                                   // Stops the very action that is making this call.
                                                   // The move started next must not be swept away with
                                                   // it, and the endless repeat must not come back.
                                                   n->stopAllActions();
                                                   n->runAction(MoveBy::create(0.1f, {1, 0}));
                                               }))));
    step(30);
    EXPECT_EQ(calls, 1);
    EXPECT_FLOAT_EQ(node->getPositionX(), 1);
}

TEST_F(ActionTimingTest, ActionsOfANodeOutsideTheSceneWaitUntilItJoins) {
    auto node = Node::create();
    node->runAction(MoveTo::create(0.1f, {10, 0}));
    // Ten frames would be enough for the six-frame move, so a node at its start shows that no time
    // was counted.
    step(10);
    EXPECT_EQ(node->getPosition(), (Vec2{0, 0}));
    scene->addChild(node);
    // The move needs its full six frames after joining; the time spent waiting is not made up.
    step(6);
    EXPECT_EQ(node->getPosition(), (Vec2{10, 0}));
}

TEST_F(ActionTimingTest, RemovingWithoutCleanupPausesActionsUntilReadded) {
    auto node = addNode();
    node->runAction(MoveTo::create(0.2f, {12, 0}));
    step(6);
    // Without cleanup the actions are kept but stand still: 6 of 12 frames are done, so x stays at
    // 6 for the 30 frames outside.
    node->removeFromParent(false);
    step(30);
    EXPECT_NEAR(node->getPositionX(), 6, 1e-3);
    scene->addChild(node);
    step(6);
    EXPECT_EQ(node->getPosition(), (Vec2{12, 0}));
}

// A custom interval action, as the card shake is written: it starts a sequence of its own on the
// first step and otherwise just runs out.
class Shake : public ActionInterval {
public:
    static RefPtr<Shake> create(float duration) { return RefPtr<Shake>(new Shake(duration)); }
    void startWithTarget(Node* target) override {
        // The base class has to come first, as update() later asks it for the target.
        ActionInterval::startWithTarget(target);
        // Reset for each start, so a Shake that is run again starts its moves again.
        steps = 0;
    }
    void update(float /*progress*/) override {
        // True only for the first update; the later ones just count.
        if (steps++ == 0) {
            const float d = getDuration() / 10;
            FiniteActions moves;
            // The ten offsets add up to 0, so the node ends where it began.
            for (float dx : {10.f, -20.f, 20.f, -20.f, 20.f, -20.f, 20.f, -20.f, 20.f, -10.f}) {
                moves.push_back(MoveBy::create(d, {dx, 0}));
            }
            // Runs as a separate action of the node, next to this one and not inside it.
            getTarget()->runAction(Sequence::create(moves));
        }
    }
    int steps = 0;

private:
    explicit Shake(float duration) : ActionInterval(duration) {}
};

// The shake lasts 12 frames and gets 12 updates. Its moves take as long but start on the frame
// after, so the node is back in place on frame 13.
TEST_F(ActionTimingTest, CustomIntervalActionSubclassRunsItsOwnUpdate) {
    auto node = addNode();
    node->setPosition(100, 40);
    auto shake = Shake::create(0.2f);
    node->runAction(shake);
    step(1);
    EXPECT_EQ(shake->steps, 1);
    step(2);
    EXPECT_NE(node->getPositionX(), 100);
    step(9);
    EXPECT_EQ(shake->steps, 12);
    step(1);  // the moves started one frame after the shake
    EXPECT_NEAR(node->getPositionX(), 100, 1e-4);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTimingTest, AnActionRunsOnOneNodeAtATime) {
    auto a = addNode();
    auto b = addNode();
    auto move = MoveTo::create(0.1f, {10, 0});
    EXPECT_EQ(a->runAction(move), move.get());
    // A refused action gives null and leaves the second node alone, while the first node's run
    // goes on undisturbed.
    EXPECT_EQ(b->runAction(move), nullptr);
    step(6);
    EXPECT_EQ(a->getPosition(), (Vec2{10, 0}));
    EXPECT_EQ(b->getPosition(), (Vec2{0, 0}));
    EXPECT_EQ(b->runAction(move), move.get());  // finished actions may run again
}

// runAction() only queues the action; even one without a duration waits for the next step.
TEST_F(ActionTimingTest, InstantActionRunAloneTakesEffectOnTheNextFrame) {
    auto node = addNode();
    node->runAction(Hide::create());
    EXPECT_TRUE(node->isVisible());
    step(1);
    EXPECT_FALSE(node->isVisible());
}

TEST_F(ActionTimingTest, PausedDirectorFreezesActions) {
    auto node = addNode();
    node->runAction(MoveTo::create(0.1f, {6, 0}));
    step(3);
    director->pause();
    // Thirty paused frames must not count as time: the move stays at 3 of 6 and needs three more
    // frames after resuming.
    step(30);
    EXPECT_NEAR(node->getPositionX(), 3, 1e-3);
    director->resume();
    step(3);
    EXPECT_EQ(node->getPositionX(), 6);
}

}  // namespace
