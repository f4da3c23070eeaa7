/*
 * Fills one process-wide table of libcurl functions under a lock, so that threads arriving
 * together set it up once. A failed attempt is not remembered, and the next call tries again.
 */
#include "engine/media/CurlLibrary.h"

#include <mutex>

#include "engine/media/SharedLibrary.h"

namespace engine {

namespace {

// Stops at the first name not found, which may leave the table partly filled; open() then returns
// null instead of the table.
bool bindAll(SharedLibrary& library, CurlLibrary& curl) {
    return library.bind(curl.globalInit, "curl_global_init") &&
           library.bind(curl.easyInit, "curl_easy_init") &&
           library.bind(curl.easySetopt, "curl_easy_setopt") &&
           library.bind(curl.easyPerform, "curl_easy_perform") &&
           library.bind(curl.easyGetinfo, "curl_easy_getinfo") &&
           library.bind(curl.easyCleanup, "curl_easy_cleanup") &&
           library.bind(curl.easyStrerror, "curl_easy_strerror");
}

}  // namespace

const CurlLibrary* CurlLibrary::open(std::string& error) {
    static std::mutex mutex;
    static CurlLibrary curl;
    static bool ready = false;
    std::lock_guard lock(mutex);
    if (ready) return &curl;
    SharedLibrary library(kFile);
    if (!library.isOpen() || !bindAll(library, curl)) {
        error = library.error();
        return nullptr;
    }
    if (curl.globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        error = "libcurl could not be set up";
        return nullptr;
    }
    ready = true;
    return &curl;
}

}  // namespace engine
