#include "engine/platform/FileSystem.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <sstream>

#include "engine/platform/Clock.h"
#include "engine/platform/Log.h"

namespace engine {

namespace {

bool fileExists(const std::string& path) {
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Opens path for reading without blocking (a pipe with no writer, a device) and without
// following a last link when noFollow; -1 unless it is a regular file.
int openRegularForReading(const std::string& path, bool noFollow) {
    // O_NONBLOCK keeps the open from hanging on a pipe; fstat then judges what was really opened,
    // whatever the path names by now.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | (noFollow ? O_NOFOLLOW : 0));
    if (fd < 0) return -1;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

bool writeAll(int fd, const std::string& content) {
    size_t written = 0;
    while (written < content.size()) {
        const ssize_t n = ::write(fd, content.data() + written, content.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        // write() may take fewer bytes than asked: if 4096 of 10000 go out, the next round starts
        // at offset 4096 with 5904 left.
        written += static_cast<size_t>(n);
    }
    return true;
}

std::string withSlash(std::string path) {
    if (!path.empty() && path.back() != '/') path += '/';
    return path;
}

// The player's home: $HOME, else the user database's entry (a start from a service or a
// cleaned environment has no HOME; a fixed shared folder would mix several players' data).
std::string homeFolder() {
    const char* home = std::getenv("HOME");
    if (home && *home == '/') return home;
    const passwd* user = ::getpwuid(::geteuid());
    if (user && user->pw_dir && *user->pw_dir == '/') return user->pw_dir;
    return "";
}

std::string defaultWritablePath() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg == '/') return withSlash(xdg) + "pyramid/";
    const std::string home = homeFolder();
    if (!home.empty()) return withSlash(home) + ".local/share/pyramid/";
    // No home at all: a folder of this user's own under the temporary folder (the data folder
    // check refuses it when somebody else made it first).
    return "/tmp/pyramid-" + std::to_string(::geteuid()) + "/";
}

}  // namespace

FileSystem* FileSystem::share() {
    // Never deleted, so it can still be used while other static objects are destroyed at exit.
    static FileSystem* fs = new FileSystem();
    return fs;
}

FileSystem::FileSystem() : writablePath_(defaultWritablePath()) {}

void FileSystem::setResourceRoot(const std::string& root) { resourceRoot_ = withSlash(root); }

void FileSystem::setSearchPaths(const std::vector<std::string>& paths) {
    searchPaths_ = paths;
    // An empty list would make every relative lookup fail, so the root itself is put in.
    if (searchPaths_.empty()) searchPaths_.push_back("");
}

std::string FileSystem::fullPathForFilename(const std::string& filename) const {
    if (filename.empty()) return "";
    if (filename.front() == '/')
        return (isDataFile(filename) ? isPlainFile(filename) : fileExists(filename)) ? filename : "";
    for (const auto& dir : searchPaths_) {
        // With root /res/, the folder fonts and the file a.ttf give /res/fonts/a.ttf, while the
        // folder "" gives /res/a.ttf. The first hit wins, so earlier folders override later ones.
        std::string base =
            (!dir.empty() && dir.front() == '/') ? withSlash(dir) : resourceRoot_ + withSlash(dir);
        std::string candidate = base + filename;
        if (isDataFile(candidate) ? isPlainFile(candidate) : fileExists(candidate)) return candidate;
    }
    return "";
}

bool FileSystem::isFileExist(const std::string& filename) const {
    return !fullPathForFilename(filename).empty();
}

// A file of the player's data: in the writable directory, and not among the resources (a
// resources folder may lie inside it, as in tests).
bool FileSystem::isDataFile(const std::string& path) const {
    // The trailing slash keeps /data/pyramid2/x from matching /data/pyramid/. An empty folder
    // matches nothing; without that test an unset resource root would be a prefix of every path
    // and no file would count as data.
    const auto startsWith = [&path](const std::string& folder) {
        return !folder.empty() && path.compare(0, folder.size(), folder) == 0;
    };
    return startsWith(writablePath_) && !startsWith(resourceRoot_);
}

bool FileSystem::isPlainFile(const std::string& path) {
    struct stat st {};
    return !path.empty() && ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::optional<std::string> FileSystem::readFile(const std::string& filename) const {
    const std::string path = fullPathForFilename(filename);
    if (path.empty()) return std::nullopt;
    // The file may have been swapped since the lookup, so the link rule is applied again in the
    // open itself.
    const int fd = openRegularForReading(path, isDataFile(path));
    if (fd < 0) return std::nullopt;
    std::string content;
    char chunk[1 << 14];
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        content.append(chunk, static_cast<size_t>(n));
    }
    ::close(fd);
    return content;
}

std::string FileSystem::writablePath() const {
    // The result is ignored: the path is returned even when the folder could not be made.
    createDirectories(writablePath_);
    return writablePath_;
}

void FileSystem::setWritablePath(const std::string& path) {
    // Absolute from the start: a relative folder would be looked up through the search paths
    // and would move with the working directory.
    std::error_code ignored;
    const std::filesystem::path absolute = path.empty() ? std::filesystem::path() : std::filesystem::absolute(path, ignored);
    writablePath_ = withSlash(absolute.lexically_normal().string());
}

bool FileSystem::createDirectories(const std::string& path) {
    if (path.empty()) return false;
    std::string partial;
    std::stringstream parts(path);
    std::string piece;
    if (path.front() == '/') partial = "/";
    while (std::getline(parts, piece, '/')) {
        // /a//b makes /a/ and then /a/b/; the empty pieces come from the leading and the doubled
        // slash.
        if (piece.empty()) continue;
        partial += piece + "/";
        if (::mkdir(partial.c_str(), 0755) != 0 && errno != EEXIST) return false;
    }
    return true;
}

bool FileSystem::writeFileAtomically(const std::string& path, const std::string& content) {
    // A name of its own for every write (mkostemp makes the file exclusively, never through a
    // link): two writers never share a temporary, and the new file is always of our making.
    std::string name = path + ".tmp-XXXXXX";
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    const std::string temp = name;
    if (fd >= 0) ::fchmod(fd, 0644);
    if (fd < 0) {
        Log::warning("[files] cannot write %s: %s", path.c_str(), std::strerror(errno));
        return false;
    }
    const bool ok = writeAll(fd, content) && ::fsync(fd) == 0;
    ::close(fd);
    if (!ok || ::rename(temp.c_str(), path.c_str()) != 0) {
        Log::warning("[files] cannot write %s: %s", path.c_str(), std::strerror(errno));
        ::unlink(temp.c_str());
        return false;
    }
    // The rename is only durable once the folder itself is on disk.
    const std::string::size_type slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

std::string FileSystem::moveAside(const std::string& path) {
    struct stat st {};
    if (path.empty() || ::lstat(path.c_str(), &st) != 0) return "";
    const std::tm local = Clock::localTime(Clock::now());
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    std::string aside = path + ".damaged-" + stamp;
    // rename() would replace an existing file, so a free name is looked for first: of two moves
    // within one second, the second ends in -2. lstat also counts a dangling link as taken.
    for (int n = 2; ::lstat(aside.c_str(), &st) == 0; ++n)
        aside = path + ".damaged-" + stamp + "-" + std::to_string(n);
    if (::rename(path.c_str(), aside.c_str()) != 0) {
        Log::warning("[files] cannot move %s aside: %s", path.c_str(), std::strerror(errno));
        return "";
    }
    Log::write(Log::Level::Warning, "[files] " + path + " could not be used; kept as " + aside);
    return aside;
}

bool FileSystem::appendToFile(const std::string& path, const std::string& text) {
    // O_NONBLOCK makes a pipe with no reader fail at once instead of waiting for one.
    const int fd =
        ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        Log::warning("[files] cannot append to %s: %s", path.c_str(),
                     fd < 0 ? std::strerror(errno) : "not a regular file");
        if (fd >= 0) ::close(fd);
        return false;
    }
    // Unlike the atomic write, a failure here can leave part of the text in the file.
    const bool ok = writeAll(fd, text);
    ::close(fd);
    if (!ok) Log::warning("[files] cannot append to %s: %s", path.c_str(), std::strerror(errno));
    return ok;
}

}  // namespace engine
