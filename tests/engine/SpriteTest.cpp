/*
 * Checks sprite sizes, failed loads and drawn pixels. The drawing tests put sprites in the
 * fixture's scene, call capture() and then probe single points with at(), so each probe has to lie
 * clearly inside or outside the area a sprite covers. Sprites are placed by their centre, which
 * the expected coordinates below depend on.
 */
#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "engine/render/NineSliceSprite.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"

using engine::Rect;
using engine::Size;
using engine::Sprite;

namespace {

class SpriteTest : public testing_support::RenderStage {};

TEST_F(SpriteTest, ContentSizeComesFromThePictureOrTheRectangle) {
    const std::string file = picture("p.png", 30, 40, {255, 0, 0, 255});
    auto whole = Sprite::create(file);
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->getContentSize(), (Size{30, 40}));
    EXPECT_EQ(whole->getAnchorPoint(), (engine::Vec2{0.5f, 0.5f}));
    auto part = Sprite::create(file, Rect(5, 5, 10, 20));
    ASSERT_TRUE(part);
    EXPECT_EQ(part->getContentSize(), (Size{10, 20}));
    // The size follows the rectangle even where it is wider than the picture, here 35 against 30.
    part->setTextureRect(Rect(0, 0, 35, 40));
    EXPECT_EQ(part->getContentSize(), (Size{35, 40}));
}

TEST_F(SpriteTest, UnreadablePicturesGiveNoSprite) {
    EXPECT_FALSE(Sprite::create(dir_ + "none.png"));
    EXPECT_FALSE(Sprite::create(dir_ + "none.png", Rect(0, 0, 5, 5)));
    EXPECT_FALSE(Sprite::createWithSpriteFrameName("no such frame"));
    EXPECT_FALSE(engine::NineSliceSprite::create(dir_ + "none.png"));
    auto sprite = Sprite::create();
    ASSERT_TRUE(sprite);
    // A failed load is reported by the return value, and the sprite stays without a texture.
    EXPECT_FALSE(sprite->setTexture(dir_ + "none.png"));
    EXPECT_EQ(sprite->getTexture(), nullptr);
}

// The empty stock site: a frame five pixels wider than its picture, moved 2.5 to the right,
// shows the picture where it was and a clear margin on the right.
TEST_F(SpriteTest, FrameWiderThanItsPictureLeavesAClearMargin) {
    const std::string file = picture("site.png", 20, 30, {0, 255, 0, 255});
    auto texture = engine::TextureCache::share()->addImage(file);
    auto frame = engine::SpriteFrame::create(texture, Rect(0, 0, 25, 30));
    engine::SpriteFrameCache::share()->addSpriteFrame(frame, "site");
    auto site = Sprite::createWithSpriteFrameName("site");
    ASSERT_TRUE(site);
    EXPECT_EQ(site->getContentSize(), (Size{25, 30}));
    site->setPosition(100 + 2.5f, 100);  // spans x 90..115
    scene_->addChild(site);
    capture();
    // The left edge is at 102.5 - 25 / 2 = 90 and the picture is 20 wide, so it ends at 110: 109
    // is still green and 112 lies in the margin.
    EXPECT_RGB(at(91, 100), 0, 255, 0);
    EXPECT_RGB(at(109, 100), 0, 255, 0);
    EXPECT_RGB(at(112, 100), 0, 0, 0);  // the extra five pixels show nothing
    // The frame cache is shared, so "site" would otherwise stay there for later tests to find.
    engine::SpriteFrameCache::share()->removeAll();
}

TEST_F(SpriteTest, FlipsMirrorThePictureInPlace) {
    // Left half red, right half blue.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 20, 20, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 0, 0, 255));
    SDL_Rect right{10, 0, 10, 20};
    SDL_FillRect(s, &right, SDL_MapRGBA(s->format, 0, 0, 255, 255));
    auto texture = engine::TextureCache::share()->addSurface("halves", s);
    auto plain = Sprite::createWithTexture(texture);
    auto flipped = Sprite::createWithTexture(texture);
    plain->setPosition(50, 50);
    flipped->setPosition(150, 50);
    flipped->setFlippedX(true);
    scene_->addChild(plain);
    scene_->addChild(flipped);
    capture();
    // The sprites span x 40..60 and 140..160. Each pair of probes lies 5 to either side of a
    // centre, one in each half, so a flip swaps the colours without moving the sprite.
    EXPECT_RGB(at(45, 50), 255, 0, 0);
    EXPECT_RGB(at(55, 50), 0, 0, 255);
    EXPECT_RGB(at(145, 50), 0, 0, 255);
    EXPECT_RGB(at(155, 50), 255, 0, 0);
}

TEST_F(SpriteTest, NineSliceWithoutPictureKeepsItsSizeAndDrawsNothing) {
    auto blank = engine::NineSliceSprite::create();
    ASSERT_TRUE(blank);
    blank->setContentSize({80, 40});
    blank->setPosition(100, 100);
    scene_->addChild(blank);
    capture();
    EXPECT_EQ(blank->getContentSize(), (Size{80, 40}));
    // The box starts half its size from the position: 100 - 80 / 2 = 60 and 100 - 40 / 2 = 80.
    EXPECT_EQ(blank->getBoundingBox(), Rect(60, 80, 80, 40));
    EXPECT_RGB(at(100, 100), 0, 0, 0);
}

TEST_F(SpriteTest, NineSliceSmallerThanItsCornersShrinksThemWithoutGaps) {
    auto box = engine::NineSliceSprite::create(picture("box.png", 30, 30, {255, 255, 0, 255}), Size{10, 10});
    ASSERT_TRUE(box);
    box->setPosition(100, 100);
    scene_->addChild(box);
    capture();
    // A 10 x 10 box centred on 100 covers 95..105. The probes at 96 and 103 would show a gap
    // between shrunken corners, and the one at 107 a corner drawn beyond the box.
    EXPECT_RGB(at(96, 96), 255, 255, 0);
    EXPECT_RGB(at(103, 103), 255, 255, 0);
    EXPECT_RGB(at(107, 100), 0, 0, 0);
}

}  // namespace
