/*
 * Opens a library and looks up its functions through SDL, keeping the text of the latest failure.
 */
#include "engine/media/SharedLibrary.h"

#include <SDL.h>

namespace engine {

SharedLibrary::SharedLibrary(const std::string& file) : file_(file) {
    handle_ = SDL_LoadObject(file.c_str());
    if (handle_ == nullptr) error_ = SDL_GetError();  // names the file and says why
}

void* SharedLibrary::find(const char* name) {
    // Leaves the constructor's error in place, as it holds the real reason.
    if (handle_ == nullptr) return nullptr;
    void* function = SDL_LoadFunction(handle_, name);
    if (function == nullptr) error_ = file_ + " has no " + name;
    return function;
}

}  // namespace engine
