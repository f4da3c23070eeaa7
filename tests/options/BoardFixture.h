#pragma once

// A headless stage for the boards: the built resources, a window of chosen size and orientation
// with the fixed-width policy, an in-memory settings store, a temporary writable folder, a
// recording host that says the orientation, English as the language, and a record of the
// messages, sounds and host calls. A plain node stands in for the game table and plays its part
// for both board messages (the table's busy checks are the table's own). Frames are stepped by
// hand; touches are injected at design points.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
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
#include "engine/platform/FileSystem.h"
#include "engine/platform/Log.h"
#include "engine/platform/MessageBus.h"
#include "engine/platform/SettingsStore.h"
#include "engine/render/Renderer.h"
#include "game/SettingsKeys.h"
#include "options/OptionBoards.h"
#include "screen/BaseBoard.h"
#include "screen/BoardStack.h"
#include "screen/Language.h"
#include "screen/LayoutHelper.h"
#include "screen/Orientation.h"
#include "screen/Themes.h"
#include "support/ScopedServices.h"
#include "support/ScreenTest.h"
#include "table/CardSprite.h"

class BoardTest : public ::testing::Test {
protected:
    using Message = std::pair<std::string, intptr_t>;

    static constexpr const char* kWatched[] = {
        "msgShowOptionBoard", "msgShowOptionBoardWithOutEffect",
        "msgUpdateLanguage",  "msgSwitchHandType",
        "msgExitGame",        "msgUpdateGameLayer",
    };

    void SetUp() override {
        ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
        ::setenv("SDL_AUDIODRIVER", "dummy", 0);
        host_ = services_.host();
        engine::FileSystem::share()->setSearchPaths({"", "uiforms"});
        registerOptionBoards();
        Language::setDeviceLanguageCode("en");
        useLanguage(Language::kEnglish);
        store().setBool(SettingsKeys::kHasAlreadySelectLanguage, false);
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
        engine::AudioEngine::share()->setPlayListener({});
        engine::MessageBus::share()->removeAllObservers(this);
        auto* director = engine::Director::share();
        director->reset();
        table_.reset();
        scene_.reset();
        renderer_.reset();
        while (BoardStack::share()->size() > 0) BoardStack::share()->pop();
        useLanguage(Language::kEnglish);
        Language::setDeviceLanguageCode("");
        Orientation::share()->setScreenType(ScreenType::Portrait);
    }

    // A fresh running scene in a window of width x height pixels, the design of the orientation
    // (fixed width), the host telling that orientation and size; the stand-in table on it.
    void useWindow(float width, float height, bool portrait) {
        testing_support::useDesignWindow("boards", width, height, portrait);
        scene_ = engine::Scene::create();
        table_ = engine::Node::create();
        scene_->addChild(table_);
        engine::Director::share()->runWithScene(scene_);
        testing_support::answerScreen(*host_, width, height, portrait);
    }

    void setHostPortrait(bool portrait) { testing_support::answerPortrait(*host_, portrait); }

    // The table's side of the two board messages: "msgShowOptionBoard" opens with the slide-in,
    // "msgShowOptionBoardWithOutEffect" without it.
    void actAsTable() {
        auto* bus = engine::MessageBus::share();
        bus->addObserver(this, "msgShowOptionBoard", [this](intptr_t object) {
            BoardStack::share()->openBoard(object, true, table_.get());
        });
        bus->addObserver(this, "msgShowOptionBoardWithOutEffect", [this](intptr_t object) {
            BoardStack::share()->openBoard(object, false, table_.get());
        });
    }

    // The player's choice of language (as the language board makes it).
    static void useLanguage(int index) {
        engine::SettingsStore::share()->setBool(SettingsKeys::kHasAlreadySelectLanguage, true);
        Language::shared()->selectLanguage(index);
    }

    // Lets a test make the board of a kind; put back when the test ends.
    static void replaceBoard(BoardKind kind, BoardStack::BoardFactory factory) {
        BoardStack::share()->setBoardFactory(kind, std::move(factory));
    }

    BaseBoard* open(int kind, bool withEffect = true) {
        return BoardStack::share()->openBoard(kind, withEffect, table_.get());
    }

    static void step(int frames) { engine::Director::share()->stepFrames(frames); }
    static int framesFor(float seconds) { return static_cast<int>(seconds * 60.0f + 0.999f); }

    static void tap(engine::Vec2 where) {
        auto* touches = engine::Director::share()->getTouchDispatcher();
        touches->touchBegan(0, where);
        touches->touchEnded(0, where);
    }
    static engine::Vec2 worldCentre(const engine::Node& node) {
        const engine::Size size = node.getContentSize();
        return node.convertToWorldSpace({size.width / 2, size.height / 2});
    }
    // Taps the middle of the named child of a board's layout.
    static void tapChild(const BaseBoard& board, const std::string& name) {
        engine::Node* node = LayoutHelper::seekNodeByName(board.getRootNode(), name);
        ASSERT_NE(node, nullptr) << name;
        tap(worldCentre(*node));
    }

    std::vector<Message> takeMessages() { return std::exchange(messages_, {}); }
    std::vector<std::string> takeSounds() { return std::exchange(sounds_, {}); }
    [[nodiscard]] size_t hostCalls(const std::string& method) const { return host_->callsTo(method).size(); }
    std::vector<std::string> eventsSent() const {
        std::vector<std::string> events;
        for (const auto& call : host_->callsTo("onEvent")) {
            // An event without a value goes to the host with its id as the value.
            std::string event = call.args.at(0);
            if (call.args.size() > 1 && call.args[1] != event) event += ":" + call.args[1];
            events.push_back(event);
        }
        return events;
    }

    // Draws the running scene offscreen and writes it as a PNG in the build folder.
    std::string savePicture(const std::string& name, int width, int height) {
        renderer_ = engine::Renderer::create({"boards", width, height, false, false});
        engine::Scene* scene = engine::Director::share()->getRunningScene();
        if (!renderer_ || scene == nullptr) return {};
        const std::string folder = std::string(PYRAMID_BINARY_DIR) + "/test-frames/";
        std::filesystem::create_directories(folder);
        const std::string path = folder + name;
        return renderer_->saveFrame(*scene, path) ? path : std::string();
    }

    static engine::SettingsStore& store() { return *engine::SettingsStore::share(); }
    static BoardStack& manager() { return *BoardStack::share(); }

    engine::RefPtr<engine::Scene> scene_;
    engine::RefPtr<engine::Node> table_;
    std::shared_ptr<RecordingHost> host_;
    std::vector<Message> messages_;
    std::vector<std::string> sounds_;

private:
    testing_support::ScopedServices services_;
    std::unique_ptr<engine::Renderer> renderer_;
};
