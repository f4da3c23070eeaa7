// Every resource the game names exists in the built resource folder and loads through the
// engine's own loaders: pictures decode, fonts parse with their pages and hold every character
// of every language file, sounds open in the mixer, particle files parse with their textures.

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_mixer.h>
#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "ResourceManifest.h"
#include "engine/fx/ParticleConfig.h"
#include "engine/fx/Plist.h"
#include "engine/platform/FileSystem.h"
#include "engine/render/TextureCache.h"
#include "engine/text/BitmapFont.h"
#include "engine/text/BitmapFontCache.h"
#include "engine/text/Utf8.h"
#include "screen/LabelText.h"

namespace {

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string folderOf(const std::string& name) {
    const auto slash = name.rfind('/');
    return slash == std::string::npos ? std::string() : name.substr(0, slash + 1);
}

// Every text of every language file (the second attribute of each entry), without its colour
// mark-up, by file name.
std::vector<std::pair<std::string, std::string>> languageTexts() {
    std::vector<std::pair<std::string, std::string>> texts;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(resourcePath("data/lang"))) {
        if (entry.path().extension() == ".xml") files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        tinyxml2::XMLDocument doc;
        if (doc.LoadFile(file.c_str()) != tinyxml2::XML_SUCCESS || !doc.RootElement()) {
            texts.emplace_back(file.filename().string(), "");  // reported by the language tests
            continue;
        }
        for (auto* e = doc.RootElement()->FirstChildElement(); e; e = e->NextSiblingElement()) {
            const tinyxml2::XMLAttribute* key = e->FirstAttribute();
            if (key && key->Next())
                texts.emplace_back(file.filename().string(),
                                   LabelText::filterColorSign(key->Next()->Value()));
        }
    }
    return texts;
}

class ResourceManifestTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!resourcesGenerated())
            GTEST_SKIP() << "this build does not draw its resources (PYRAMID_BUILD_ASSETS off)";
        engine::FileSystem::share()->setResourceRoot(resourceRoot());
        engine::FileSystem::share()->setSearchPaths({""});
    }
    const ResourceManifest manifest_ = ResourceManifest::build();
};

TEST_F(ResourceManifestTest, EveryNamedPictureDecodes) {
    for (const std::string& name : manifest_.pictures) {
        const engine::TexturePtr texture = engine::TextureCache::share()->addImage(name);
        ASSERT_NE(texture, nullptr) << name;
        EXPECT_GT(texture->width(), 0) << name;
        EXPECT_GT(texture->height(), 0) << name;
    }
    engine::TextureCache::share()->removeAllTextures();
}

TEST_F(ResourceManifestTest, BackdropsAreJpegsAboutOneThousandUnitsSquare) {
    for (int id = 1; id <= 9; ++id) {
        char name[64];
        std::snprintf(name, sizeof name, "uiforms/ui/GameBg/BG%02d.jpg", id);
        const std::string bytes = readAll(resourcePath(name));
        ASSERT_GE(bytes.size(), 4u) << name;
        EXPECT_EQ(static_cast<unsigned char>(bytes[0]), 0xffu) << name << " is not a JPEG";
        EXPECT_EQ(static_cast<unsigned char>(bytes[1]), 0xd8u) << name << " is not a JPEG";
        SDL_Surface* s = IMG_Load(resourcePath(name).c_str());
        ASSERT_NE(s, nullptr) << name;
        // Big enough to cover a 1280-unit window when scaled up a little, small enough that all
        // nine fit in memory at once.
        EXPECT_GE(s->w, 960) << name;
        EXPECT_LE(s->w, 1100) << name;
        EXPECT_EQ(s->w, s->h) << name;
        SDL_FreeSurface(s);
    }
}

TEST_F(ResourceManifestTest, FontsLoadWithTheirPagesAndHoldPrintableAscii) {
    for (const std::string& name : manifest_.fonts) {
        const engine::BitmapFontPtr font = engine::BitmapFontCache::share()->load(name);
        ASSERT_NE(font, nullptr) << name;
        EXPECT_GT(font->lineHeight(), 40) << name << ": labels are drawn scaled down, so the font is large";
        ASSERT_EQ(font->pageCount(), font->pageFiles().size()) << name;
        // Every glyph lies inside its page.
        for (char32_t c = 0x20; c < 0x7f; ++c) {
            const engine::Glyph* g = font->glyph(c);
            ASSERT_NE(g, nullptr) << name << " lacks ASCII " << static_cast<int>(c);
            const engine::TexturePtr& page = font->page(g->page);
            EXPECT_LE(g->x + g->width, page->width()) << name << " char " << static_cast<int>(c);
            EXPECT_LE(g->y + g->height, page->height()) << name << " char " << static_cast<int>(c);
            EXPECT_GT(g->xadvance, 0) << name << " char " << static_cast<int>(c);
        }
    }
}

TEST_F(ResourceManifestTest, TheTextFontHoldsEveryCharacterOfEveryLanguageFile) {
    // Every language is drawn with this one font, so a character it lacks is a gap on screen.
    const engine::BitmapFontPtr font =
        engine::BitmapFontCache::share()->load("fonts/tarnquil_pictographic.fnt");
    ASSERT_NE(font, nullptr);
    const auto texts = languageTexts();
    ASSERT_FALSE(texts.empty()) << "no language file in " << resourcePath("data/lang");
    std::map<std::string, std::set<char32_t>> missing;  // by file
    for (const auto& [file, text] : texts) {
        for (char32_t c : engine::Utf8::decode(text)) {
            if (c > 0x20 && c != 0xa0 && font->glyph(c) == nullptr) missing[file].insert(c);
        }
    }
    for (const auto& [file, codes] : missing) {
        std::ostringstream list;
        for (char32_t c : codes) list << " U+" << std::hex << static_cast<unsigned>(c);
        ADD_FAILURE() << file << ": " << codes.size() << " characters without a glyph:" << list.str();
    }
}

TEST_F(ResourceManifestTest, SoundsAreRealMp3OrWavAsTheirNamesSayAndOpenInTheMixer) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
    ASSERT_EQ(Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024), 0) << Mix_GetError();
    for (const std::string& name : manifest_.sounds) {
        const std::string bytes = readAll(resourcePath(name));
        ASSERT_GE(bytes.size(), 128u) << name;
        if (name.ends_with(".wav")) {
            EXPECT_EQ(bytes.substr(0, 4), "RIFF") << name;
        } else {
            // An ID3 tag or an MPEG frame sync: not a WAV in disguise.
            const bool id3 = bytes.compare(0, 3, "ID3") == 0;
            const bool sync = static_cast<unsigned char>(bytes[0]) == 0xff &&
                              (static_cast<unsigned char>(bytes[1]) & 0xe0) == 0xe0;
            EXPECT_TRUE(id3 || sync) << name << " is not an MP3";
        }
        Mix_Chunk* chunk = Mix_LoadWAV(resourcePath(name).c_str());
        EXPECT_NE(chunk, nullptr) << name << ": " << Mix_GetError();
        if (chunk) {
            // Short effects: a tenth of a second to two seconds of stereo 16-bit sound.
            const double seconds = chunk->alen / (44100.0 * 4);
            EXPECT_GT(seconds, 0.05) << name;
            EXPECT_LT(seconds, 2.5) << name;
            Mix_FreeChunk(chunk);
        }
    }
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

TEST_F(ResourceManifestTest, ParticleFilesParseAndTheirTexturesDecode) {
    for (const std::string& name : manifest_.particles) {
        auto plist = engine::Plist::parse(readAll(resourcePath(name)), name);
        ASSERT_TRUE(plist.has_value()) << name;
        auto config = engine::ParticleConfig::fromPlist(*plist, name);
        ASSERT_TRUE(config.has_value()) << name;
        EXPECT_GT(config->maxParticles, 0) << name;
        EXPECT_GT(config->emissionRate, 0) << name;
        EXPECT_TRUE(config->additive) << name << ": sparkles add light";
        ASSERT_FALSE(config->textureFileName.empty()) << name;
        EXPECT_NE(engine::TextureCache::share()->addImage(folderOf(name) + config->textureFileName), nullptr)
            << name << " texture " << config->textureFileName;
    }
    // The row-cleared burst ends by itself; the rating board's shine runs as long as the board.
    auto rowClear = engine::Plist::parse(readAll(resourcePath("effect/row-clear.plist")), "row-clear");
    ASSERT_TRUE(rowClear.has_value());
    EXPECT_GT(engine::ParticleConfig::fromPlist(*rowClear, "row-clear")->duration, 0);
}

}  // namespace

namespace {

// Layouts name their pictures, fonts and nested layouts by resource name; each must resolve the
// way the game resolves it, through the file system's search paths.
TEST_F(ResourceManifestTest, EveryResourceThatALayoutNamesExists) {
    std::vector<std::filesystem::path> layouts;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(resourceRoot())) {
        if (entry.is_regular_file() && entry.path().extension() == ".csb") layouts.push_back(entry.path());
    }
    if (layouts.empty()) GTEST_SKIP() << "no layout files in " << resourceRoot();
    std::sort(layouts.begin(), layouts.end());
    const std::regex quoted(R"re("([^"\\]+\.(png|jpg|fnt|plist|csb))")re");
    for (const auto& layout : layouts) {
        const std::string text = readAll(layout.string());
        const std::string shortName = std::filesystem::relative(layout, resourceRoot()).string();
        for (auto it = std::sregex_iterator(text.begin(), text.end(), quoted); it != std::sregex_iterator();
             ++it) {
            const std::string name = (*it)[1];
            EXPECT_TRUE(engine::FileSystem::share()->isFileExist(name)) << shortName << " names " << name;
            if (name.ends_with(".png") || name.ends_with(".jpg")) {
                EXPECT_NE(engine::TextureCache::share()->addImage(name), nullptr)
                    << shortName << " names " << name;
            }
        }
    }
    engine::TextureCache::share()->removeAllTextures();
}

}  // namespace
