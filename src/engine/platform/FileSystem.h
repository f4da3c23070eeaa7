#pragma once

#include <optional>
#include <string>
#include <vector>

namespace engine {

// Resource lookup through search paths over the resource folder, the writable directory, and
// whole-file reads and writes. Writes into the writable directory are atomic: the text goes to
// a temporary file in the same folder, is flushed to disk and renamed over the old file, so a
// crash leaves either the old file or the new one, never a part.
class FileSystem {
public:
    static FileSystem* share();

    // The folder that relative search paths are taken from (the build's resources folder).
    void setResourceRoot(const std::string& root);
    [[nodiscard]] const std::string& resourceRoot() const { return resourceRoot_; }
    // Folders under the resource root (or absolute) tried in order; "" is the root itself.
    void setSearchPaths(const std::vector<std::string>& paths);
    [[nodiscard]] const std::vector<std::string>& searchPaths() const { return searchPaths_; }

    // The full path of a resource, or "" when no search path holds it. Absolute paths are
    // returned as they are when the file exists.
    [[nodiscard]] std::string fullPathForFilename(const std::string& filename) const;
    [[nodiscard]] bool isFileExist(const std::string& filename) const;

    // The whole file (resource name or absolute path), or nothing when it cannot be read.
    // Only regular files are read, and a file in the writable directory only when it is not a
    // link: a link planted among the player's data could point at a device that never ends.
    [[nodiscard]] std::optional<std::string> readFile(const std::string& filename) const;

    // The writable directory, always absolute and ending in "/": $XDG_DATA_HOME/pyramid/, else
    // ~/.local/share/pyramid/ (the home from $HOME, else the user database). Created on demand.
    [[nodiscard]] std::string writablePath() const;
    void setWritablePath(const std::string& path);

    // Atomic replacement of the file at path; false (and the old file untouched) on failure.
    static bool writeFileAtomically(const std::string& path, const std::string& content);
    // Adds text to the end of the regular file at path, creating it when absent. A link, a
    // pipe or a device in its place is refused (false) and never opened for writing.
    static bool appendToFile(const std::string& path, const std::string& text);
    // Keeps whatever is at path (a file, a link, a folder) by renaming it beside itself to
    // "<path>.damaged-<date>-<time>", so that a file that could not be used is never written
    // over. The new name, or "" when nothing is there or the rename failed.
    static std::string moveAside(const std::string& path);
    // True when path names a regular file itself, not a link to one.
    static bool isPlainFile(const std::string& path);
    static bool createDirectories(const std::string& path);

private:
    FileSystem();
    [[nodiscard]] bool isDataFile(const std::string& path) const;

    std::string resourceRoot_;
    std::vector<std::string> searchPaths_{""};
    std::string writablePath_;
};

}  // namespace engine
