#pragma once

#include <curl/curl.h>

#include <string>

namespace engine {

// The libcurl functions the HTTP client fetches with, found in the library on the client's
// worker thread the first time it fetches instead of linked into the program: libcurl and its
// TLS, Kerberos and LDAP libraries are some thirty shared libraries that would otherwise be
// opened before the first frame. The Debian package depends on the library by name, since its
// package tools only see linked libraries.
struct CurlLibrary {
    // The library's name as the dynamic loader finds it (its soname).
    static constexpr const char* kFile = "libcurl.so.4";

    // The library, opened and set up (curl_global_init) once for the rest of the process; null
    // when it cannot be, with the reason in `error`. Safe to call from any thread.
    static const CurlLibrary* open(std::string& error);

    decltype(&curl_global_init) globalInit = nullptr;
    decltype(&curl_easy_init) easyInit = nullptr;
    decltype(&curl_easy_setopt) easySetopt = nullptr;
    decltype(&curl_easy_perform) easyPerform = nullptr;
    decltype(&curl_easy_getinfo) easyGetinfo = nullptr;
    decltype(&curl_easy_cleanup) easyCleanup = nullptr;
    decltype(&curl_easy_strerror) easyStrerror = nullptr;
};

}  // namespace engine
