#pragma once

// A headless table for the card, pile and area views: the built resources, a window of a chosen
// size with the fixed-width policy, a running scene, an in-memory settings store, a recording
// host (which also says the orientation), an empty undo stack, and a record of the sounds and
// messages the views produce. Frames are stepped by hand.

#include <gtest/gtest.h>

#include <algorithm>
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
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"
#include "game/CardPile.h"
#include "game/GameRandom.h"
#include "game/Pyramid.h"
#include "game/StockAndWaste.h"
#include "game/UndoStack.h"
#include "platform/TempDir.h"
#include "screen/Orientation.h"
#include "screen/Themes.h"
#include "support/ScopedServices.h"
#include "table/CardSprite.h"

namespace table_view_test {

class TableViewTest : public ::testing::Test {
protected:
    static constexpr const char* kTouchEnable = "msgSetGameLayerTouchEnable";

    void SetUp() override {
        ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
        ::setenv("SDL_AUDIODRIVER", "dummy", 0);
        host_ = services_.host();
        Orientation::share()->setScreenType(ScreenType::Portrait);
        engine::MessageBus::share()->addObserver(
            this, kTouchEnable, [this](intptr_t object) { touchEnables_.push_back(object); });
        engine::AudioEngine::share()->setPlayListener(
            [this](const std::string& file, bool) { sounds_.push_back(file); });
        useWindow(720, 1280, true);
    }

    void TearDown() override {
        engine::AudioEngine::share()->setPlayListener({});
        engine::MessageBus::share()->removeAllObservers(this);
        auto* director = engine::Director::share();
        director->reset();
        director->setFrameDrawer(nullptr);
        scene_.reset();
        renderer_.reset();
        Orientation::share()->setScreenType(ScreenType::Portrait);
    }

    // A fresh scene in a window of width × height design units (fixed width), the host telling
    // the given orientation, and the card size computed for it.
    void useWindow(float width, float height, bool portrait) {
        auto* director = engine::Director::share();
        director->reset();
        auto view = std::make_unique<engine::View>("table", engine::Size{width, height});
        view->setDesignResolutionSize(width, height, engine::ResolutionPolicy::FixedWidth);
        director->setView(std::move(view));
        scene_ = engine::Scene::create();
        director->runWithScene(scene_);
        setHostPortrait(portrait);
        CardSprite::setCardScaleAndSize();
    }

    void setHostPortrait(bool portrait) {
        host_->answer("isScreenOriatationPortrait", portrait ? "true" : "false");
    }

    void step(int frames) { engine::Director::share()->stepFrames(frames); }

    // Draws the scene offscreen at the window's size and writes it as a PNG in the build folder.
    std::string savePicture(const std::string& name, int width, int height) {
        renderer_ = engine::Renderer::create({"table", width, height, false, false});
        if (!renderer_) return {};
        renderer_->setClearColor({24, 96, 52, 255});
        const std::string path = std::string(PYRAMID_BINARY_DIR) + "/" + name;
        return renderer_->saveFrame(*scene_, path) ? path : std::string();
    }

    static std::string textureOf(const engine::Node* node) {
        const auto* sprite = dynamic_cast<const engine::Sprite*>(node);
        return sprite && sprite->getTexture() ? sprite->getTexture()->key() : std::string();
    }

    std::vector<intptr_t> touchEnables_;
    std::vector<std::string> sounds_;
    engine::RefPtr<engine::Scene> scene_;
    std::shared_ptr<RecordingHost> host_;

private:
    testing_support::ScopedServices services_;
    std::unique_ptr<engine::Renderer> renderer_;
};

inline Card card(int number, CardColor color, bool open = true, int areaId = -1) {
    return Card(number, color, open, areaId);
}

// A pyramid row of face-up cards with the given ranks (spades), area_id 0, 1, 2, …
inline CardPile rowOf(std::vector<int> ranks, CardColor color = Spades) {
    CardPile row;
    for (size_t i = 0; i < ranks.size(); ++i) row.pushBack(Card(ranks[i], color, true, static_cast<int>(i)));
    return row;
}

// A pyramid from rows of cards (missing rows are empty).
inline Pyramid pyramidOf(const std::vector<CardPile>& rows) {
    Pyramid area;
    for (size_t r = 0; r < rows.size(); ++r) area.initQueue(static_cast<int>(r), rows[r]);
    return area;
}

inline StockAndWaste handOf(const CardPile& stock, const CardPile& waste) {
    StockAndWaste hand;
    hand.init(stock, waste);
    return hand;
}

// A full deal of a shuffled deck (fixed seed): 28 face-up pyramid cards with their places in
// their rows, 24 face-down stock cards.
struct Deal {
    Pyramid pyramid;
    StockAndWaste hand;
};

inline Deal dealOf(unsigned seed) {
    std::vector<Card> deck;
    for (int suit = 0; suit < 4; ++suit) {
        for (int rank = 1; rank <= 13; ++rank)
            deck.emplace_back(rank, static_cast<CardColor>(suit), false, -1);
    }
    GameRandom(seed).shuffle(deck);
    Deal deal;
    size_t next = 0;
    for (int r = 0; r < Pyramid::kRowCount; ++r) {
        CardPile row;
        for (int i = 0; i <= r; ++i) {
            Card c = deck[next++];
            c.area_id = i;
            c.isOpen = true;
            row.pushBack(c);
        }
        deal.pyramid.initQueue(r, row);
    }
    deal.hand.init(CardPile(std::vector<Card>(deck.begin() + static_cast<long>(next), deck.end())),
                   CardPile());
    return deal;
}

}  // namespace table_view_test
