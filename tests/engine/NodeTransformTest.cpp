/*
 * Checks the geometry of nodes without a window or scene: points are converted between a node's
 * own space and the world and compared with positions worked out by hand. Positive y points up and
 * positive angles turn clockwise. A node's scale applies first, then its rotation, then its
 * position, and the transforms of its parents follow in turn.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Node.h"

using namespace engine;

namespace {

void expectNear(Vec2 actual, Vec2 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

TEST(NodeTransformTest, PositionPlacesTheAnchorPoint) {
    auto node = Node::create();
    node->setContentSize({100, 40});
    node->setAnchorPoint({0.5f, 0.5f});
    node->setPosition(300, 200);
    // The corner lies half the size from the anchor: 300 - 50 = 250 and 200 - 20 = 180. The AR
    // variant measures from the anchor itself.
    expectNear(node->convertToWorldSpace({0, 0}), {250, 180});
    expectNear(node->convertToWorldSpaceAR({0, 0}), {300, 200});
    const Rect box = node->getBoundingBox();
    EXPECT_EQ(box, Rect(250, 180, 100, 40));
}

TEST(NodeTransformTest, RotationIsClockwise) {
    auto node = Node::create();
    node->setRotation(90);
    expectNear(node->convertToWorldSpace({10, 0}), {0, -10});
    expectNear(node->convertToWorldSpace({0, 10}), {10, 0});
}

TEST(NodeTransformTest, ScaleAndRotationApplyAroundTheAnchor) {
    auto node = Node::create();
    node->setContentSize({20, 10});
    node->setAnchorPoint({0.5f, 0});
    node->setPosition(100, 100);
    // Unequal scales make the order visible: if rotation came first, the 10 units up would be
    // scaled by 2 instead of 3 and end at (80, 100).
    node->setScale(2, 3);
    node->setRotation(-90);
    // The bottom middle stays put; the top middle (10, 10) is 30 units up before rotating,
    // which a counter-clockwise quarter turn sends to the left.
    expectNear(node->convertToWorldSpace({10, 0}), {100, 100});
    expectNear(node->convertToWorldSpace({10, 10}), {70, 100});
}

// Points carried through three nested nodes with scale and rotation, checked against the
// transforms composed by hand.
TEST(NodeTransformTest, ConversionsFollowTheWholeParentChain) {
    auto a = Node::create();
    auto b = Node::create();
    auto c = Node::create();
    a->addChild(b);
    b->addChild(c);
    a->setPosition(100, 50);
    a->setScale(2);
    b->setPosition(10, 0);
    b->setRotation(90);
    c->setPosition(0, 5);
    c->setScale(0.5f, 1);
    c->setRotation(30);

    // c's origin: in b at (0, 5); b turns it clockwise to (5, 0) plus (10, 0) = (15, 0) in a;
    // a scales by 2 and moves: (130, 50).
    expectNear(c->convertToWorldSpace({0, 0}), {130, 50});
    // The rightmost factor acts on the point first, so the product runs from the outermost node to
    // the innermost. The nodes have no size, so their anchors add no offset.
    const AffineTransform byHand = AffineTransform::translation(100, 50) * AffineTransform::scaling(2, 2) *
                                   AffineTransform::translation(10, 0) * AffineTransform::rotation(90) *
                                   AffineTransform::translation(0, 5) * AffineTransform::rotation(30) *
                                   AffineTransform::scaling(0.5f, 1);
    for (Vec2 p : {Vec2{0, 0}, Vec2{7, -3}, Vec2{-20, 11}}) {
        expectNear(c->convertToWorldSpace(p), byHand.apply(p));
        expectNear(c->convertToNodeSpace(c->convertToWorldSpace(p)), p);
    }

    // Moving a parent moves the cached world of the grandchild too.
    a->setPosition(0, 0);
    // This is (15, 0) doubled. With b unturned in the next step, c's origin is (10, 5) in a,
    // doubled to (20, 10).
    expectNear(c->convertToWorldSpace({0, 0}), {30, 0});
    b->setRotation(0);
    expectNear(c->convertToWorldSpace({0, 0}), {20, 10});
}

TEST(NodeTransformTest, ReparentingUpdatesTheWorldTransform) {
    auto left = Node::create();
    auto right = Node::create();
    auto card = Node::create();
    left->setPosition(100, 0);
    right->setPosition(0, 300);
    right->setScale(2);
    left->addChild(card);
    card->setPosition(5, 5);
    expectNear(card->convertToWorldSpace({0, 0}), {105, 5});
    // addChild refuses a node that still has a parent, so the card has to leave the first one. Its
    // world position under left was worked out above and must not survive the move.
    card->removeFromParent(false);
    right->addChild(card);
    expectNear(card->convertToWorldSpace({0, 0}), {10, 310});
}

TEST(NodeTransformTest, SkewLeansTheAxes) {
    auto node = Node::create();
    node->setSkew(45, 0);
    // tan 45 = 1, so a point 10 up moves 10 to the right.
    expectNear(node->convertToWorldSpace({0, 10}), {10, 10});
    node->setSkew(0, 45);
    expectNear(node->convertToWorldSpace({10, 0}), {10, 10});
}

TEST(NodeTransformTest, ZeroScaleGivesAFiniteInverse) {
    auto node = Node::create();
    // A zero scale has no true inverse, and dividing by its zero determinant would give infinities
    // or NaN; the test asks just for a finite result.
    node->setScale(0, 1);  // halfway through a card flip
    const Vec2 p = node->convertToNodeSpace({5, 5});
    EXPECT_TRUE(std::isfinite(p.x));
    EXPECT_TRUE(std::isfinite(p.y));
}

TEST(NodeTransformTest, BoundingBoxOfARotatedNodeIsAxisAligned) {
    auto node = Node::create();
    node->setContentSize({10, 10});
    node->setAnchorPoint({0.5f, 0.5f});
    node->setRotation(45);
    const Rect box = node->getBoundingBox();
    // The diagonal is 10 * sqrt(2) = 14.142, so the box reaches 7.071 to each side: 7 is in, 7.2
    // is out.
    EXPECT_NEAR(box.size.width, 14.142f, 1e-3);
    EXPECT_NEAR(box.getMidX(), 0, 1e-4);
    EXPECT_TRUE(box.containsPoint({7, 0}));
    EXPECT_FALSE(box.containsPoint({7.2f, 0}));
}

}  // namespace
