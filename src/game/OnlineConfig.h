#pragma once

#include <functional>
#include <string>

// The online configuration as the rules see it: a value looked up by group and name. The host
// layer installs the reader at launch (it asks the analytics service for the group's text and
// parses it); until then, and in tests that install none, every value reads as empty.
namespace OnlineConfig {

using Reader = std::function<std::string(const std::string& group, const std::string& name)>;

void setReader(Reader reader);
[[nodiscard]] std::string value(const std::string& group, const std::string& name);

}  // namespace OnlineConfig
