#pragma once

#include <string>
#include <vector>

// Every resource file the game can name, by kind, as resource paths ("Pic/Card-BG-Default.png").
// Families (ranks, suits, court cards, card backs, backdrops) are spelled out with the same
// formatting rules the game uses, so a typo in a drawn file name shows up as a missing file.
struct ResourceManifest {
    std::vector<std::string> pictures;
    std::vector<std::string> fonts;
    std::vector<std::string> sounds;
    std::vector<std::string> particles;

    static ResourceManifest build();
};

// The built resource folder and a full path inside it.
std::string resourceRoot();
std::string resourcePath(const std::string& name);
// True when the asset tool has drawn into the resource folder (a build may leave it out).
bool resourcesGenerated();
