// Nine-slice pictures drawn at any scale and size show no seams where their pieces meet: no line
// of the backdrop between two pieces, no line of pixels out of the picture's own gradient. Both
// ways of drawing are checked: the software renderer's rectangle copies and the triangles that
// GPU renderers draw.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "FontTestSupport.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/core/View.h"
#include "engine/render/DrawContext.h"
#include "engine/render/NineSliceSprite.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;
constexpr float kScales[] = {0.25f, 0.4f, 0.5f, 0.75f, 1.0f, 1.3f, 1.5f, 2.0f, 2.7f, 3.0f, 4.0f};

enum class Path { RectangleCopies, Triangles };

struct Pixels {
    std::vector<Uint32> rgba;  // row by row from the top, R G B A bytes
    [[nodiscard]] SDL_Color at(int x, int y) const {
        const auto* p = reinterpret_cast<const Uint8*>(&rgba[static_cast<size_t>(y) * kWidth + x]);
        return {p[0], p[1], p[2], p[3]};
    }
};

class NineSliceSeamTest : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
        dir_ = testing_support::makeTempDir("seams");
        auto* director = engine::Director::share();
        director->reset();
        director->setView(std::make_unique<engine::View>("test", engine::Size{kWidth, kHeight}));
        renderer_ = engine::Renderer::create({"test", kWidth, kHeight, false, false});
        ASSERT_NE(renderer_, nullptr) << "no offscreen video";
        scene_ = engine::Scene::create();
    }
    void TearDown() override {
        engine::Director::share()->reset();
        scene_.reset();
        renderer_.reset();
        engine::TextureCache::share()->removeAllTextures();
    }

    // Places `sprite` scaled by `scale` with its bottom-left corner a fraction of a pixel off the
    // grid near the window's bottom-left, so that its left and bottom cuts are on screen.
    void place(engine::NineSliceSprite& sprite, float scale) {
        const engine::Size size = sprite.getContentSize();
        sprite.setScale(scale);
        sprite.setPosition(7.37f + size.width * scale / 2, 9.61f + size.height * scale / 2);
    }

    // The sprite's box in pixels (x right, y down), one pixel in from its edges, cut to the window.
    static SDL_Rect innerBox(const engine::NineSliceSprite& sprite) {
        const engine::Size size = sprite.getContentSize();
        const float w = size.width * sprite.getScaleX(), h = size.height * sprite.getScaleY();
        const float left = sprite.getPositionX() - w / 2, bottom = sprite.getPositionY() - h / 2;
        const int x0 = static_cast<int>(std::ceil(left)) + 1;
        const int x1 = std::min(kWidth, static_cast<int>(std::floor(left + w)) - 1);
        const int y0 = std::max(0, static_cast<int>(std::ceil(kHeight - (bottom + h))) + 1);
        const int y1 = static_cast<int>(std::floor(kHeight - bottom)) - 1;
        return {x0, y0, x1 - x0, y1 - y0};
    }

    Pixels draw(Path path, engine::Color4B backdrop) {
        renderer_->setClearColor(backdrop);
        if (path == Path::RectangleCopies) {
            auto frame = renderer_->capture(*scene_);
            EXPECT_TRUE(frame);
            if (!frame) return {};
            return copyOut(*frame);
        }
        SDL_Renderer* sdl = renderer_->sdlRenderer();
        SDL_SetRenderDrawColor(sdl, backdrop.r, backdrop.g, backdrop.b, 255);
        SDL_RenderClear(sdl);
        {
            // Design units are pixels here, y up.
            engine::DrawContext context(sdl, engine::AffineTransform{1, 0, 0, -1, 0, kHeight}, false);
            scene_->visit(context, engine::DrawState{});
        }
        Pixels out;
        out.rgba.resize(static_cast<size_t>(kWidth) * kHeight);
        SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_RGBA32, out.rgba.data(), kWidth * 4);
        return out;
    }

    static Pixels copyOut(const SDL_Surface& frame) {
        Pixels out;
        out.rgba.resize(static_cast<size_t>(kWidth) * kHeight);
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                const engine::Color4B c = engine::Renderer::pixelAt(frame, x, y);
                auto* p = reinterpret_cast<Uint8*>(&out.rgba[static_cast<size_t>(y) * kWidth + x]);
                p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
            }
        }
        return out;
    }

    std::string dir_;
    std::unique_ptr<engine::Renderer> renderer_;
    engine::RefPtr<engine::Scene> scene_;
};

const char* name(Path path) { return path == Path::Triangles ? "triangles" : "rectangle copies"; }

// An opaque picture whose red grows to the right and whose green grows downwards, blue fixed.
std::string writeGradient(const std::string& path, int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            auto* p = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4;
            p[0] = static_cast<Uint8>(20 + 3 * x), p[1] = static_cast<Uint8>(20 + 4 * y), p[2] = 100,
            p[3] = 255;
        }
    }
    IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
    return path;
}

TEST_F(NineSliceSeamTest, AGradientStaysUnbrokenAcrossEveryCutAtEveryScaleAndSize) {
    const std::string file = writeGradient(dir_ + "gradient.png", 60, 45);
    const engine::Size sizes[] = {{150, 60}, {97, 41}, {60, 45}, {250, 113}};
    for (const Path path : {Path::RectangleCopies, Path::Triangles}) {
        for (const engine::Size size : sizes) {
            for (const float scale : kScales) {
                scene_->removeAllChildren();
                auto sprite = engine::NineSliceSprite::create(file, size);
                ASSERT_TRUE(sprite);
                place(*sprite, scale);
                scene_->addChild(sprite);
                const Pixels seen = draw(path, {255, 0, 255, 255});
                ASSERT_FALSE(seen.rgba.empty());
                const SDL_Rect box = innerBox(*sprite);
                // Inside the box every pixel is the picture's (blue 100, never the magenta
                // backdrop); red never falls to the right and green never falls downwards.
                int broken = 0;
                std::ostringstream first;
                for (int y = box.y; y < box.y + box.h && broken == 0; ++y) {
                    for (int x = box.x; x < box.x + box.w; ++x) {
                        const SDL_Color c = seen.at(x, y);
                        const bool backdrop = std::abs(c.b - 100) > 2;
                        const bool leftward = x > box.x && c.r < seen.at(x - 1, y).r;
                        const bool upward = y > box.y && c.g < seen.at(x, y - 1).g;
                        if (backdrop || leftward || upward) {
                            if (broken++ == 0)
                                first << "(" << x << "," << y << ") " << int(c.r) << "," << int(c.g) << ","
                                      << int(c.b);
                        }
                    }
                }
                EXPECT_EQ(broken, 0) << name(path) << ", " << size.width << " x " << size.height << " at "
                                     << scale << ": seam at " << first.str();
            }
        }
    }
}

// The game's own panels and buttons, drawn over two different backdrops: along the bands that
// cross the whole picture through its stretched middle (clear of its rim), no pixel lets more of
// the backdrop through than the picture itself does there.
TEST_F(NineSliceSeamTest, TheGamesPanelsAndButtonsShowNoBackdropThroughTheirCuts) {
    const std::string resources = PYRAMID_RESOURCE_DIR;
    if (!std::filesystem::exists(resources + "/Pic/UI_play2.png")) GTEST_SKIP() << "no generated pictures";
    struct Case {
        const char* file;
        engine::Size size;
    };
    const Case cases[] = {
        {"Pic/UI-Color-grey.png", {150, 60}},     {"Pic/UI-Color-grey2.png", {250, 60}},
        {"Pic/UI_play2.png", {640, 450}},         {"Pic/UI-TitleBar-Black.png", {637, 115}},
        {"Pic/UI-Box-TipBox-Bg.png", {640, 320}}, {"Pic/UI-Title-Bg.png", {400, 90}},
        {"Pic/UI_Button_Blue.png", {220, 75}},    {"Pic/UI_Button_Green.png", {220, 75}},
        {"Pic/UI_Button_Grey.png", {220, 75}},    {"Pic/UI-Button-Green.png", {300, 90}},
        {"Pic/UI-Button-Blue.png", {300, 90}},    {"Pic/UI_Box_Menue.png", {180, 120}},
    };
    for (const Case& c : cases) {
        const std::string file = resources + "/" + c.file;
        SDL_Surface* loaded = IMG_Load(file.c_str());
        ASSERT_NE(loaded, nullptr) << file;
        SDL_Surface* picture = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        const int pw = picture->w, ph = picture->h;
        auto alpha = [&](int x, int y) {
            return static_cast<Uint8*>(picture->pixels)[y * picture->pitch + x * 4 + 3];
        };
        // The rim: columns and rows from each side, along the middle, less than half opaque.
        int rimL = 0, rimR = 0, rimT = 0, rimB = 0;
        while (rimL < pw / 3 && alpha(rimL, ph / 2) < 128) ++rimL;
        while (rimR < pw / 3 && alpha(pw - 1 - rimR, ph / 2) < 128) ++rimR;
        while (rimT < ph / 3 && alpha(pw / 2, rimT) < 128) ++rimT;
        while (rimB < ph / 3 && alpha(pw / 2, ph - 1 - rimB) < 128) ++rimB;
        // The least opaque pixel of the middle third's row and column bands inside the rim.
        int leastAlpha = 255;
        for (int y = rimT; y < ph - rimB; ++y)
            for (int x = pw / 3; x < 2 * pw / 3; ++x) leastAlpha = std::min<int>(leastAlpha, alpha(x, y));
        for (int y = ph / 3; y < 2 * ph / 3; ++y)
            for (int x = rimL; x < pw - rimR; ++x) leastAlpha = std::min<int>(leastAlpha, alpha(x, y));
        SDL_FreeSurface(picture);
        const int allowed = (255 - leastAlpha) * 255 / 255 + 24;  // backdrops differ by 255 in red

        for (const Path path : {Path::RectangleCopies, Path::Triangles}) {
            for (const float scale : kScales) {
                scene_->removeAllChildren();
                auto sprite = engine::NineSliceSprite::create(file, c.size);
                ASSERT_TRUE(sprite) << file;
                place(*sprite, scale);
                scene_->addChild(sprite);
                const Pixels red = draw(path, {255, 0, 0, 255});
                const Pixels black = draw(path, {0, 0, 0, 255});
                const SDL_Rect box = innerBox(*sprite);
                const float w = c.size.width * scale, h = c.size.height * scale;
                const float left = sprite->getPositionX() - w / 2,
                            top = kHeight - (sprite->getPositionY() + h / 2);
                // Corners keep the picture's pixels; the rim is `rim × scale` pixels wide.
                const float cutL = left + pw / 3.0f * scale, cutR = left + w - pw / 3.0f * scale;
                const float cutT = top + ph / 3.0f * scale, cutB = top + h - ph / 3.0f * scale;
                auto inBands = [&](int x, int y) {
                    const bool insideRimX = x >= left + rimL * scale + 2 && x <= left + w - rimR * scale - 3;
                    const bool insideRimY = y >= top + rimT * scale + 2 && y <= top + h - rimB * scale - 3;
                    const bool middleX = x >= cutL - 2 && x <= cutR + 2;
                    const bool middleY = y >= cutT - 2 && y <= cutB + 2;
                    return (middleX && insideRimY) || (middleY && insideRimX);
                };
                int broken = 0;
                std::ostringstream first;
                for (int y = box.y; y < box.y + box.h; ++y) {
                    for (int x = box.x; x < box.x + box.w; ++x) {
                        if (!inBands(x, y)) continue;
                        const int through = red.at(x, y).r - black.at(x, y).r;
                        if (through > allowed && broken++ == 0)
                            first << "(" << x << "," << y << ") " << through;
                    }
                }
                EXPECT_EQ(broken, 0) << c.file << " " << name(path) << " at " << scale
                                     << ": backdrop through " << broken << " pixels, first " << first.str();
            }
        }
    }
}

}  // namespace
