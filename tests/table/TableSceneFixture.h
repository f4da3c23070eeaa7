#pragma once

// A headless game table: the built resources, a 720 x 1280 portrait window, an in-memory settings
// store, a recording host, a temporary writable folder, an empty undo stack, and records of the
// messages posted and the sounds asked for. The table is the real TableScene scene; touches go
// through the engine's touch dispatcher at design coordinates and frames are stepped by hand.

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
#include "engine/platform/FileSystem.h"
#include "engine/platform/Log.h"
#include "engine/platform/MessageBus.h"
#include "engine/platform/SettingsStore.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/Button.h"
#include "game/Dealer.h"
#include "game/GameRandom.h"
#include "game/OnlineConfig.h"
#include "game/Pyramid.h"
#include "game/SavedGame.h"
#include "game/SavedGameFile.h"
#include "game/SettingsKeys.h"
#include "game/StockAndWaste.h"
#include "game/UndoStack.h"
#include "platform/TempDir.h"
#include "screen/BaseBoard.h"
#include "screen/BoardStack.h"
#include "screen/Orientation.h"
#include "screen/Themes.h"
#include "support/ScopedServices.h"
#include "table/CardSprite.h"
#include "table/TableScene.h"
#include "table/TableView.h"

namespace table_test {

// Frames enough for any flight of the table to end: a pair's flight (at most 0.3 s) and both
// fly-offs (0.5 s), or a deal (1.36 s) and the stock's flip.
inline constexpr int kSettle = 60;
inline constexpr int kDealFrames = 100;

// A pyramid card by rank, suit and place in its row (face up).
inline Card at(int number, CardColor color, int areaId) { return Card(number, color, true, areaId); }
// A stock or waste card.
inline Card hand(int number, CardColor color) { return Card(number, color, false, -1); }

inline Pyramid pyramidOf(const std::vector<std::vector<Card>>& rows) {
    Pyramid area;
    for (size_t r = 0; r < rows.size(); ++r) area.initQueue(static_cast<int>(r), CardPile(rows[r]));
    return area;
}

inline StockAndWaste handOf(const std::vector<Card>& stock, const std::vector<Card>& waste) {
    StockAndWaste area;
    area.init(CardPile(stock), CardPile(waste));
    return area;
}

// The cards of a pyramid row / pile by rank and suit, for comparisons.
inline std::vector<std::pair<int, int>> ranks(const std::vector<Card>& cards) {
    std::vector<std::pair<int, int>> out;
    for (const Card& c : cards) out.emplace_back(c.number, c.color);
    return out;
}

class TableSceneTest : public ::testing::Test {
protected:
    using Message = std::pair<std::string, intptr_t>;

    void SetUp() override {
        ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
        ::setenv("SDL_AUDIODRIVER", "dummy", 0);
        host_ = services_.host();
        host_->answer("getScreenWidth", "720");
        host_->answer("getScreenHeight", "1280");
        setHostPortrait(true);
        auto* files = engine::FileSystem::share();
        files->setSearchPaths({"", "uiforms"});
        files->setWritablePath(dataDir_.path());
        OnlineConfig::setReader(nullptr);
        GameRandom::seedShared(20240601);
        Orientation::share()->setScreenType(ScreenType::Portrait);
        for (const char* name : {"msgShowOptionBoard", "msgShowOptionBoardWithOutEffect", "msgWinDealGame",
                                 "msgSetGameLayerTouchEnable"}) {
            engine::MessageBus::share()->addObserver(
                this, name, [this, name](intptr_t object) { messages_.emplace_back(name, object); });
        }
        engine::AudioEngine::share()->setPlayListener(
            [this](const std::string& file, bool) { sounds_.push_back(file); });
        // The table alone: a board asked for is not built (its messages are still recorded);
        // a test that wants boards gives the kind a factory (the services put them back).
        for (int kind = 0; kind < kBoardKindCount; ++kind) {
            BoardStack::share()->setBoardFactory(static_cast<BoardKind>(kind),
                                                 [](bool) { return engine::RefPtr<BaseBoard>(); });
        }
        makeWindow();
    }

    void TearDown() override {
        // A test that installed the shell's hooks may have stopped half way.
        TableScene::setBottomMenuFactory(nullptr);
        TableScene::setPlayBoardFactory(nullptr);
        TableScene::setPlayBoardCloser(nullptr);
        engine::AudioEngine::share()->setPlayListener({});
        engine::MessageBus::share()->removeAllObservers(this);
        auto* director = engine::Director::share();
        director->reset();
        director->setFrameDrawer(nullptr);
        layer_ = nullptr;
        scene_.reset();
        renderer_.reset();
        Orientation::share()->setScreenType(ScreenType::Portrait);
    }

    // --- the table

    static engine::SettingsStore& store() { return *engine::SettingsStore::share(); }

    void setHostPortrait(bool portrait) {
        host_->answer("isScreenOriatationPortrait", portrait ? "true" : "false");
    }

    // A fresh director with the portrait window (the table's window at creation is always the
    // portrait one turned to the host's orientation).
    void makeWindow() {
        auto* director = engine::Director::share();
        director->reset();
        auto view = std::make_unique<engine::View>("table", engine::Size{720, 1280});
        view->setDesignResolutionSize(720, 1280, engine::ResolutionPolicy::FixedWidth);
        director->setView(std::move(view));
    }

    // A running game saved as the table saves it, to be resumed: not the first launch.
    void saveGame(const Pyramid& place, const StockAndWaste& hand, int score = 0, int moves = 0,
                  int time = 0) {
        const std::string text = "{\n" + hand.cardsText() + place.cardsText() + "\n}";
        // An older version's file; the store's record, when there is one, reads the same (its
        // numbers then come from the keys, as an older version's do).
        ASSERT_TRUE(SavedGameFile::share()->write(text, Dealer::kCommonFile, "w"));
        store().setText(Dealer::kCommonFile, text);
        store().setInt(SettingsKeys::kScoreOfLastGame, score);
        store().setInt(SettingsKeys::kMovesOfLastGame, moves);
        store().setInt(SettingsKeys::kTimeOfLastGame, time);
        if (store().getInt(SettingsKeys::kEnterGameNum, 0) == 0)
            store().setInt(SettingsKeys::kEnterGameNum, 1);
        store().setInt(SettingsKeys::kTotalPlayNum,
                       std::max(1, store().getInt(SettingsKeys::kTotalPlayNum, 0)));
        store().setBool(SettingsKeys::kIsShowHowToPlayBoard, false);
    }

    // Builds the game table scene and runs it, as the start screen does.
    TableScene& startTable() {
        scene_ = TableScene::createScene();
        EXPECT_TRUE(scene_);
        engine::Director::share()->runWithScene(scene_);
        layer_ = nullptr;
        for (const auto& child : scene_->getChildren()) {
            if (auto* layer = dynamic_cast<TableScene*>(child.get())) layer_ = layer;
        }
        EXPECT_NE(layer_, nullptr);
        return *layer_;
    }

    // Throws the running table away and builds a new one, as a restart of the app does.
    TableScene& restartTable() {
        makeWindow();
        scene_.reset();
        layer_ = nullptr;
        UndoStack::share()->clear();
        return startTable();
    }

    void step(int frames) { engine::Director::share()->stepFrames(frames); }

    TableScene& table() { return *layer_; }
    const TableView& view() { return layer_->getView(); }
    const PyramidGame& game() { return layer_->getGame(); }

    // --- where things are

    // The index in its row of the card at areaId; -1 when it is gone.
    int indexOf(int row, int areaId) { return game().pyramidSpot(row, areaId).index; }
    engine::Vec2 cardAt(int row, int areaId) {
        const CardSpot spot = game().pyramidSpot(row, areaId);
        EXPECT_GE(spot.index, 0) << "no card at row " << row << " place " << areaId;
        return view().placeOf(spot).position;
    }
    // The sprite of the pyramid card at areaId of a row, null when it is gone.
    CardSprite* spriteAt(int row, int areaId) { return view().spriteAt(game().pyramidSpot(row, areaId)); }
    engine::Vec2 stock() { return view().placeOf(CardSpot::stockTop()).position; }
    engine::Vec2 waste() { return view().placeOf(CardSpot::wasteTop()).position; }
    CardSprite* stockTop() { return view().spriteAt(CardSpot::stockTop()); }
    CardSprite* wasteTop() { return view().spriteAt(CardSpot::wasteTop()); }
    // The hint light on the table, null when none shows.
    engine::Node* hintLight() { return layer_->getChildByName(TableView::kHintName); }
    engine::Vec2 drawButton() {
        const engine::Node* button = layer_->getDrawButton();
        return button->getParent()->convertToWorldSpace(button->getPosition());
    }

    // --- the finger

    void tap(engine::Vec2 p) {
        auto* touches = engine::Director::share()->getTouchDispatcher();
        touches->touchBegan(0, p);
        touches->touchEnded(0, p);
    }
    void press(engine::Vec2 p) { engine::Director::share()->getTouchDispatcher()->touchBegan(0, p); }
    void moveTo(engine::Vec2 p) { engine::Director::share()->getTouchDispatcher()->touchMoved(0, p); }
    void release(engine::Vec2 p) { engine::Director::share()->getTouchDispatcher()->touchEnded(0, p); }
    // A finger down on `from`, carried in a few steps (a frame apart) to `to`, lifted there.
    void drag(engine::Vec2 from, engine::Vec2 to) {
        press(from);
        constexpr int kSteps = 4;
        for (int i = 1; i <= kSteps; ++i) {
            moveTo(from + (to - from) * (static_cast<float>(i) / kSteps));
            step(1);
        }
        release(to);
    }
    void tapDraw() { tap(drawButton()); }

    // --- what the table did

    std::vector<Message> takeMessages() { return std::exchange(messages_, {}); }
    int countMessages(const std::string& name, intptr_t object) const {
        int n = 0;
        for (const auto& [m, o] : messages_) n += m == name && o == object ? 1 : 0;
        return n;
    }
    std::vector<std::string> takeSounds() { return std::exchange(sounds_, {}); }
    bool heard(const std::string& sound) const {
        for (const auto& s : sounds_) {
            if (s == sound) return true;
        }
        return false;
    }

    // The analytics events of the player's doings, in order (the reminders' own "SystemNotify"
    // reports left out).
    std::vector<std::string> playerEvents() const {
        std::vector<std::string> ids;
        for (const auto& call : host_->callsTo("onEvent")) {
            if (!call.args.empty() && call.args.front() != "SystemNotify") ids.push_back(call.args.front());
        }
        return ids;
    }
    // The ids of the notifications scheduled, in order.
    std::vector<std::string> notifications() const {
        std::vector<std::string> ids;
        for (const auto& call : host_->callsTo("setNotification")) ids.push_back(call.args.back());
        return ids;
    }

    // The running game as saved.
    std::vector<Card> savedPile(const std::string& key) const {
        return SavedGame::cardsUnder(savedText(), key);
    }
    std::string savedText() const { return store().getText(SavedGame::kKey).value_or(""); }
    int savedPyramidCount() const {
        int n = 0;
        for (int r = 1; r <= 7; ++r) n += static_cast<int>(savedPile("place_" + std::to_string(r)).size());
        return n;
    }

    // Draws the scene offscreen at the view's frame size and writes a PNG into the build folder.
    std::string savePicture(const std::string& name) {
        const engine::Size frame = engine::Director::share()->getView()->getFrameSize();
        renderer_ = engine::Renderer::create(
            {"table", static_cast<int>(frame.width), static_cast<int>(frame.height), false, false});
        if (!renderer_) return {};
        const std::string path = std::string(PYRAMID_BINARY_DIR) + "/" + name;
        return renderer_->saveFrame(*scene_, path) ? path : std::string();
    }

    std::shared_ptr<RecordingHost> host_;
    engine::RefPtr<engine::Scene> scene_;
    TableScene* layer_ = nullptr;
    testing_support::TempDir dataDir_;

private:
    testing_support::ScopedServices services_;
    std::unique_ptr<engine::Renderer> renderer_;
    std::vector<Message> messages_;
    std::vector<std::string> sounds_;
};

}  // namespace table_test
