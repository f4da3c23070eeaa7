#pragma once

// A headless shell for the start screen, the bottom menu and the play board: the built
// resources, a 720 x 1280 window with the fixed-width policy, an in-memory settings store, a
// temporary writable directory, a recording host (which also says the orientation), and a record
// of the messages, sounds and host calls. Frames are stepped by hand; touches are injected at
// design points.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bridge/HostBridge.h"
#include "bridge/RecordingHost.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/core/View.h"
#include "engine/media/AudioEngine.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Log.h"
#include "engine/platform/MessageBus.h"
#include "engine/platform/SettingsStore.h"
#include "engine/render/Renderer.h"
#include "game/ChallengeRecords.h"
#include "game/UndoStack.h"
#include "screen/Orientation.h"
#include "screen/Themes.h"
#include "support/ScopedServices.h"
#include "support/ScreenTest.h"
#include "table/CardSprite.h"
#include "table/TableScene.h"

class ShellTest : public ::testing::Test {
protected:
    using Message = std::pair<std::string, intptr_t>;

    // Every message the shell posts or the table reacts to that a test may look for.
    static constexpr const char* kWatched[] = {
        "msgShowOptionBoard",     "msgConnectNetwork", "msgShowPlayBoard",
        "msgTipForGame",          "msgUndoForGame",    "msgNewGame",
        "msgWinDealGame",         "msgReplayGame",     "msgSwitchScreen",
        "msgGameEnterBackGround",
    };

    void SetUp() override {
        ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
        ::setenv("SDL_AUDIODRIVER", "dummy", 0);
        host_ = services_.host();
        ChallengeRecords::share()->init();
        Orientation::share()->setScreenType(ScreenType::Portrait);
        for (const char* name : kWatched) {
            engine::MessageBus::share()->addObserver(
                this, name, [this, name](intptr_t object) { messages_.emplace_back(name, object); });
        }
        engine::AudioEngine::share()->setPlayListener(
            [this](const std::string& file, bool) { sounds_.push_back(file); });
        useWindow(720, 1280, true);
    }

    void TearDown() override {
        // Launch installs the shell's hooks on the table; later tests start without them.
        TableScene::setBottomMenuFactory(nullptr);
        TableScene::setPlayBoardFactory(nullptr);
        TableScene::setPlayBoardCloser(nullptr);
        engine::AudioEngine::share()->setPlayListener({});
        engine::MessageBus::share()->removeAllObservers(this);
        auto* director = engine::Director::share();
        director->reset();
        director->setFrameDrawer(nullptr);
        director->setAnimationInterval(engine::Director::kDefaultFrameInterval);
        scene_.reset();
        renderer_.reset();
        engine::Clock::setFixedTime(std::nullopt);
        Orientation::share()->setScreenType(ScreenType::Portrait);
    }

    // A fresh running scene in a window of width x height pixels and design units (fixed width),
    // the host telling the given orientation and that size.
    void useWindow(float width, float height, bool portrait) {
        testing_support::useDesignWindow("shell", width, height, portrait);
        scene_ = engine::Scene::create();
        engine::Director::share()->runWithScene(scene_);
        testing_support::answerScreen(*host_, width, height, portrait);
    }

    void setHostPortrait(bool portrait) { testing_support::answerPortrait(*host_, portrait); }

    static void step(int frames) { engine::Director::share()->stepFrames(frames); }
    static int framesFor(float seconds) { return testing_support::framesFor(seconds); }

    static void tap(engine::Vec2 where) { testing_support::tap(where); }
    static engine::Vec2 worldCentre(const engine::Node& node) { return testing_support::worldCentre(node); }

    std::vector<Message> takeMessages() { return std::exchange(messages_, {}); }
    std::vector<std::string> takeSounds() { return std::exchange(sounds_, {}); }
    std::vector<std::string> eventsSent() const {
        std::vector<std::string> events;
        for (const auto& call : host_->callsTo("onEvent")) events.push_back(call.args.at(0));
        return events;
    }

    // Draws the running scene offscreen and writes it as a PNG in the build folder.
    std::string savePicture(const std::string& name, int width, int height) {
        renderer_ = engine::Renderer::create({"shell", width, height, false, false});
        engine::Scene* scene = engine::Director::share()->getRunningScene();
        if (!renderer_ || scene == nullptr) return {};
        const std::string path = std::string(PYRAMID_BINARY_DIR) + "/" + name;
        return renderer_->saveFrame(*scene, path) ? path : std::string();
    }

    [[nodiscard]] const std::string& dataDir() const { return services_.dataDir(); }
    engine::SettingsStore& store() { return *engine::SettingsStore::share(); }

    engine::RefPtr<engine::Scene> scene_;
    std::shared_ptr<RecordingHost> host_;
    std::vector<Message> messages_;
    std::vector<std::string> sounds_;

private:
    testing_support::ScopedServices services_;
    std::unique_ptr<engine::Renderer> renderer_;
};
