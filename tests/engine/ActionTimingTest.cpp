#include "CoreTestScene.h"
#include "engine/core/Actions.h"
#include "engine/core/Node.h"

using namespace engine;

namespace {

class ActionTimingTest : public CoreSceneTest {
protected:
    RefPtr<Node> addNode() {
        auto node = Node::create();
        scene->addChild(node);
        return node;
    }
};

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

}  // namespace
