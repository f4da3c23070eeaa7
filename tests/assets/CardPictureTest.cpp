// The card pictures fit the way the card sprite composes them: the 10 % margin of the face
// background, the three face pictures inside the visible card in both styles, backs covering
// the same area as faces, red and black where they belong.

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "ResourceManifest.h"

namespace {

// A decoded picture with its rows packed one after another. A width of 0 marks a picture that
// could not be loaded.
struct Rgba {
    int w = 0, h = 0;
    std::vector<unsigned char> px;  // r, g, b, a per pixel
    [[nodiscard]] const unsigned char* at(int x, int y) const {
        // In a picture 10 wide, pixel (3, 2) starts at byte (2 * 10 + 3) * 4 = 92. There is no
        // range check, so callers must stay inside w and h.
        return &px[(static_cast<size_t>(y) * w + x) * 4];
    }
    [[nodiscard]] bool ok() const { return w > 0; }
};

Rgba load(const std::string& name) {
    Rgba out;
    SDL_Surface* raw = IMG_Load(resourcePath(name).c_str());
    if (!raw) return out;
    // Whatever format the file has, the bytes come out in the order r, g, b, a, so alpha is at
    // index 3 in all the checks below.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    if (!s) return out;
    out.w = s->w;
    out.h = s->h;
    out.px.resize(static_cast<size_t>(s->w) * s->h * 4);
    for (int y = 0; y < s->h; ++y) {
        // A surface row can be longer than its pixels, so the source steps by pitch and the copy
        // by w * 4, which drops the padding.
        const auto* row = static_cast<const unsigned char*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch;
        std::copy(row, row + s->w * 4, out.px.begin() + static_cast<ptrdiff_t>(y) * s->w * 4);
    }
    SDL_FreeSurface(s);
    return out;
}

// The box of pixels with visible ink, in the picture's own pixels.
struct Box {
    // x1 and y1 lie one past the last inked pixel, so x1 - x0 is the width.
    int x0, y0, x1, y1;
};

Box inkBox(const Rgba& p) {
    // Starts inside out so that the first inked pixel sets all four sides. A picture without ink
    // keeps x1 = -1.
    Box b{p.w, p.h, -1, -1};
    for (int y = 0; y < p.h; ++y) {
        for (int x = 0; x < p.w; ++x) {
            // Alpha up to 24 of 255, about 9 %, counts as empty, so faint edge pixels do not widen
            // the box.
            if (p.at(x, y)[3] > 24) {
                b.x0 = std::min(b.x0, x);
                b.y0 = std::min(b.y0, y);
                b.x1 = std::max(b.x1, x + 1);
                b.y1 = std::max(b.y1, y + 1);
            }
        }
    }
    return b;
}

// Style 1 has the plain file name, style 2 gets "-s2".
std::string suffix(int style) { return style == 1 ? "" : "-s" + std::to_string(style); }
const char* const kSuits[] = {"Spades", "Hearts", "Clubs", "Diamonds"};

// Rank 7 in red and style 2 gives Pic/Card-Red-Num-07-s2.png.
std::string numberName(int rank, bool red, int style) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "Pic/Card-%s-Num-%02d%s.png", red ? "Red" : "Black", rank,
                  suffix(style).c_str());
    return buf;
}

class CardPictureTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!resourcesGenerated())
            GTEST_SKIP() << "this build does not draw its resources (PYRAMID_BUILD_ASSETS off)";
        face_ = load("Pic/Card-BG-Default.png");
        // A fatal failure here keeps the test body from running, which matters because the tests
        // take their measures from the size of this face.
        ASSERT_TRUE(face_.ok());
    }

    // A picture placed as the card sprite places it (centre offset as fractions of the face
    // size, y up, and a scale) must keep its ink inside the visible 90 % of the card.
    void expectInsideCard(const std::string& name, double fx, double fy, double scale) {
        const Rgba pic = load(name);
        ASSERT_TRUE(pic.ok()) << name;
        const Box ink = inkBox(pic);
        // Without this stop a blank picture would pass: its inside-out box puts left far to the
        // right and right far to the left, and both limits hold.
        ASSERT_GE(ink.x1, 0) << name << " is empty";
        const double cx = fx * face_.w, cy = fy * face_.h;  // from the card centre, y up
        // For a face 200 wide, fx = -0.19 puts the centre at -38. A picture 40 wide with ink from
        // 4 to 36 at scale 0.9 then reaches from -38 - 14.4 = -52.4 to -23.6, within the limit of
        // 90.
        const double left = cx + (ink.x0 - pic.w / 2.0) * scale, right = cx + (ink.x1 - pic.w / 2.0) * scale;
        // Picture rows count downwards but card y goes up, so the ink's first row y0 gives the top
        // edge.
        const double top = cy + (pic.h / 2.0 - ink.y0) * scale, bottom = cy + (pic.h / 2.0 - ink.y1) * scale;
        const double halfW = 0.45 * face_.w, halfH = 0.45 * face_.h;
        EXPECT_GE(left, -halfW) << name;
        EXPECT_LE(right, halfW) << name;
        EXPECT_LE(top, halfH) << name;
        EXPECT_GE(bottom, -halfH) << name;
    }

    Rgba face_;
};

TEST_F(CardPictureTest, VisibleCardFillsExactlyTheInnerNinetyPercentOfTheFaceBackground) {
    const int midY = face_.h / 2, midX = face_.w / 2;
    // The 10 % margin is split over two sides. A face 200 wide has 10 pixels on each, and the
    // probes at 12 and 8 stay two pixels off the edge, clear of rounding and smoothing.
    const int marginX = static_cast<int>(std::lround(face_.w * 0.05));
    const int marginY = static_cast<int>(std::lround(face_.h * 0.05));
    EXPECT_EQ(face_.at(midX, midY)[3], 255);
    EXPECT_EQ(face_.at(marginX + 2, midY)[3], 255) << "the card starts where the margin ends";
    EXPECT_EQ(face_.at(midX, marginY + 2)[3], 255);
    EXPECT_LT(face_.at(marginX - 2, midY)[3], 128) << "only a faint shadow lies in the margin";
    EXPECT_LT(face_.at(midX, marginY - 2)[3], 128);
    EXPECT_LT(face_.at(0, 0)[3], 40);
}

TEST_F(CardPictureTest, CardsAreDrawnAtAboutTheirNaturalSizeOnA720UnitWindow) {
    // The table scales every card by ((720 - 16) / 7) / (0.9 w); near 1 the pictures stay crisp.
    const double scale = ((720.0 - 16) / 7) / (face_.w * 0.9);
    // (720 - 16) / 7 is about 100.6, so the two limits accept face pictures from 94 to 131 pixels
    // wide.
    EXPECT_GT(scale, 0.85);
    EXPECT_LT(scale, 1.2);
}

TEST_F(CardPictureTest, FacePicturesStayInsideTheVisibleCardInBothStyles) {
    // X and Y are fractions of the face size from its centre, y up. bigY is the height of the
    // large middle picture, which has no sideways offset.
    struct Layout {
        int style;
        double numX, numY, numScale, markX, markY, markScale, bigY;
    };
    // These numbers are written out here, not read from the card sprite, so a change to its layout
    // has to be repeated in this table.
    const Layout layouts[] = {{1, -0.19, 0.29, 0.9, 0.19, 0.29, 0.55, -0.15},
                              {2, -0.2, 0.32, 0.8, 0.19, 0.29, 0.5, -0.12}};
    for (const Layout& l : layouts) {
        for (int rank = 1; rank <= 13; ++rank) {
            for (bool red : {false, true})
                expectInsideCard(numberName(rank, red, l.style), l.numX, l.numY, l.numScale);
        }
        for (const char* suit : kSuits) {
            const std::string mark = std::string("Pic/Card-Color-") + suit + suffix(l.style) + ".png";
            expectInsideCard(mark, l.markX, l.markY, l.markScale);
            // The same suit picture is checked a second time at full size in the middle of the
            // card, where the court pictures also go.
            expectInsideCard(mark, 0, l.bigY, 1.0);
            for (const char* court : {"Jack", "Queen", "King"}) {
                expectInsideCard(std::string("Pic/Card-Texture-") + court + suit + suffix(l.style) + ".png",
                                 0, l.bigY, 1.0);
            }
        }
    }
}

TEST_F(CardPictureTest, CardBacksCoverTheSameAreaAsAFaceOnTheTable) {
    // The back is drawn at (card scale - 0.03) inside the card node, the face at 1.
    const double cardScale = ((720.0 - 16) / 7) / (face_.w * 0.9);
    const double faceW = face_.w * 0.9 * cardScale, faceH = face_.h * 0.9 * cardScale;
    for (int id = 1; id <= 10; ++id) {
        char name[64];
        std::snprintf(name, sizeof name, "uiforms/ui/Card/Bg/Card-Back-BG-%02d.png", id);
        const Rgba back = load(name);
        ASSERT_TRUE(back.ok()) << name;
        // The back sits inside a node that is already scaled, so the two scales multiply. With a
        // face 112 wide cardScale is about 0.998 and s about 0.966, so a back 104 wide shows at
        // about 100.4 against a faceW of 100.6.
        const double s = cardScale * (cardScale - 0.03);
        // The back's full picture size is compared, with no margin taken off as there is for the
        // face.
        EXPECT_NEAR(back.w * s, faceW, faceW * 0.03) << name;
        EXPECT_NEAR(back.h * s, faceH, faceH * 0.03) << name;
        EXPECT_EQ(back.at(back.w / 2, back.h / 2)[3], 255) << name << " is opaque";
    }
}

TEST_F(CardPictureTest, RedSuitsAreRedAndBlackSuitsDark) {
    auto meanInk = [](const Rgba& p, double& r, double& g, double& b) {
        double n = 0;
        r = g = b = 0;
        for (int y = 0; y < p.h; ++y) {
            for (int x = 0; x < p.w; ++x) {
                const unsigned char* c = p.at(x, y);
                // Only nearly solid pixels count, so soft edges do not shift the mean colour.
                if (c[3] < 200) continue;
                r += c[0];
                g += c[1];
                b += c[2];
                ++n;
            }
        }
        // With no solid pixel the means stay 0 instead of dividing by zero.
        if (n > 0) r /= n, g /= n, b /= n;
    };
    for (int style = 1; style <= 2; ++style) {
        for (int rank : {1, 7, 10, 13}) {
            double r, g, b;
            meanInk(load(numberName(rank, true, style)), r, g, b);
            // A mean red of 200 needs a mean green below 125.
            EXPECT_GT(r, 1.6 * g) << numberName(rank, true, style);
            meanInk(load(numberName(rank, false, style)), r, g, b);
            // The three means together must stay under 270, an average of 90 per channel.
            EXPECT_LT(r + g + b, 3 * 90) << numberName(rank, false, style);
        }
    }
}

TEST_F(CardPictureTest, StyleTwoLooksClearlyDifferentFromStyleOne) {
    // Compare each style-2 picture with its style-1 twin: mean colour distance over the union of
    // their ink, after centring both on one canvas.
    auto distance = [](const Rgba& a, const Rgba& b) {
        const int w = std::max(a.w, b.w), h = std::max(a.h, b.h);
        double sum = 0;
        int n = 0;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                auto sample = [&](const Rgba& p, int c) {
                    // Centres the picture on the shared canvas: one 40 wide on a canvas of 50
                    // starts at x = 5, and points outside it read as clear.
                    int px = x - (w - p.w) / 2, py = y - (h - p.h) / 2;
                    if (px < 0 || py < 0 || px >= p.w || py >= p.h) return 0.0;
                    const unsigned char* v = p.at(px, py);
                    // Colour is weighted by alpha, so the hidden colour of a clear pixel adds
                    // nothing: 200 at alpha 51 counts as 40.
                    return c == 3 ? v[3] : v[c] * v[3] / 255.0;
                };
                // Skipped only when both pictures are clear here. Ink in just one of them counts,
                // so a different shape raises the distance as well as a different colour.
                if (sample(a, 3) < 24 && sample(b, 3) < 24) continue;
                for (int c = 0; c < 4; ++c) sum += std::fabs(sample(a, c) - sample(b, c));
                ++n;
            }
        }
        // Averaged over pixels and the four channels, so the result lies between 0 and 255. Two
        // pictures without ink give 0 and fail the checks below.
        return n ? sum / n / 4 : 0.0;
    };
    for (const char* suit : kSuits) {
        for (const char* court : {"Jack", "Queen", "King"}) {
            const std::string base = std::string("Pic/Card-Texture-") + court + suit;
            EXPECT_GT(distance(load(base + ".png"), load(base + "-s2.png")), 30) << base;
        }
    }
    // Numbers are compared in black only, and against a lower limit than the court pictures.
    for (int rank : {1, 5, 10, 12})
        EXPECT_GT(distance(load(numberName(rank, false, 1)), load(numberName(rank, false, 2))), 20);
}

}  // namespace
