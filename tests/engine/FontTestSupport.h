#pragma once

// Small files the engine tests write into a temporary folder: plain pictures and a tiny
// bitmap font whose metrics make layouts easy to reason about.

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "engine/platform/Log.h"
#include "platform/TempDir.h"

namespace testing_support {

inline std::string makeTempDir(const std::string& prefix) {
    std::string pattern = "/tmp/pyramid-" + prefix + "-XXXXXX";
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    const char* dir = ::mkdtemp(buffer.data());
    return dir ? std::string(dir) + "/" : std::string("/tmp/");
}

inline void writeFile(const std::string& path, const std::string& content) {
    std::ofstream out(path, std::ios::binary);
    out << content;
}

// A picture of one colour; `jpeg` writes a JPEG instead of a PNG.
struct Rgba {
    uint8_t r, g, b, a;
};

inline bool writePicture(const std::string& path, int w, int h, Rgba color, bool jpeg = false) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return false;
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, color.r, color.g, color.b, color.a));
    const int rc = jpeg ? IMG_SaveJPG(s, path.c_str(), 95) : IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
    return rc == 0;
}

// The test font: line height 20; every printable ASCII character is an 8 × 16 block drawn one
// unit right and two units down from its pen position and advances 10; the space advances 10;
// the four characters of "中文日本" are 18 × 18 and advance 20; "AV" kerns by -3.
inline constexpr int kLineHeight = 20;
inline constexpr int kAdvance = 10;
inline constexpr int kWideAdvance = 20;

inline std::string testFontText(const std::string& pageFile) {
    std::string fnt =
        "info face=\"Test Font\" size=16 bold=0 italic=0 charset=\"\" unicode=1\n"
        "common lineHeight=20 base=16 scaleW=64 scaleH=64 pages=1 packed=0\n"
        "page id=0 file=\"" +
        pageFile +
        "\"\n"
        "chars count=99\n"
        "char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=10 page=0 chnl=15\n";
    for (int c = 33; c < 127; ++c) {
        fnt += "char id=" + std::to_string(c) +
               " x=0 y=0 width=8 height=16 xoffset=1 yoffset=2 xadvance=10 page=0 chnl=15\n";
    }
    // 中 文 日 本, and the Japanese full stop and opening quote.
    for (int c : {0x4E2D, 0x6587, 0x65E5, 0x672C, 0x3002, 0x300C}) {
        fnt += "char id=" + std::to_string(c) +
               " x=20 y=20 width=18 height=18 xoffset=1 yoffset=1 xadvance=20 page=0 chnl=15\n";
    }
    fnt += "kernings count=1\nkerning first=65 second=86 amount=-3\n";
    return fnt;
}

// Writes "<dir>test.fnt" and its white page "<dir>test_0.png"; returns the .fnt path.
inline std::string writeTestFont(const std::string& dir, bool withPage = true) {
    writeFile(dir + "test.fnt", testFontText("test_0.png"));
    if (withPage) writePicture(dir + "test_0.png", 64, 64, {255, 255, 255, 255});
    return dir + "test.fnt";
}

}  // namespace testing_support
