#pragma once

#include <map>

#include "engine/platform/SettingsStore.h"

namespace engine {

// A settings store that lives only as long as the process: for tests, and the fallback when
// the player's database cannot be used.
class InMemorySettingsStore : public SettingsStore {
public:
    [[nodiscard]] bool getBool(const std::string& key, bool defaultValue) const override;
    [[nodiscard]] int getInt(const std::string& key, int defaultValue) const override;
    void setBool(const std::string& key, bool value) override;
    void setInt(const std::string& key, int value) override;
    [[nodiscard]] std::optional<std::string> getText(const std::string& key) const override;
    void setText(const std::string& key, const std::string& value) override;

private:
    std::map<std::string, int> values_;
    std::map<std::string, std::string> texts_;
};

}  // namespace engine
