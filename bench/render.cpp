// Frame cost of drawing the busiest table offscreen at 720 × 1280 with the software renderer:
// a full-screen backdrop, 53 card-sized sprites (one of them flying and turning) and a
// 200-particle effect. Each iteration is one frame of 1/60 s: update, then draw. The counters
// give the median and the 99th percentile of the frame times; the last case is a frame in which
// nothing changed, which the renderer skips.
//
// bench_render --frame=FILE saves one busiest frame (always the same one) as a PNG and exits,
// to compare what the player sees before and after a change to the drawing code.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/core/View.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"

using namespace engine;

namespace {

constexpr int kWidth = 720;
constexpr int kHeight = 1280;
constexpr int kCardW = 88;
constexpr int kCardH = 124;

// A picture made in memory: a vertical gradient, opaque or with a transparent rim.
TexturePtr picture(const char* name, int w, int h, bool opaque) {
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, opaque ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < h; ++y) {
        const bool rim = !opaque && (y < 2 || y >= h - 2);
        SDL_Rect row{0, y, w, 1};
        SDL_FillRect(s, &row, SDL_MapRGBA(s->format, 30 + y % 200, 90, 60 + y % 100, rim ? 0 : 255));
    }
    return TextureCache::share()->addSurface(name, s);
}

struct Table {
    std::unique_ptr<Renderer> renderer;
    RefPtr<Scene> scene;
    RefPtr<Sprite> flying;
    RefPtr<ParticleSystem> particles;
};

Table buildTable(bool withParticles) {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    Table t;
    auto* director = Director::share();
    director->reset();
    auto view = std::make_unique<View>("bench", Size{kWidth, kHeight});
    view->setDesignResolutionSize(kWidth, kHeight, ResolutionPolicy::FixedWidth);
    director->setView(std::move(view));
    t.renderer = Renderer::create({"bench", kWidth, kHeight, false, false});
    director->setFrameDrawer(t.renderer.get());
    t.scene = Scene::create();
    director->runWithScene(t.scene);

    auto backdrop = Sprite::createWithTexture(picture("backdrop", kWidth, kHeight, true));
    backdrop->setPosition(kWidth / 2.0f, kHeight / 2.0f);
    t.scene->addChild(backdrop);
    const TexturePtr card = picture("card", kCardW, kCardH, false);
    // The pyramid: seven rows, each card half covering two of the row above.
    for (int row = 0; row < 7; ++row) {
        for (int i = 0; i <= row; ++i) {
            auto sprite = Sprite::createWithTexture(card);
            sprite->setPosition(kWidth / 2.0f + (i - row / 2.0f) * (kCardW + 2), 1000 - row * 70.0f);
            t.scene->addChild(sprite);
        }
    }
    // The stock, a fanned waste and one card in flight.
    for (int i = 0; i < 24; ++i) {
        auto sprite = Sprite::createWithTexture(card);
        sprite->setPosition(120 + (i >= 21 ? (i - 20) * 30.0f : 0), 200);
        t.scene->addChild(sprite);
    }
    t.flying = Sprite::createWithTexture(card);
    t.flying->setPosition(400, 500);
    t.scene->addChild(t.flying, 10);

    if (withParticles) {
        ParticleConfig c;
        c.maxParticles = 200;
        c.life = 2;
        c.emissionRate = 100;
        c.speed = 120;
        c.speedVariance = 40;
        c.angle = 90;
        c.angleVariance = 60;
        c.gravity = {0, -60};
        c.startSize = 24;
        c.startSizeVariance = 8;
        c.endSize = 6;
        c.endColor.a = 0;
        c.startSpin = 0;
        c.endSpin = 180;
        c.additive = true;
        t.particles = ParticleSystem::createWithConfig(c, nullptr);
        t.particles->setPosition(kWidth / 2.0f, kHeight / 2.0f);
        t.scene->addChild(t.particles, 100);
        director->stepFrames(150);  // until the effect is full
    }
    return t;
}

// The card in flight at frame `frame` of the busiest benchmark.
void fly(Table& t, int frame) {
    t.flying->setPosition(400.0f + frame % 200, 500.0f + frame % 300);
    t.flying->setRotation(static_cast<float>(frame % 360));
}

void tearDown(Table& t) {
    Director::share()->reset();
    Director::share()->setFrameDrawer(nullptr);
    t = Table{};
    TextureCache::share()->removeAllTextures();
}

void reportPercentiles(benchmark::State& state, std::vector<double>& ms) {
    if (ms.empty()) return;
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["p99_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
}

template <class Frame>
void timeFrames(benchmark::State& state, Frame frame) {
    std::vector<double> ms;
    ms.reserve(4096);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        frame();
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    reportPercentiles(state, ms);
}

// The busiest frame: a card flies and turns, particles move, everything is drawn.
void BM_TableFrameWithFlightAndParticles(benchmark::State& state) {
    Table t = buildTable(true);
    int frame = 0;
    timeFrames(state, [&] {
        fly(t, ++frame);
        t.renderer->invalidate();  // drawn whole, not only where the flight and the sparks went
        Director::share()->stepFrames(1);
    });
    state.counters["particles"] = t.particles->getParticleCount();
    state.counters["quads"] = t.renderer->lastQuadCount();
    tearDown(t);
}
BENCHMARK(BM_TableFrameWithFlightAndParticles)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// The same table at rest without particles but drawn anyway (a forced redraw).
void BM_TableFrameRedrawnAtRest(benchmark::State& state) {
    Table t = buildTable(false);
    timeFrames(state, [&] {
        t.renderer->invalidate();
        Director::share()->stepFrames(1);
    });
    state.counters["quads"] = t.renderer->lastQuadCount();
    tearDown(t);
}
BENCHMARK(BM_TableFrameRedrawnAtRest)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

// Nothing changed since the last frame: the renderer skips drawing and presenting.
void BM_TableFrameUnchanged(benchmark::State& state) {
    Table t = buildTable(false);
    Director::share()->stepFrames(2);
    const auto drawn = t.renderer->framesDrawn();
    timeFrames(state, [&] { Director::share()->stepFrames(1); });
    if (t.renderer->framesDrawn() != drawn) state.SkipWithError("an unchanged frame was drawn");
    tearDown(t);
}
BENCHMARK(BM_TableFrameUnchanged)->Unit(benchmark::kMicrosecond);

bool saveBusiestFrame(const std::string& path) {
    Table t = buildTable(true);
    fly(t, 37);
    Director::share()->stepFrames(1);
    const bool saved = t.renderer->saveFrame(*t.scene, path);
    tearDown(t);
    return saved;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string frameFlag = "--frame=";
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.starts_with(frameFlag)) {
            const std::string path = arg.substr(frameFlag.size());
            if (saveBusiestFrame(path)) return 0;
            std::fprintf(stderr, "bench_render: cannot save the frame to %s\n", path.c_str());
            return 1;
        }
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
