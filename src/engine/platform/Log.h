#pragma once

#include <cstdarg>
#include <functional>
#include <string>

namespace engine {

// The platform log: free-text lines that nothing depends on, each with a level. Debug lines are
// for developers and reach stderr only when the log is verbose; warnings and errors always do,
// marked "warning: " or "error: ". An installed sink hears every line, whatever its level and
// the verbosity (tests capture lines this way), and stderr hears none.
class Log {
public:
    enum class Level { Debug, Warning, Error };
    using Sink = std::function<void(const std::string& line)>;

    // printf-style lines; a trailing newline is added.
    static void debug(const char* format, ...) __attribute__((format(printf, 1, 2)));
    static void warning(const char* format, ...) __attribute__((format(printf, 1, 2)));
    static void error(const char* format, ...) __attribute__((format(printf, 1, 2)));
    static void write(const std::string& line) { write(Level::Debug, line); }
    static void write(Level level, const std::string& line);

    // Debug lines reach stderr only while the log is verbose (off at start).
    static void setVerbose(bool verbose);
    [[nodiscard]] static bool isVerbose();
    // Replaces where lines go; an empty sink restores stderr. Returns the previous sink.
    static Sink setSink(Sink sink);
    // Silences stderr output of every level (the sink, when set, still receives lines).
    static void setQuiet(bool quiet);
};

}  // namespace engine
