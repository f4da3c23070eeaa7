#pragma once

#include <cstdarg>
#include <functional>
#include <string>

namespace engine {

// The platform log: free-text debug lines that nothing depends on. Lines go to stderr unless a
// sink is installed (tests capture lines this way).
class Log {
public:
    using Sink = std::function<void(const std::string& line)>;

    // printf-style line; a trailing newline is added.
    static void debug(const char* format, ...) __attribute__((format(printf, 1, 2)));
    static void write(const std::string& line);

    // Replaces where lines go; an empty sink restores stderr. Returns the previous sink.
    static Sink setSink(Sink sink);
    // Silences stderr output (the sink, when set, still receives lines).
    static void setQuiet(bool quiet);
};

}  // namespace engine
