/*
 * Keeps one replaceable reader in a function-local static, so it exists by the time setReader() or
 * value() first needs it.
 */
#include "game/OnlineConfig.h"

namespace OnlineConfig {

namespace {

Reader& currentReader() {
    static Reader reader;
    return reader;
}

}  // namespace

void setReader(Reader reader) { currentReader() = std::move(reader); }

std::string value(const std::string& group, const std::string& name) {
    return currentReader() ? currentReader()(group, name) : std::string();
}

}  // namespace OnlineConfig
