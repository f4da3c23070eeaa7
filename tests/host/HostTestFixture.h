#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bridge/RecordingHost.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/MessageBus.h"
#include "engine/platform/SettingsStore.h"

// A fresh in-memory settings store, a RecordingHost, a temporary writable directory and a
// record of the messages the game posts, for each test.
class HostTest : public ::testing::Test {
protected:
    using Message = std::pair<std::string, intptr_t>;

    void SetUp() override {
        previousStore_ = engine::SettingsStore::replaceShared(engine::SettingsStore::makeInMemory());
        host_ = std::make_shared<RecordingHost>();
        previousHost_ = HostBridge::install(host_);
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name =
            "pyramid-host-" + std::to_string(::getpid()) + "-" + info->test_suite_name() + "-" + info->name();
        std::replace(name.begin(), name.end(), '/', '_');  // parameterised tests
        dataDir_ = std::filesystem::temp_directory_path() / name;
        std::filesystem::remove_all(dataDir_);
        std::filesystem::create_directories(dataDir_);
        engine::FileSystem::share()->setWritablePath(dataDir_.string());
        for (const char* name :
             {"msgShowOptionBoard", "msgRateSuccess", "msgInviteSuccess", "msgSwitchScreen",
              "msgClickAndroidReturnButton", "msgShowNewThemeBoardDaily", "msgExitGame"}) {
            engine::MessageBus::share()->addObserver(
                this, name, [this, name](intptr_t object) { messages_.emplace_back(name, object); });
        }
    }

    void TearDown() override {
        engine::MessageBus::share()->removeAllObservers(this);
        HostBridge::install(previousHost_);
        engine::SettingsStore::replaceShared(std::move(previousStore_));
        std::error_code ignored;
        std::filesystem::remove_all(dataDir_, ignored);
    }

    engine::SettingsStore& store() { return *engine::SettingsStore::share(); }
    RecordingHost& host() { return *host_; }
    std::vector<Message> takeMessages() { return std::exchange(messages_, {}); }
    [[nodiscard]] std::string dataDir() const { return dataDir_.string() + "/"; }

    static RecordingHost::Call call(std::string method, std::vector<std::string> args = {}) {
        return RecordingHost::Call{std::move(method), std::move(args)};
    }

private:
    std::unique_ptr<engine::SettingsStore> previousStore_;
    std::shared_ptr<RecordingHost> host_;
    std::shared_ptr<HostBridge> previousHost_;
    std::filesystem::path dataDir_;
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
