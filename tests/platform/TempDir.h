#pragma once

#include <sys/resource.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include "engine/platform/Log.h"

namespace testing_support {

// A fresh folder under the system's temporary directory, removed with everything in it when
// the object goes away. path() ends in "/".
class TempDir {
public:
    TempDir() {
        // mkdtemp overwrites the six X characters in place, so it needs a writable,
        // null-terminated copy of the pattern.
        std::string pattern = (std::filesystem::temp_directory_path() / "pyramid-test-XXXXXX").string();
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        const char* made = ::mkdtemp(buffer.data());
        // An empty path_ marks a failed mkdtemp, and the destructor then removes nothing.
        path_ = made ? std::string(made) + "/" : std::string();
    }
    ~TempDir() {
        // The error_code overload reports failure without throwing, which matters inside a
        // destructor.
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    [[nodiscard]] const std::string& path() const { return path_; }
    [[nodiscard]] std::string file(const std::string& name) const { return path_ + name; }

private:
    std::string path_;
};

inline std::string readWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void writeWholeFile(const std::string& path, const std::string& content) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
}

// While it lives no file of this process may grow past a few bytes: every write of a save
// fails the way it does on a full disk (the signal that would end the process is ignored).
class DiskFull {
public:
    DiskFull() {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit tiny{16, saved_.rlim_max};
        ::setrlimit(RLIMIT_FSIZE, &tiny);
    }
    ~DiskFull() {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previous_);
    }
    DiskFull(const DiskFull&) = delete;
    DiskFull& operator=(const DiskFull&) = delete;

private:
    rlimit saved_{};
    void (*previous_)(int) = nullptr;
};

// Collects the log lines written while it lives; stderr stays quiet meanwhile.
class LogCapture {
public:
    LogCapture() {
        // The sink holds this object's address, so the destructor must put the former sink back
        // before lines_ goes. Nested captures have to end in reverse order.
        previous_ = engine::Log::setSink([this](const std::string& line) { lines_.push_back(line); });
    }
    ~LogCapture() { engine::Log::setSink(std::move(previous_)); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    [[nodiscard]] const std::vector<std::string>& lines() const { return lines_; }
    // How many lines hold `part`.
    [[nodiscard]] int count(const std::string& part) const {
        int n = 0;
        for (const auto& line : lines_) n += line.find(part) != std::string::npos ? 1 : 0;
        return n;
    }

private:
    engine::Log::Sink previous_;
    std::vector<std::string> lines_;
};

}  // namespace testing_support
