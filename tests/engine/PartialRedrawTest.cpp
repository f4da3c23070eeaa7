// The software renderer redraws only where a frame changed; such frames must equal frames drawn
// whole, pixel for pixel, after any number of them in a row.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "RenderTestSupport.h"
#include "engine/render/ScaledPictureCache.h"
#include "engine/render/Sprite.h"
#include "engine/text/Label.h"

using engine::RefPtr;
using engine::Renderer;
using engine::Sprite;

namespace {

// Random pixels (a fixed seed): a copy that picks a wrong source pixel anywhere shows up. The
// alpha is random too, only on a rim of `rim` pixels when that is not 0 (an opaque middle, as
// cards have).
engine::TexturePtr noise(const std::string& name, int w, int h, bool opaque, unsigned seed, int rim = 0) {
    // Both formats take four bytes a pixel, so the loop can fill the picture as one array of w * h
    // values. The opaque one has no alpha channel, and SDL_MapRGBA ignores the alpha there.
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, opaque ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_RGBA32);
    std::mt19937 random(seed);
    auto* pixels = static_cast<Uint32*>(s->pixels);
    for (int i = 0; i < w * h; ++i) {
        const unsigned r = random();
        const int x = i % w, y = i / w;
        const bool middle = rim > 0 && x >= rim && y >= rim && x < w - rim && y < h - rim;
        // Outside the middle, about a third of the pixels are opaque, a third clear and a third
        // have an alpha from bits 8 to 15. A 56 by 78 card with a rim of 5 is opaque for x 5..50
        // and y 5..72.
        const Uint8 alpha = middle || r % 3 == 0 ? 255 : r % 3 == 1 ? 0 : static_cast<Uint8>(r >> 8);
        pixels[i] = SDL_MapRGBA(s->format, r >> 16, r >> 20, r >> 24, alpha);
    }
    // Each test builds the table twice under the same names. The fixed seeds give equal pixels
    // both times, so a texture kept from the first run would match the second.
    return engine::TextureCache::share()->addSurface(name, s);
}

// A small table drawn at 200/240 of its size, so that every picture is copied scaled: a backdrop
// wider than the window, overlapping cards (one mirrored), a glow, an additive spark, a label.
struct Table {
    // The backdrop has no handle here, as no change touches it.
    RefPtr<Sprite> glow;
    RefPtr<Sprite> spark;
    RefPtr<engine::Label> label;
    std::vector<RefPtr<Sprite>> cards;
};

using Change = std::function<void(Table&, int step)>;

// One way to alter the table between frames. The name becomes part of the test's name, so it must
// be unique and hold only letters, digits and underscores.
struct Case {
    const char* name;
    Change change;
};

// GoogleTest finds this through the argument's namespace and prints the name in place of the
// object's raw bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// Plays one change twice from equal starting tables, once leaving the renderer to choose what to
// redraw and once forcing whole frames, so that the two runs can be compared step by step.
class PartialRedrawTest : public testing_support::RenderStage, public ::testing::WithParamInterface<Case> {
protected:
    static constexpr int kSteps = 10;

    void SetUp() override {
        RenderStage::SetUp();
        font_ = testing_support::writeTestFont(dir_);
        engine::Director::share()->getView()->setDesignResolutionSize(240, 240,
                                                                      engine::ResolutionPolicy::FixedWidth);
    }

    Table build() {
        scene_->removeAllChildren();
        Table t;
        auto backdrop = Sprite::createWithTexture(noise("backdrop", 300, 300, true, 1));
        backdrop->setPosition(120.3f, 119.6f);
        backdrop->setScale(1.1f);
        scene_->addChild(backdrop);
        const engine::TexturePtr face = noise("card", 56, 78, false, 2, 5);
        for (int i = 0; i < 10; ++i) {
            auto card = Sprite::createWithTexture(face);
            // Two rows of five, odd cards raised by 9.1: card 6 lands at (73.0, 128.1). A scaled
            // card is about 43 by 60, more than the steps of 41.3 and 47.9, so neighbours overlap
            // and a redrawn area cuts through several pictures.
            card->setPosition(31.7f + (i % 5) * 41.3f, 80.2f + (i / 5) * 47.9f + (i % 2) * 9.1f);
            card->setScale(i == 6 ? -0.77f : 0.77f, 0.77f);
            scene_->addChild(card);
            t.cards.push_back(card);
        }
        t.glow = Sprite::createWithTexture(noise("glow", 64, 90, false, 3));
        t.glow->setPosition(t.cards[2]->getPosition());
        t.glow->setScale(0.81f);
        // Starts unseen over card 2; the pulse then takes it from 10 to 199.
        t.glow->setOpacity(0);
        scene_->addChild(t.glow);
        t.spark = Sprite::createWithTexture(noise("spark", 40, 40, false, 4));
        t.spark->setBlendMode(engine::BlendMode::Additive);
        t.spark->setPosition(40.4f, 95.5f);
        t.spark->setScale(1.3f);
        scene_->addChild(t.spark);
        t.label = engine::Label::createWithBMFont(font_, "00:00");
        t.label->setPosition(30.3f, 200.7f);
        t.label->setScale(1.2f);
        scene_->addChild(t.label);
        return t;
    }

    // The frames shown while `change` plays, one per step; drawn whole when `whole`.
    std::vector<Renderer::SurfacePtr> play(const Change& change, bool whole) {
        Table t = build();
        // Shows the new table once before recording starts. Otherwise the first step would include
        // the whole table appearing, not just its small change.
        engine::Director::share()->stepFrames(1);
        std::vector<Renderer::SurfacePtr> frames;
        for (int step = 0; step < kSteps; ++step) {
            change(t, step);
            // Has to come before the frame is stepped, so that this very frame is drawn whole.
            if (whole) renderer_->invalidate();
            engine::Director::share()->stepFrames(1);
            // Whole frames are left out, since they would raise the maximum to the full window.
            if (!whole) largestRedrawn_ = std::max(largestRedrawn_, renderer_->lastDrawnArea());
            frames.push_back(renderer_->shownFrame());
        }
        return frames;
    }

    std::string font_;
    long largestRedrawn_ = 0;
};

// Counts pixels whose 32-bit values differ in any bit. The pitch is in bytes, hence the division
// by 4, and both surfaces must share a's size and a four-byte format.
long differingPixels(const SDL_Surface& a, const SDL_Surface& b) {
    long count = 0;
    for (int y = 0; y < a.h; ++y) {
        const auto* rowA = static_cast<const Uint32*>(a.pixels) + y * a.pitch / 4;
        const auto* rowB = static_cast<const Uint32*>(b.pixels) + y * b.pitch / 4;
        for (int x = 0; x < a.w; ++x) count += rowA[x] != rowB[x] ? 1 : 0;
    }
    return count;
}

TEST_P(PartialRedrawTest, FramesRedrawnInPartEqualFramesDrawnWhole) {
    // The renderer's count is taken as a difference around the first run only. It must come to
    // exactly 10, so the frame shown before the first step must not count as drawn in part.
    const uint64_t inPartBefore = renderer_->framesDrawnInPart();
    const Change& change = GetParam().change;
    const auto inPart = play(change, false);
    const uint64_t inPartFrames = renderer_->framesDrawnInPart() - inPartBefore;
    const auto whole = play(change, true);
    EXPECT_EQ(inPartFrames, static_cast<uint64_t>(kSteps)) << "every step changes a small part";
    // Without this bound, a renderer that redrew nearly the whole window each time would still
    // pass.
    EXPECT_LT(largestRedrawn_, kWidth * kHeight / 3);
    for (int step = 0; step < kSteps; ++step) {
        ASSERT_TRUE(inPart[step] && whole[step]);
        EXPECT_EQ(differingPixels(*inPart[step], *whole[step]), 0) << "step " << step;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Changes, PartialRedrawTest,
    ::testing::Values(
        Case{"AGlowPulses",
             [](Table& t, int step) { t.glow->setOpacity(static_cast<uint8_t>(21 * step + 10)); }},
        Case{"ACardMoves",
             [](Table& t, int) {
                 // The fractional step puts the card at a new offset within the pixel grid each
                 // time, about 13.7 right and 6.1 down after ten steps.
                 t.cards[3]->setPosition(t.cards[3]->getPosition() + engine::Vec2{1.37f, -0.61f});
             }},
        Case{"ACardTurns", [](Table& t, int step) { t.cards[5]->setRotation(7.5f * (step + 1)); }},
        Case{"AMirroredCardFades",
             [](Table& t, int step) { t.cards[6]->setOpacity(static_cast<uint8_t>(240 - 15 * step)); }},
        Case{"ALabelChanges", [](Table& t, int step) { t.label->setString(std::string(step + 1, '7')); }},
        Case{"ACardIsRemoved", [](Table& t, int step) { t.cards[step % 10]->removeFromParent(); }},
        Case{"AnAdditiveSparkCrossesTheCards",
             [](Table& t, int) {
                 // Ten steps carry the spark 21 right and 7 up, across pictures it has to be added
                 // onto afresh each time.
                 t.spark->setPosition(t.spark->getPosition() + engine::Vec2{2.1f, 0.7f});
             }}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
