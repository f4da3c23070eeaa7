/*
 * Gives each drawing test a fresh stage around the shared Director and turns frames into colours
 * that can be compared. SetUp connects view, renderer and scene; a test fills scene_, calls
 * capture() to store a frame, and only then reads it with at(). EXPECT_RGB passes such a colour to
 * near(), which allows for rounding in blending.
 */
#pragma once

// A headless stage for drawing tests: an offscreen window whose design units are its pixels, a
// running scene, and pixel probes in design coordinates (origin bottom-left, y up).

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "FontTestSupport.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/core/View.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"

namespace testing_support {

class RenderStage : public ::testing::Test {
protected:
    static constexpr int kWidth = 200;
    static constexpr int kHeight = 200;

    // The video driver is set before the renderer is created, and a value already in the
    // environment wins. If no renderer comes up, the assertion leaves SetUp early and the test
    // body is not run.
    void SetUp() override {
        ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
        dir_ = makeTempDir("render");
        auto* director = engine::Director::share();
        director->reset();
        director->setView(std::make_unique<engine::View>("test", engine::Size{kWidth, kHeight}));
        renderer_ = engine::Renderer::create({"test", kWidth, kHeight, false, false});
        ASSERT_NE(renderer_, nullptr) << "no offscreen video";
        // Only lends the renderer: renderer_ stays the owner, so the Director must let go before
        // it is reset.
        director->setFrameDrawer(renderer_.get());
        scene_ = engine::Scene::create();
        director->runWithScene(scene_);
    }

    // The shared Director drops scene and drawer before they are released here. Emptying the cache
    // keeps pictures from reaching the next test.
    void TearDown() override {
        engine::Director::share()->reset();
        engine::Director::share()->setFrameDrawer(nullptr);
        scene_.reset();
        renderer_.reset();
        engine::TextureCache::share()->removeAllTextures();
    }

    // Draws the scene and keeps its pixels for probing.
    void capture() {
        frame_ = renderer_->capture(*scene_);
        ASSERT_TRUE(frame_);
    }

    // The pixel at a design point of the last capture.
    [[nodiscard]] engine::Color4B at(float x, float y) const {
        // Surface rows count from the top, so y 0 is row 199 and y 199 is row 0. Fractions are cut
        // off. Needs a successful capture() first.
        return engine::Renderer::pixelAt(*frame_, static_cast<int>(x), kHeight - 1 - static_cast<int>(y));
    }

    std::string picture(const std::string& name, int w, int h, Rgba color) {
        writePicture(dir_ + name, w, h, color);
        return dir_ + name;
    }

    std::string dir_;
    std::unique_ptr<engine::Renderer> renderer_;
    engine::RefPtr<engine::Scene> scene_;
    engine::Renderer::SurfacePtr frame_{nullptr, SDL_FreeSurface};
};

// Compares each channel by itself and ignores alpha: with the default, an expected 100 accepts 92
// to 108.
inline bool near(engine::Color4B c, int r, int g, int b, int tolerance = 8) {
    return std::abs(c.r - r) <= tolerance && std::abs(c.g - g) <= tolerance && std::abs(c.b - b) <= tolerance;
}

// The pixel expression is evaluated once. The int casts make the channels print as numbers, not
// characters.
#define EXPECT_RGB(pixel, red, green, blue)                                                                  \
    do {                                                                                                     \
        const engine::Color4B seen_ = (pixel);                                                               \
        EXPECT_TRUE(testing_support::near(seen_, (red), (green), (blue)))                                        \
            << "pixel is " << int(seen_.r) << "," << int(seen_.g) << "," << int(seen_.b) << " not " << (red) \
            << "," << (green) << "," << (blue);                                                              \
    } while (0)

}  // namespace testing_support
