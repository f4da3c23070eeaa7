#pragma once

#include <atomic>
#include <string>
#include <vector>

#include "Picture.h"

namespace assetgen {

// The resource folder the tool writes into. Paths are relative resource names such as
// "Pic/Card-BG-Default.png"; folders are made on demand. Every failure is counted and printed,
// so that the tool can end with a non-zero status.
class OutputDir {
public:
    explicit OutputDir(std::string root) : root_(std::move(root)) {}

    [[nodiscard]] std::string fullPath(const std::string& name) const;
    bool savePng(const Picture& pic, const std::string& name);
    bool saveJpeg(const Picture& pic, const std::string& name, int quality);
    bool saveBytes(const std::string& name, const std::string& bytes);

    // Reports a failure that happened outside the save functions.
    void fail(const std::string& what);
    [[nodiscard]] int failures() const { return failures_.load(); }
    [[nodiscard]] int written() const { return written_.load(); }

private:
    bool prepare(const std::string& name);
    bool finish(bool ok, const std::string& name);

    std::string root_;
    std::atomic<int> failures_{0};
    std::atomic<int> written_{0};
};

}  // namespace assetgen
