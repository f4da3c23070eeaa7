/*
 * Builds a list of folders that may hold the resources and picks the first that contains the
 * marker file. The steps share no state: the folder from programDir feeds candidates, whose list
 * feeds find, so the push order decides which copy wins.
 */
#include "app/ResourceLocator.h"

#include <SDL.h>
#include <sys/stat.h>

#ifndef PYRAMID_DEFAULT_RESOURCE_DIR
#define PYRAMID_DEFAULT_RESOURCE_DIR "resources"
#endif
#ifndef PYRAMID_INSTALLED_RESOURCE_DIR
#define PYRAMID_INSTALLED_RESOURCE_DIR "../share/pyramid"
#endif

std::vector<std::string> ResourceLocator::candidates(const std::string& programDir) {
    std::vector<std::string> folders;
    if (!programDir.empty()) {
        const std::string base = programDir.back() == '/' ? programDir : programDir + '/';
        folders.push_back(base + "resources");
        folders.push_back(base + PYRAMID_INSTALLED_RESOURCE_DIR);
    }
    folders.emplace_back(PYRAMID_DEFAULT_RESOURCE_DIR);
    return folders;
}

bool ResourceLocator::holdsResources(const std::string& folder) {
    struct stat st {};
    // An empty folder is refused first, since joining it with '/' would look under the file
    // system's root.
    return !folder.empty() && ::stat((folder + '/' + kMarkerFile).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string ResourceLocator::find(const std::vector<std::string>& folders) {
    for (const std::string& folder : folders) {
        if (holdsResources(folder)) return folder;
    }
    return {};
}

std::string ResourceLocator::programDir() {
    std::string dir;
    if (char* base = SDL_GetBasePath()) {
        dir = base;
        SDL_free(base);
    }
    return dir;
}
