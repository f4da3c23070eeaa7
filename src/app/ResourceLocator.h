#pragma once

#include <string>
#include <vector>

// Where the desktop program finds its pictures, sounds, layouts and language files: in the
// build folder ("resources" beside the program), where it was installed ("share/pyramid"
// beside the program's "bin" folder, so an installed tree can be moved as a whole), or where
// the build that made it put them.
class ResourceLocator {
public:
    // A folder is the game's resources when it holds this file.
    static constexpr const char* kMarkerFile = "data/lang/LanguageList.xml";

    // The folders to try, in order, for a program in `programDir` (with or without a final '/';
    // an empty one is skipped).
    [[nodiscard]] static std::vector<std::string> candidates(const std::string& programDir);
    // The first of `folders` that holds the game's resources; "" when none does.
    [[nodiscard]] static std::string find(const std::vector<std::string>& folders);
    [[nodiscard]] static bool holdsResources(const std::string& folder);
    // The folder of the running program, from SDL; "" when it cannot tell.
    [[nodiscard]] static std::string programDir();
};
