/*
 * Serves as the common base of tests that need the game's services. SetUp subscribes to a fixed
 * set of bus messages, arrivals are kept in order, and a test acts and then compares what
 * takeMessages() returns. A derived fixture that overrides SetUp or TearDown has to call the ones
 * here too.
 */
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bridge/RecordingHost.h"
#include "engine/platform/MessageBus.h"
#include "engine/platform/SettingsStore.h"
#include "support/ScopedServices.h"

// The fresh services of ScopedServices (an in-memory settings store, a RecordingHost, a
// temporary writable directory …) and a record of the messages the game posts, for each test.
class HostTest : public ::testing::Test {
protected:
    using Message = std::pair<std::string, intptr_t>;

    void SetUp() override {
        // Messages under other names go unrecorded, so a test that expects one must have its name
        // added here.
        for (const char* name :
             {"msgShowOptionBoard", "msgRateSuccess", "msgInviteSuccess", "msgSwitchScreen",
              "msgClickAndroidReturnButton", "msgShowNewThemeBoardDaily", "msgExitGame"}) {
            engine::MessageBus::share()->addObserver(
                this, name, [this, name](intptr_t object) { messages_.emplace_back(name, object); });
        }
    }

    // The observers hold a pointer to this fixture and have to go before it does.
    void TearDown() override { engine::MessageBus::share()->removeAllObservers(this); }

    engine::SettingsStore& store() { return *engine::SettingsStore::share(); }
    RecordingHost& host() { return *services_.host(); }
    // Leaves the record empty, so a second call returns only what arrived since the first.
    std::vector<Message> takeMessages() { return std::exchange(messages_, {}); }
    [[nodiscard]] std::string dataDir() const { return services_.dataDir(); }

    static RecordingHost::Call call(std::string method, std::vector<std::string> args = {}) {
        return RecordingHost::Call{std::move(method), std::move(args)};
    }

private:
    testing_support::ScopedServices services_;
    std::vector<Message> messages_;
};

// Lets gtest print recorded calls in failure messages.
inline void PrintTo(const RecordingHost::Call& call, std::ostream* out) {
    *out << call.method << "(";
    for (std::size_t i = 0; i < call.args.size(); ++i) {
        *out << (i ? ", " : "") << '"' << call.args[i] << '"';
    }
    *out << ")";
}
