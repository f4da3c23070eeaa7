#pragma once

#include <string>

namespace engine {

// A shared library opened while the game runs rather than by the dynamic loader at the start:
// the sound and network libraries bring dozens of their own that the first frame has no use
// for. Once open it stays open for the rest of the process, since threads it started (the
// sound mixer's) may still be running its code.
class SharedLibrary {
public:
    // Opens `file`, a library name looked for as the dynamic loader looks for one.
    explicit SharedLibrary(const std::string& file);

    [[nodiscard]] bool isOpen() const { return handle_ != nullptr; }
    // Why the library or the last function asked for could not be had; "" when all went well.
    [[nodiscard]] const std::string& error() const { return error_; }

    // Points `function` at the library's function `name`; false when the library has none.
    template <typename Function>
    bool bind(Function& function, const char* name) {
        function = reinterpret_cast<Function>(find(name));
        return function != nullptr;
    }

private:
    void* find(const char* name);

    std::string file_;
    void* handle_ = nullptr;
    std::string error_;
};

}  // namespace engine
