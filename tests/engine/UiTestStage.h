#pragma once

// A headless 720 x 1280 portrait window over the game's built resources (the asset tool's
// pictures and fonts and the hand-written layouts), for tests of layouts and widgets.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "FontTestSupport.h"
#include "RenderTestSupport.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/core/View.h"
#include "engine/platform/FileSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/text/BitmapFontCache.h"

namespace testing_support {

class UiStage : public ::testing::Test {
protected:
    static constexpr int kWidth = 720;
    static constexpr int kHeight = 1280;

    void SetUp() override {
        ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
        auto* files = engine::FileSystem::share();
        savedRoot_ = files->resourceRoot();
        savedPaths_ = files->searchPaths();
        files->setResourceRoot(PYRAMID_RESOURCE_DIR);
        files->setSearchPaths({"", "uiforms"});
        auto* director = engine::Director::share();
        director->reset();
        auto view = std::make_unique<engine::View>("test", engine::Size{kWidth, kHeight});
        view->setDesignResolutionSize(kWidth, kHeight, engine::ResolutionPolicy::FixedWidth);
        director->setView(std::move(view));
        scene_ = engine::Scene::create();
        director->runWithScene(scene_);
    }

    void TearDown() override {
        auto* director = engine::Director::share();
        director->reset();
        director->setFrameDrawer(nullptr);
        scene_.reset();
        renderer_.reset();
        engine::TextureCache::share()->removeAllTextures();
        engine::BitmapFontCache::share()->removeAll();
        auto* files = engine::FileSystem::share();
        files->setResourceRoot(savedRoot_);
        files->setSearchPaths(savedPaths_);
    }

    // True when the asset tool's pictures are there (they are built before the tests).
    static bool haveResources() {
        return std::filesystem::exists(std::string(PYRAMID_RESOURCE_DIR) + "/Pic/UI-Button-Green.png");
    }

    // Draws the scene offscreen; the frame is kept for probing.
    void capture() {
        if (!renderer_) {
            renderer_ = engine::Renderer::create({"test", kWidth, kHeight, false, false});
            ASSERT_NE(renderer_, nullptr) << "no offscreen video";
        }
        frame_ = renderer_->capture(*scene_);
        ASSERT_TRUE(frame_);
    }

    // Writes the last scene as a PNG under the build folder for a person to look at.
    void saveFrame(const std::string& name) {
        const std::string dir = std::string(PYRAMID_BINARY_DIR) + "/test-frames/";
        std::filesystem::create_directories(dir);
        ASSERT_TRUE(renderer_->saveFrame(*scene_, dir + name));
    }

    // The pixel at a design point of the last capture (origin bottom-left).
    [[nodiscard]] engine::Color4B at(float x, float y) const {
        return engine::Renderer::pixelAt(*frame_, static_cast<int>(x), kHeight - 1 - static_cast<int>(y));
    }

    void press(engine::Vec2 p) { touches()->touchBegan(0, p); }
    void move(engine::Vec2 p) { touches()->touchMoved(0, p); }
    void lift(engine::Vec2 p) { touches()->touchEnded(0, p); }
    void tap(engine::Vec2 p) { touches()->tap(p); }
    static engine::TouchDispatcher* touches() { return engine::Director::share()->getTouchDispatcher(); }

    std::unique_ptr<engine::Renderer> renderer_;
    engine::RefPtr<engine::Scene> scene_;
    engine::Renderer::SurfacePtr frame_{nullptr, SDL_FreeSurface};

private:
    std::string savedRoot_;
    std::vector<std::string> savedPaths_;
};

}  // namespace testing_support
