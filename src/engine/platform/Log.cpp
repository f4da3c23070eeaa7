/*
 * Formats printf-style lines and sends each to the sink or, without one, to stderr. debug(),
 * warning() and error() build the whole text first and pass it to write(), which alone decides
 * where it goes. The sink and the two flags sit in one state object, read and changed under its
 * mutex, which also keeps lines from several threads apart.
 */
#include "engine/platform/Log.h"

#include <cstdio>
#include <mutex>
#include <vector>

namespace engine {

namespace {

struct LogState {
    std::mutex mutex;
    Log::Sink sink;
    bool quiet = false;
    bool verbose = false;
};

LogState& state() {
    static LogState s;
    return s;
}

std::string formatted(const char* format, va_list args) {
    // The measuring pass uses up the list it is given, so it gets a copy and args is left for the
    // second pass.
    va_list copy;
    va_copy(copy, args);
    const int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (length <= 0) return {};
    // One extra char holds the terminating null: "n=%d" with 12 measures 4 and needs 5.
    std::vector<char> buffer(static_cast<size_t>(length) + 1);
    std::vsnprintf(buffer.data(), buffer.size(), format, args);
    return {buffer.data(), static_cast<size_t>(length)};
}

const char* prefix(Log::Level level) {
    switch (level) {
        case Log::Level::Warning:
            return "warning: ";
        case Log::Level::Error:
            return "error: ";
        case Log::Level::Debug:
            break;
    }
    return "";
}

}  // namespace

void Log::debug(const char* format, ...) {
    va_list args;
    va_start(args, format);
    write(Level::Debug, formatted(format, args));
    va_end(args);
}

void Log::warning(const char* format, ...) {
    va_list args;
    va_start(args, format);
    write(Level::Warning, formatted(format, args));
    va_end(args);
}

void Log::error(const char* format, ...) {
    va_list args;
    va_start(args, format);
    write(Level::Error, formatted(format, args));
    va_end(args);
}

void Log::write(Level level, const std::string& line) {
    LogState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (s.sink) {
        // Runs with the mutex held, so a sink must not call Log itself; the lock is not recursive.
        s.sink(line);
        return;
    }
    if (s.quiet || (level == Level::Debug && !s.verbose)) return;
    std::fprintf(stderr, "%s%s\n", prefix(level), line.c_str());
}

void Log::setVerbose(bool verbose) {
    std::lock_guard<std::mutex> lock(state().mutex);
    state().verbose = verbose;
}

bool Log::isVerbose() {
    std::lock_guard<std::mutex> lock(state().mutex);
    return state().verbose;
}

Log::Sink Log::setSink(Sink sink) {
    std::lock_guard<std::mutex> lock(state().mutex);
    Sink previous = std::move(state().sink);
    state().sink = std::move(sink);
    return previous;
}

void Log::setQuiet(bool quiet) {
    std::lock_guard<std::mutex> lock(state().mutex);
    state().quiet = quiet;
}

}  // namespace engine
