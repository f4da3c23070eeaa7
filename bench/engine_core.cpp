// Frame cost of the headless engine core: actions on a wide tree, world-space queries on a deep
// one, and touch dispatch over a tree of listeners. Each iteration is one frame of 1/60 s.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/TouchDispatcher.h"

using namespace engine;

namespace {

RefPtr<Scene> freshScene() {
    auto* director = Director::share();
    director->reset();
    auto view = std::make_unique<View>("bench", Size{720, 1280});
    view->setDesignResolutionSize(720, 1280, ResolutionPolicy::FixedWidth);
    director->setView(std::move(view));
    auto scene = Scene::create();
    director->runWithScene(scene);
    return scene;
}

void setFps(benchmark::State& state) {
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

// 5,000 nodes, each running a move-and-fade sequence (repeated so that every frame has work).
void BM_FiveThousandNodesMoveAndFade(benchmark::State& state) {
    auto scene = freshScene();
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        auto node = Node::create();
        node->setPosition(static_cast<float>(i % 720), static_cast<float>(i % 1280));
        scene->addChild(node);
        node->runAction(RepeatForever::create(
            Sequence::create(EaseSineOut::create(MoveBy::create(0.5f, {30, 0})), FadeTo::create(0.25f, 64),
                             MoveBy::create(0.5f, {-30, 0}), FadeIn::create(0.25f))));
    }
    for (auto _ : state) Director::share()->stepFrames(1);
    setFps(state);
    Director::share()->reset();
}
BENCHMARK(BM_FiveThousandNodesMoveAndFade)->Arg(5000)->Unit(benchmark::kMicrosecond);

// The same tree with one-shot sequences that end, call back and start again.
void BM_FiveThousandNodesSequenceWithCallBack(benchmark::State& state) {
    auto scene = freshScene();
    const int count = static_cast<int>(state.range(0));
    std::function<void(Node*)> again;
    again = [&again](Node* n) {
        n->runAction(Sequence::create(MoveBy::create(0.3f, {5, 5}), FadeOut::create(0.2f),
                                      FadeIn::create(0.1f), MoveBy::create(0.3f, {-5, -5}),
                                      CallFunc::create(again)));
    };
    for (int i = 0; i < count; ++i) {
        auto node = Node::create();
        scene->addChild(node);
        again(node.get());
    }
    for (auto _ : state) Director::share()->stepFrames(1);
    setFps(state);
    Director::share()->reset();
}
BENCHMARK(BM_FiveThousandNodesSequenceWithCallBack)->Arg(5000)->Unit(benchmark::kMicrosecond);

struct Chain {
    RefPtr<Scene> scene;
    std::vector<Node*> nodes;
};

Chain nestedChain(int depth) {
    Chain chain{freshScene(), {}};
    Node* parent = chain.scene.get();
    for (int i = 0; i < depth; ++i) {
        auto node = Node::create();
        node->setPosition(1.5f, 0.5f);
        node->setRotation(1.0f);
        node->setScale(1.001f);
        parent->addChild(node);
        chain.nodes.push_back(node.get());
        parent = node.get();
    }
    return chain;
}

// 200 nested nodes; each frame the root turns (every world transform below goes stale) and
// every node converts a point to world space and back.
void BM_TwoHundredNestedWorldQueriesAfterRootMoves(benchmark::State& state) {
    Chain chain = nestedChain(static_cast<int>(state.range(0)));
    chain.nodes.front()->runAction(RepeatForever::create(RotateBy::create(1.0f, 360)));
    float sink = 0;
    for (auto _ : state) {
        Director::share()->stepFrames(1);
        for (Node* n : chain.nodes) {
            const Vec2 w = n->convertToWorldSpace({1, 1});
            sink += n->convertToNodeSpace(w).x;
        }
        benchmark::DoNotOptimize(sink);
    }
    setFps(state);
    state.counters["queries/frame"] = static_cast<double>(2 * chain.nodes.size());
    Director::share()->reset();
}
BENCHMARK(BM_TwoHundredNestedWorldQueriesAfterRootMoves)->Arg(200)->Unit(benchmark::kMicrosecond);

// The same queries with only the deepest node moving (the cached transforms above stay valid).
void BM_TwoHundredNestedWorldQueriesLeafMoves(benchmark::State& state) {
    Chain chain = nestedChain(static_cast<int>(state.range(0)));
    chain.nodes.back()->runAction(RepeatForever::create(RotateBy::create(1.0f, 360)));
    float sink = 0;
    for (auto _ : state) {
        Director::share()->stepFrames(1);
        for (Node* n : chain.nodes) {
            const Vec2 w = n->convertToWorldSpace({1, 1});
            sink += n->convertToNodeSpace(w).x;
        }
        benchmark::DoNotOptimize(sink);
    }
    setFps(state);
    Director::share()->reset();
}
BENCHMARK(BM_TwoHundredNestedWorldQueriesLeafMoves)->Arg(200)->Unit(benchmark::kMicrosecond);

// A touch down and up offered to 5,000 scene-graph listeners, none claiming (the worst case).
void BM_TouchDispatchOverFiveThousandListeners(benchmark::State& state) {
    auto scene = freshScene();
    auto* touches = Director::share()->getTouchDispatcher();
    const int count = static_cast<int>(state.range(0));
    int asked = 0;
    for (int i = 0; i < count; ++i) {
        auto node = Node::create();
        scene->addChild(node, i % 7);
        auto listener = TouchListener::create();
        listener->onTouchBegan = [&asked](Touch&) {
            ++asked;
            return false;
        };
        touches->addListenerWithSceneGraphPriority(listener, node.get());
    }
    for (auto _ : state) touches->tap({100, 100});
    benchmark::DoNotOptimize(asked);
    state.counters["touches/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    Director::share()->reset();
}
BENCHMARK(BM_TouchDispatchOverFiveThousandListeners)->Arg(5000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
