#pragma once

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/platform/FileSystem.h"
#include "engine/platform/SettingsStore.h"
#include "game/Dealer.h"
#include "game/GameRandom.h"
#include "game/OnlineConfig.h"
#include "platform/TempDir.h"
#include "support/ScopedGameServices.h"

namespace testing_support {

// A fresh installation for dealing tests: an empty settings store, an empty writable folder, no
// online configuration and a seeded generator. Everything is put back afterwards.
class DealFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::FileSystem::share()->setWritablePath(dir_.path());
        OnlineConfig::setReader(nullptr);
        GameRandom::seedShared(20170305);
    }
    void TearDown() override { OnlineConfig::setReader(nullptr); }

    static engine::SettingsStore* store() { return engine::SettingsStore::share(); }

    // Answers "winning_rate" of "in_app_opts" with the given text.
    static void configureWinningRate(const std::string& rate) {
        OnlineConfig::setReader([rate](const std::string& group, const std::string& name) {
            return group == "in_app_opts" && name == "winning_rate" ? rate : std::string();
        });
    }

    Dealer& deal(InitGameType type) {
        manager_.clear();
        manager_.setInitGameType(type);
        manager_.init();
        return manager_;
    }

    TempDir dir_;
    Dealer manager_;

private:
    ScopedGameServices services_;  // the store, the writable folder and the rest, put back afterwards
};

// The pyramid written as a deal string: "suit-rank " per card, "|" after each row.
inline std::string dealStringOf(const Pyramid& place) {
    std::string text;
    for (int r = 0; r < Pyramid::kRowCount; ++r) {
        for (const Card& c : place[r].cards)
            text += std::to_string(c.color) + "-" + std::to_string(c.number) + " ";
        text += "|";
    }
    return text;
}

// Every card of the pyramid, the stock and the waste, by rank and suit.
inline std::multiset<std::pair<int, int>> cardsOf(const Pyramid& place, const StockAndWaste& hand) {
    std::multiset<std::pair<int, int>> cards;
    for (int r = 0; r < Pyramid::kRowCount; ++r)
        for (const Card& c : place[r].cards) cards.insert({c.number, c.color});
    for (const Card& c : hand.getClosedQueue().cards) cards.insert({c.number, c.color});
    for (const Card& c : hand.getOpenQueue().cards) cards.insert({c.number, c.color});
    return cards;
}

}  // namespace testing_support
