#pragma once

#include <string>

namespace assetgen {

// One picture for a person to look at: every card of both card-front styles as the game
// composes them, the ten card backs, the pile sites and the nine backdrops, on the first
// backdrop's felt. False when the file cannot be written.
bool writeContactSheet(const std::string& path);

}  // namespace assetgen
