#pragma once

#include <gtest/gtest.h>

#include "engine/platform/Clock.h"
#include "engine/platform/SettingsStore.h"
#include "game/DailyChallengeManage.h"
#include "game/STTimeManager.h"

namespace testing_support {

// An empty settings store, the challenge records reloaded from it, and both clocks put back
// afterwards.
class ChallengeFixture : public ::testing::Test {
protected:
    void SetUp() override {
        previousStore_ = engine::SettingsStore::replaceShared(engine::SettingsStore::makeInMemory());
        challenge_->init();
    }
    void TearDown() override {
        engine::Clock::setFixedTime(std::nullopt);
        STTimeManager::share()->init();
        engine::SettingsStore::replaceShared(std::move(previousStore_));
        challenge_->init();
    }

    // Forgets every record, as a fresh installation.
    void freshStore() {
        engine::SettingsStore::replaceShared(engine::SettingsStore::makeInMemory());
        challenge_->init();
    }
    static engine::SettingsStore* store() { return engine::SettingsStore::share(); }
    static void setToday(const char* text) { STTimeManager::share()->setCurrentTime(std::string(text)); }
    void solveDays(int year, int month, int firstDay, int lastDay) {
        for (int day = firstDay; day <= lastDay; ++day) challenge_->success(year, month, day);
    }

    DailyChallengeManage* challenge_ = DailyChallengeManage::share();

private:
    std::unique_ptr<engine::SettingsStore> previousStore_;
};

}  // namespace testing_support
