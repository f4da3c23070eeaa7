// Every resource the game names exists in the built resource folder and loads: pictures
// decode, fonts parse with their pages, sounds open in the mixer, particle files parse with
// their textures.

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "ResourceManifest.h"
#include "engine/fx/ParticleConfig.h"
#include "engine/fx/Plist.h"
#include "engine/text/BitmapFont.h"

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

class ResourceManifestTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::is_directory(resourceRoot())) GTEST_SKIP() << "no built resources at " << resourceRoot();
    }
    const ResourceManifest manifest_ = ResourceManifest::build();
};

TEST_F(ResourceManifestTest, EveryNamedPictureDecodes) {
    for (const std::string& name : manifest_.pictures) {
        SDL_Surface* s = IMG_Load(resourcePath(name).c_str());
        EXPECT_NE(s, nullptr) << name << ": " << IMG_GetError();
        if (s) {
            EXPECT_GT(s->w, 0) << name;
            EXPECT_GT(s->h, 0) << name;
            SDL_FreeSurface(s);
        }
    }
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

TEST_F(ResourceManifestTest, FontsParseAndTheirPagesDecode) {
    for (const std::string& name : manifest_.fonts) {
        const std::string text = readAll(resourcePath(name));
        auto font = engine::BitmapFont::parse(text, name);
        ASSERT_NE(font, nullptr) << name;
        EXPECT_GT(font->lineHeight(), 40) << name << ": labels are drawn scaled down, so the font is large";
        EXPECT_GE(font->glyphCount(), 95u) << name;
        ASSERT_FALSE(font->pageFiles().empty()) << name;
        std::vector<SDL_Surface*> pages;
        for (const std::string& page : font->pageFiles()) {
            SDL_Surface* s = IMG_Load(resourcePath(folderOf(name) + page).c_str());
            EXPECT_NE(s, nullptr) << name << " page " << page;
            pages.push_back(s);
        }
        // Every glyph lies inside its page.
        for (char32_t c = 0x20; c < 0x7f; ++c) {
            const engine::Glyph* g = font->glyph(c);
            ASSERT_NE(g, nullptr) << name << " lacks ASCII " << static_cast<int>(c);
            SDL_Surface* page = pages.at(static_cast<size_t>(g->page));
            if (!page) continue;
            EXPECT_LE(g->x + g->width, page->w) << name << " char " << static_cast<int>(c);
            EXPECT_LE(g->y + g->height, page->h) << name << " char " << static_cast<int>(c);
            EXPECT_GT(g->xadvance, 0) << name << " char " << static_cast<int>(c);
        }
        for (SDL_Surface* s : pages) SDL_FreeSurface(s);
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
        SDL_Surface* s = IMG_Load(resourcePath(folderOf(name) + config->textureFileName).c_str());
        EXPECT_NE(s, nullptr) << name << " texture " << config->textureFileName;
        if (s) SDL_FreeSurface(s);
    }
    // The row-cleared burst ends by itself; the rating board's shine runs as long as the board.
    auto rowClear = engine::Plist::parse(readAll(resourcePath("effect/row-clear.plist")), "row-clear");
    ASSERT_TRUE(rowClear.has_value());
    EXPECT_GT(engine::ParticleConfig::fromPlist(*rowClear, "row-clear")->duration, 0);
}

}  // namespace
