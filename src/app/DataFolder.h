#pragma once

#include <string>

// The player's data folder for one run of the program: created when missing, refused when it
// belongs to another user or others may write to it (a planted folder could hand our saves to
// them), and held by this program alone for as long as the object lives, so that two copies
// never play into one folder.
class DataFolder {
public:
    enum class Result {
        Ready,   // ours, and held
        Refused, // not a folder we may keep the player's data in (problem() says why)
        InUse,   // another copy of the program holds it
    };
    static constexpr const char* kLockName = "pyramid.lock";

    DataFolder() = default;
    ~DataFolder();
    DataFolder(const DataFolder&) = delete;
    DataFolder& operator=(const DataFolder&) = delete;

    // Makes, checks and locks the folder at path (absolute); then removes the temporaries that
    // writes cut short by a crash left in it.
    Result take(const std::string& path);
    // The one line that tells the player why the folder cannot be used, or that it is in use.
    [[nodiscard]] const std::string& problem() const { return problem_; }

private:
    static void removeStaleTemporaries(const std::string& path);

    int lockFd_ = -1;
    std::string problem_;
};
