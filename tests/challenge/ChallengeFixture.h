#pragma once

#include <gtest/gtest.h>

#include "engine/platform/Clock.h"
#include "engine/platform/SettingsStore.h"
#include "game/ChallengeClock.h"
#include "game/ChallengeRecords.h"
#include "support/ScopedServices.h"

namespace testing_support {

// Fresh services (an empty settings store …), the challenge records reloaded from the store,
// and both clocks put back afterwards.
class ChallengeFixture : public ::testing::Test {
protected:
    void SetUp() override { challenge_->init(); }
    void TearDown() override {
        engine::Clock::setFixedTime(std::nullopt);
        ChallengeClock::share()->init();
    }

    // Forgets every record, as a fresh installation.
    void freshStore() {
        engine::SettingsStore::replaceShared(engine::SettingsStore::makeInMemory());
        challenge_->init();
    }
    static engine::SettingsStore* store() { return engine::SettingsStore::share(); }
    static void setToday(const char* text) { ChallengeClock::share()->setCurrentTime(std::string(text)); }
    void solveDays(int year, int month, int firstDay, int lastDay) {
        for (int day = firstDay; day <= lastDay; ++day) challenge_->success(year, month, day);
    }

    ChallengeRecords* challenge_ = ChallengeRecords::share();

private:
    ScopedServices services_;
};

}  // namespace testing_support
