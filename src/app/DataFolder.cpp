/*
 * Makes sure one folder can be used for the player's data and holds it through a lock file. take()
 * creates the folder, checks its kind, owner and permissions, then locks it and only then clears
 * old temporaries; a folder that fails a check gets no lock file. The open descriptor is the hold,
 * so the object must live as long as the folder is in use.
 */
#include "app/DataFolder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "engine/platform/FileSystem.h"

DataFolder::~DataFolder() {
    // Closing the descriptor releases the flock; the lock file itself stays in the folder, and its
    // mere presence blocks nobody.
    if (lockFd_ >= 0) ::close(lockFd_);
}

DataFolder::Result DataFolder::take(const std::string& path) {
    engine::FileSystem::createDirectories(path);
    struct stat st {};
    // errno is copied at once, before another call can change it. This is also where a failed
    // creation of the folder shows up.
    const int statError = ::stat(path.c_str(), &st) == 0 ? 0 : errno;
    if (statError != 0 || !S_ISDIR(st.st_mode)) {
        problem_ = "pyramid: cannot use " + path + " as the data folder: " +
                   (statError != 0 ? std::strerror(statError) : "it is not a folder");
        return Result::Refused;
    }
    if (st.st_uid != ::geteuid()) {
        problem_ = "pyramid: the data folder " + path + " belongs to another user; choose your own with --data-dir";
        return Result::Refused;
    }
    if ((st.st_mode & S_IWOTH) != 0) {
        problem_ = "pyramid: others may write to the data folder " + path +
                   "; the game is not kept there (chmod o-w makes it private)";
        return Result::Refused;
    }
    const std::string lock = path + (path.empty() || path.back() == '/' ? "" : "/") + kLockName;
    // O_NOFOLLOW refuses a symbolic link in place of the lock file, and O_CLOEXEC keeps programs
    // started later from inheriting the descriptor and with it the lock.
    lockFd_ = ::open(lock.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (lockFd_ < 0) {
        problem_ = "pyramid: cannot lock the data folder " + path + ": " + std::strerror(errno);
        return Result::Refused;
    }
    if (::flock(lockFd_, LOCK_EX | LOCK_NB) != 0) {
        // Read before close(), which may change errno. LOCK_NB makes a lock held elsewhere fail at
        // once with EWOULDBLOCK instead of waiting.
        const bool held = errno == EWOULDBLOCK;
        problem_ = held ? "pyramid: Pyramid is already running with the data folder " + path
                        : "pyramid: cannot lock the data folder " + path + ": " + std::strerror(errno);
        ::close(lockFd_);
        // Keeps the destructor from closing the same descriptor number again.
        lockFd_ = -1;
        return held ? Result::InUse : Result::Refused;
    }
    removeStaleTemporaries(path);
    return Result::Ready;
}

// A write cut short by a crash leaves its temporary ("<name>.tmp-XXXXXX") behind; with the folder
// held, no other program is writing one, so whatever is there is stale.
void DataFolder::removeStaleTemporaries(const std::string& path) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(path, error)) {
        const std::string name = entry.path().filename().string();
        const std::string::size_type at = name.rfind(".tmp-");
        // Eleven is the five characters of ".tmp-" plus six more: "save.dat.tmp-a1B2c3" has the
        // mark at 8 and a length of 19, so it matches.
        if (at == std::string::npos || name.size() - at != 11 || !entry.is_regular_file(error)) continue;
        std::filesystem::remove(entry.path(), error);
    }
}
