/*
 * Builds a throwaway resource folder and starts an empty scene on it, so that shell code can be
 * tested against a few known pictures and a font. SetUp writes the files before pointing the file
 * system at them, and installs the view before running the scene. TearDown lets go of the scene
 * first, then the caches, then the folder. Tests share the root path, the scene and the recording
 * host, and move time by stepping frames.
 */
#pragma once

// A running 720 x 1280 portrait scene over a temporary resource folder holding the game's font
// file name (the small test font: ASCII advances 10, lines are 20 high), an in-memory settings
// store and a recording host that says the orientation.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bridge/HostBridge.h"
#include "bridge/RecordingHost.h"
#include "engine/FontTestSupport.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/core/View.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/SettingsStore.h"
#include "engine/render/TextureCache.h"
#include "engine/text/BitmapFontCache.h"
#include "support/ScopedServices.h"

class ShellStage : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
        host_ = services_.host();
        auto* files = engine::FileSystem::share();
        root_ = testing_support::makeTempDir("shell");
        // Paths are joined by plain concatenation, so root_ has to end with a separator.
        std::filesystem::create_directories(root_ + "fonts");
        testing_support::writeFile(root_ + "fonts/tarnquil_pictographic.fnt",
                               testing_support::testFontText("game_0.png"));
        // A failed assertion leaves SetUp before the scene exists; the test body is then skipped,
        // but TearDown still runs.
        ASSERT_TRUE(testing_support::writePicture(root_ + "fonts/game_0.png", 64, 64, {255, 255, 255, 255}));
        ASSERT_TRUE(testing_support::writePicture(root_ + "red.png", 60, 40, {255, 0, 0, 255}));
        ASSERT_TRUE(testing_support::writePicture(root_ + "green.png", 20, 20, {0, 255, 0, 255}));
        files->setResourceRoot(root_);
        files->setSearchPaths({""});
        // The cache is shared by the whole process, so a font kept from an earlier test could hide
        // the one just written.
        engine::BitmapFontCache::share()->removeAll();
        auto* director = engine::Director::share();
        director->reset();
        auto view = std::make_unique<engine::View>("test", engine::Size{720, 1280});
        view->setDesignResolutionSize(720, 1280, engine::ResolutionPolicy::FixedWidth);
        director->setView(std::move(view));
        scene_ = engine::Scene::create();
        director->runWithScene(scene_);
    }

    void TearDown() override {
        engine::Director::share()->reset();
        scene_.reset();
        engine::TextureCache::share()->removeAllTextures();
        engine::BitmapFontCache::share()->removeAll();
        std::filesystem::remove_all(root_);
    }

    // Changes just the host's answer; no message is posted here.
    void setLandscape() { host_->answer("isScreenOriatationPortrait", "false"); }
    static void step(int frames) { engine::Director::share()->stepFrames(frames); }
    static engine::TouchDispatcher* touches() { return engine::Director::share()->getTouchDispatcher(); }

    std::string root_;
    engine::RefPtr<engine::Scene> scene_;
    std::shared_ptr<RecordingHost> host_;

private:
    testing_support::ScopedServices services_;
};
