/*
 * Each save takes the same path: create the parent folder, write the file, then count the outcome.
 * A folder failure ends the save before the write, so one save call raises exactly one of the two
 * counters by one.
 */
#include "OutputDir.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace assetgen {

std::string OutputDir::fullPath(const std::string& name) const { return root_ + "/" + name; }

bool OutputDir::prepare(const std::string& name) {
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(fullPath(name)).parent_path(), ec);
    if (ec) {
        fail("cannot create the folder of " + name + ": " + ec.message());
        return false;
    }
    return true;
}

bool OutputDir::finish(bool ok, const std::string& name) {
    if (ok) {
        ++written_;
    } else {
        fail("cannot write " + name);
    }
    return ok;
}

bool OutputDir::savePng(const Picture& pic, const std::string& name) {
    // The && skips finish() when prepare() fails, because prepare() has already reported that
    // failure.
    return prepare(name) && finish(pic.savePng(fullPath(name)), name);
}

bool OutputDir::saveJpeg(const Picture& pic, const std::string& name, int quality) {
    if (!prepare(name)) return false;
    return finish(pic.saveJpeg(fullPath(name), quality), name);
}

bool OutputDir::saveBytes(const std::string& name, const std::string& bytes) {
    if (!prepare(name)) return false;
    std::ofstream out(fullPath(name), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing before the test flushes the buffer, so an error that only shows up then, such as a
    // full disk, still reaches finish().
    out.close();
    return finish(static_cast<bool>(out), name);
}

void OutputDir::fail(const std::string& what) {
    ++failures_;
    std::fprintf(stderr, "pyramid-assetgen: %s\n", what.c_str());
}

}  // namespace assetgen
