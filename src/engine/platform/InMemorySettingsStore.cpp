/*
 * Keeps the values in two maps that live as long as the object: bools and ints share one, texts
 * have the other, and a set shows at once, inside a transaction or not.
 */
#include "engine/platform/InMemorySettingsStore.h"

namespace engine {

// Bools live as 0 or 1 among the ints, so a key set to 5 reads as true.
bool InMemorySettingsStore::getBool(const std::string& key, bool defaultValue) const {
    auto it = values_.find(key);
    return it == values_.end() ? defaultValue : it->second != 0;
}

int InMemorySettingsStore::getInt(const std::string& key, int defaultValue) const {
    auto it = values_.find(key);
    return it == values_.end() ? defaultValue : it->second;
}

void InMemorySettingsStore::setBool(const std::string& key, bool value) { values_[key] = value ? 1 : 0; }

void InMemorySettingsStore::setInt(const std::string& key, int value) { values_[key] = value; }

}  // namespace engine

namespace engine {

std::optional<std::string> InMemorySettingsStore::getText(const std::string& key) const {
    const auto it = texts_.find(key);
    if (it == texts_.end()) return std::nullopt;
    return it->second;
}

void InMemorySettingsStore::setText(const std::string& key, const std::string& value) { texts_[key] = value; }

}  // namespace engine
