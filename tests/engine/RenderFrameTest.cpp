/*
 * Draws small scenes into an offscreen software window and compares single pixels with the colours
 * that geometry and blending must give. A typical test writes a picture to dir_, adds a sprite to
 * scene_, calls capture() and probes with at(), counting from the bottom-left corner. The tests
 * that count frames step the Director instead and read the renderer's counters. Two tests replace
 * renderer_ itself and must first detach it from the Director. The last test needs no window and
 * only sorts renderer names.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>

#include "RenderTestSupport.h"
#include "engine/core/CompositeActions.h"
#include "engine/core/IntervalActions.h"
#include "engine/render/LayerColor.h"
#include "engine/render/NineSliceSprite.h"
#include "engine/render/RendererChoice.h"
#include "engine/render/Sprite.h"
#include "engine/text/Label.h"

using engine::Color4B;
using engine::Director;

namespace {

class RenderFrameTest : public testing_support::RenderStage {};

TEST_F(RenderFrameTest, SpriteCoversItsRectangleCentredOnItsPosition) {
    auto sprite = engine::Sprite::create(picture("red.png", 20, 20, {255, 0, 0, 255}));
    ASSERT_TRUE(sprite);
    // The 20 × 20 picture now covers x 40..60 and y 50..70; the probes sit just inside and just
    // outside those edges.
    sprite->setPosition(50, 60);
    scene_->addChild(sprite);
    capture();
    EXPECT_RGB(at(50, 60), 255, 0, 0);
    EXPECT_RGB(at(41, 51), 255, 0, 0);
    EXPECT_RGB(at(58, 68), 255, 0, 0);
    EXPECT_RGB(at(38, 60), 0, 0, 0);
    EXPECT_RGB(at(50, 72), 0, 0, 0);
}

TEST_F(RenderFrameTest, RotatedScaledSpriteFollowsItsTransform) {
    auto bar = engine::Sprite::create(picture("bar.png", 40, 10, {0, 255, 0, 255}));
    ASSERT_TRUE(bar);
    bar->setPosition(100, 100);
    bar->setRotation(90);  // the long side now runs up and down
    // 40 × 10 grows to 60 × 15, and the quarter turn lays it over x 92.5..107.5 and y 70..130.
    bar->setScale(1.5f);
    scene_->addChild(bar);
    capture();
    EXPECT_RGB(at(100, 100), 0, 255, 0);
    EXPECT_RGB(at(100, 127), 0, 255, 0);  // 60 long after scaling
    EXPECT_RGB(at(100, 73), 0, 255, 0);
    EXPECT_RGB(at(100, 133), 0, 0, 0);
    EXPECT_RGB(at(112, 100), 0, 0, 0);  // 15 wide
    EXPECT_RGB(at(106, 100), 0, 255, 0);
}

TEST_F(RenderFrameTest, OpacityColourAndAdditiveBlendingMixWithWhatIsBelow) {
    auto under = engine::LayerColor::create({0, 0, 200, 255}, 200, 200);
    // Added first, so that the sprites are drawn over it.
    scene_->addChild(under);
    auto half = engine::Sprite::create(picture("white.png", 20, 20, {255, 255, 255, 255}));
    half->setPosition(50, 50);
    // 128 of 255 is about one half: red arrives as 128, and the blue below keeps 200 × 0.5 = 100.
    // The colour multiplies the white picture, which leaves pure red to blend.
    half->setOpacity(128);
    half->setColor({255, 0, 0});
    scene_->addChild(half);
    auto glow = engine::Sprite::create(picture("green.png", 20, 20, {0, 200, 0, 255}));
    glow->setPosition(150, 50);
    glow->setBlendMode(engine::BlendMode::Additive);
    scene_->addChild(glow);
    capture();
    EXPECT_RGB(at(50, 50), 128, 0, 100);   // half red over blue
    EXPECT_RGB(at(150, 50), 0, 200, 200);  // green added to blue
    EXPECT_RGB(at(100, 100), 0, 0, 200);
}

TEST_F(RenderFrameTest, NineSliceKeepsItsCornersAndStretchesTheCentre) {
    // 30 × 30: a blue border 10 wide around a white centre.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 30, 30, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 0, 0, 255, 255));
    SDL_Rect centre{10, 10, 10, 10};
    SDL_FillRect(s, &centre, SDL_MapRGBA(s->format, 255, 255, 255, 255));
    IMG_SavePNG(s, (dir_ + "box.png").c_str());
    SDL_FreeSurface(s);

    // Plain stretching would scale the border too: 100 / 30 would make its left side 33 wide and
    // 60 / 30 its bottom side 20 high. The white probes at x 62 and y 82, both 12 units in from an
    // edge, would then be blue.
    auto box = engine::NineSliceSprite::create(dir_ + "box.png", engine::Size{100, 60});
    ASSERT_TRUE(box);
    box->setPosition(100, 100);  // covers x 50..150, y 70..130
    scene_->addChild(box);
    capture();
    EXPECT_RGB(at(100, 100), 255, 255, 255);  // centre
    EXPECT_RGB(at(55, 100), 0, 0, 255);       // left edge, 10 wide
    EXPECT_RGB(at(62, 100), 255, 255, 255);   // just inside: the border did not stretch
    EXPECT_RGB(at(145, 125), 0, 0, 255);      // top-right corner
    EXPECT_RGB(at(100, 72), 0, 0, 255);       // bottom edge
    EXPECT_RGB(at(100, 82), 255, 255, 255);
    EXPECT_RGB(at(45, 100), 0, 0, 0);  // outside
    EXPECT_RGB(at(100, 133), 0, 0, 0);
}

TEST_F(RenderFrameTest, LabelDrawsItsGlyphsInColourOverTheirShadow) {
    // Grey, because a black shadow could not be told from the usual black background.
    renderer_->setClearColor({100, 100, 100, 255});
    auto label = engine::Label::createWithBMFont(testing_support::writeTestFont(dir_), "AB");
    ASSERT_TRUE(label);
    // With the anchor at the bottom-left corner, (20, 20) is where the text begins; the probe
    // coordinates rely on this.
    label->setAnchorPoint({0, 0});
    label->setPosition(20, 20);
    label->setColor({255, 0, 0});
    label->enableShadow({0, 0, 0, 255}, {2, -2});
    scene_->addChild(label);
    capture();
    // "A" covers x 21..29, y 22..38; its shadow is 2 right and 2 down.
    EXPECT_RGB(at(25, 30), 255, 0, 0);
    // Inside the shadow's x 23..31 and y 20..36, but to the right of the letter and below it.
    EXPECT_RGB(at(30, 21), 0, 0, 0);
    EXPECT_RGB(at(35, 30), 255, 0, 0);  // "B"
    EXPECT_RGB(at(15, 30), 100, 100, 100);
}

TEST_F(RenderFrameTest, HiddenNodesAndTheirChildrenAreNotDrawn) {
    auto parent = engine::Sprite::create(picture("red.png", 20, 20, {255, 0, 0, 255}));
    auto child = engine::Sprite::create(picture("green.png", 20, 20, {0, 255, 0, 255}));
    parent->setPosition(50, 50);
    // A child's position counts from its parent's bottom-left corner, here (40, 40), so 40 + 60
    // and 40 + 10 give the world point.
    child->setPosition(60, 10);  // in the parent's space: world 100, 50
    parent->addChild(child);
    scene_->addChild(parent);
    capture();
    EXPECT_RGB(at(100, 50), 0, 255, 0);
    // The child's own flag is left alone; it must vanish because its parent is hidden.
    parent->setVisible(false);
    capture();
    EXPECT_RGB(at(50, 50), 0, 0, 0);
    EXPECT_RGB(at(100, 50), 0, 0, 0);
}

TEST_F(RenderFrameTest, UnchangedFramesAreSkippedUntilSomethingMoves) {
    auto sprite = engine::Sprite::create(picture("red.png", 20, 20, {255, 0, 0, 255}));
    scene_->addChild(sprite);
    // The first step has to draw the new scene; the count after it is the baseline for the rest.
    Director::share()->stepFrames(1);
    const auto drawn = renderer_->framesDrawn();
    Director::share()->stepFrames(5);
    EXPECT_EQ(renderer_->framesDrawn(), drawn);
    // Exactly five: the first step was drawn, not skipped.
    EXPECT_EQ(renderer_->framesSkipped(), 5u);
    sprite->setPosition(30, 30);
    Director::share()->stepFrames(1);
    EXPECT_EQ(renderer_->framesDrawn(), drawn + 1);
    // Nothing in the scene changes here, so the extra frame comes from invalidate() alone.
    renderer_->invalidate();
    Director::share()->stepFrames(1);
    EXPECT_EQ(renderer_->framesDrawn(), drawn + 2);
}

TEST_F(RenderFrameTest, AHiddenNodeAnimatingCostsNoFramesUntilItIsShown) {
    auto glow = engine::Sprite::create(picture("red.png", 20, 20, {255, 0, 0, 255}));
    glow->setPosition(50, 50);
    glow->setVisible(false);
    scene_->addChild(glow);
    // One round takes 1.5 s and changes scale and opacity, so a visible node would need redrawing
    // while it runs.
    glow->runAction(engine::RepeatForever::create(
        engine::Sequence::create({engine::ScaleTo::create(0.5f, 1.5f), engine::FadeTo::create(0.5f, 100),
                                  engine::ScaleTo::create(0.5f, 1)})));
    Director::share()->stepFrames(1);
    const auto drawn = renderer_->framesDrawn();
    Director::share()->stepFrames(90);
    EXPECT_EQ(renderer_->framesDrawn(), drawn);
    glow->setVisible(true);
    // Becoming visible accounts for one drawn frame; the second shows that the action's changes
    // count again.
    Director::share()->stepFrames(2);
    EXPECT_EQ(renderer_->framesDrawn(), drawn + 2);  // shown, and animating again
    capture();
    // The opacity depends on how far the fade has come, anywhere from 255 down to 100, so the test
    // asks for some red and not for an exact value.
    EXPECT_GT(at(50, 50).r, 0);
}

TEST_F(RenderFrameTest, FrameSavesAsAPngOfTheWindowSize) {
    auto sprite = engine::Sprite::create(picture("red.png", 20, 20, {255, 0, 0, 255}));
    // Covers x 0..20 and y 180..200, the top-left corner of the frame. Image files count rows
    // downwards, so the sprite is found round row 10.
    sprite->setPosition(10, 190);
    scene_->addChild(sprite);
    const std::string out = dir_ + "frame.png";
    // saveFrame has to draw the scene itself: no step or capture() comes before it.
    ASSERT_TRUE(renderer_->saveFrame(*scene_, out));
    SDL_Surface* saved = IMG_Load(out.c_str());
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->w, kWidth);
    EXPECT_EQ(saved->h, kHeight);
    // IMG_Load takes the pixel format from the file, so the surface is brought to RGBA32 before it
    // is probed.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(saved, SDL_PIXELFORMAT_RGBA32, 0);
    EXPECT_RGB(engine::Renderer::pixelAt(*rgba, 10, 10), 255, 0, 0);  // top-left in the file
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(saved);
    // The folders on this path do not exist, so the write fails, and the caller must be told.
    EXPECT_FALSE(renderer_->saveFrame(*scene_, dir_ + "no/such/folder/frame.png"));
}

TEST_F(RenderFrameTest, PicturesDrawAgainAfterTheRendererIsReplaced) {
    const std::string file = picture("red.png", 20, 20, {255, 0, 0, 255});
    auto sprite = engine::Sprite::create(file);
    sprite->setPosition(50, 50);
    scene_->addChild(sprite);
    capture();
    EXPECT_RGB(at(50, 50), 255, 0, 0);
    // The Director was given a plain pointer, so it is detached before the renderer is destroyed.
    // The old renderer goes before the new one is made, so the two do not exist side by side.
    Director::share()->setFrameDrawer(nullptr);
    renderer_.reset();
    renderer_ = engine::Renderer::create({"again", kWidth, kHeight, false, false});
    ASSERT_NE(renderer_, nullptr);
    // The sprite was not made anew, so its picture has to reach a renderer that did not exist when
    // it was first drawn. capture() draws through renderer_ directly, so the Director need not be
    // given the new one.
    capture();
    EXPECT_RGB(at(50, 50), 255, 0, 0);
}

TEST_F(RenderFrameTest, DesignUnitsScaleToTheFrameWithTheFixedWidthPolicy) {
    // A 100-unit-wide design on the 200-pixel frame: two pixels per unit.
    Director::share()->getView()->setDesignResolutionSize(100, 100, engine::ResolutionPolicy::FixedWidth);
    // Its 10 units become 20 pixels. The probes below count frame pixels, not design units, so the
    // centre at 25 units is found at 50, while pixel (25, 25) is empty.
    auto sprite = engine::Sprite::create(picture("red.png", 10, 10, {255, 0, 0, 255}));
    sprite->setPosition(25, 25);  // pixels 40..60 from the bottom-left
    scene_->addChild(sprite);
    capture();
    EXPECT_RGB(at(50, 50), 255, 0, 0);
    EXPECT_RGB(at(42, 58), 255, 0, 0);
    EXPECT_RGB(at(38, 50), 0, 0, 0);
    EXPECT_RGB(at(25, 25), 0, 0, 0);
}

// Upright sprites take the renderer's rectangle-copy path; mirroring and fading must survive it.
TEST_F(RenderFrameTest, MirroredSpritesShowTheirPictureTheOtherWayRound) {
    // 20 × 10: the left half red, the right half green.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 20, 10, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 0, 0, 255));
    SDL_Rect right{10, 0, 10, 10};
    SDL_FillRect(s, &right, SDL_MapRGBA(s->format, 0, 255, 0, 255));
    IMG_SavePNG(s, (dir_ + "halves.png").c_str());
    SDL_FreeSurface(s);

    auto plain = engine::Sprite::create(dir_ + "halves.png");
    auto mirrored = engine::Sprite::create(dir_ + "halves.png");
    ASSERT_TRUE(plain && mirrored);
    plain->setPosition(50, 50);
    mirrored->setPosition(150, 50);
    // A negative scale mirrors about the centre: the sprite still covers x 140..160, but its
    // colours swap sides. The probes 5 to the left and right fall in the middle of a half.
    mirrored->setScaleX(-1);
    scene_->addChild(plain);
    scene_->addChild(mirrored);
    capture();
    EXPECT_RGB(at(45, 50), 255, 0, 0);
    EXPECT_RGB(at(55, 50), 0, 255, 0);
    EXPECT_RGB(at(145, 50), 0, 255, 0);
    EXPECT_RGB(at(155, 50), 255, 0, 0);
}

// Turned sprites take the renderer's turned-copy path; the picture must turn with the sprite,
// clockwise, and a mirror must survive the turn. Each quarter of the picture has its own colour.
TEST_F(RenderFrameTest, TurnedSpritesShowEachQuarterOfTheirPictureWhereTheTurnTakesIt) {
    // 60 × 40: top-left red, top-right green, bottom-left blue, bottom-right white.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 60, 40, 32, SDL_PIXELFORMAT_RGBA32);
    // rect counts rows downwards from the picture's top-left corner, while centre counts upwards
    // from its middle; so the upper quarters have y 0 in the one and +10 in the other.
    const struct {
        SDL_Rect rect;
        Color4B color;
        engine::Vec2 centre;  // from the picture's centre, y up
    } quarters[] = {{{0, 0, 30, 20}, {255, 0, 0, 255}, {-15, 10}},
                    {{30, 0, 30, 20}, {0, 255, 0, 255}, {15, 10}},
                    {{0, 20, 30, 20}, {0, 0, 255, 255}, {-15, -10}},
                    {{30, 20, 30, 20}, {255, 255, 255, 255}, {15, -10}}};
    for (const auto& q : quarters)
        SDL_FillRect(s, &q.rect, SDL_MapRGBA(s->format, q.color.r, q.color.g, q.color.b, 255));
    IMG_SavePNG(s, (dir_ + "quarters.png").c_str());
    SDL_FreeSurface(s);

    // Quarter and half turns keep the edges along rows and columns, while 37 and -123 slant them.
    // The mirrored cases show whether mirror and turn combine in the right order.
    const struct {
        float degrees;
        bool mirrored;
    } cases[] = {{90, false}, {-90, false}, {180, false}, {37, false}, {-123, false}, {37, true}, {90, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.degrees << (c.mirrored ? " mirrored" : ""));
        // Without this the sprites of earlier cases would stay in the scene and could colour the
        // probes.
        scene_->removeAllChildren();
        auto sprite = engine::Sprite::create(dir_ + "quarters.png");
        ASSERT_TRUE(sprite);
        sprite->setPosition(100, 100);
        sprite->setRotation(c.degrees);
        if (c.mirrored) sprite->setScaleX(-1);
        scene_->addChild(sprite);
        capture();
        const float r = c.degrees * 3.14159265f / 180;
        for (const auto& q : quarters) {
            // The mirror comes before the turn, so it flips x in the picture's own space. At 90
            // degrees red goes from (-15, 10) to (110, 115); mirrored first, it goes to (110, 85).
            const float x = c.mirrored ? -q.centre.x : q.centre.x;
            // Clockwise, y up.
            const engine::Vec2 p{100 + x * std::cos(r) + q.centre.y * std::sin(r),
                                 100 - x * std::sin(r) + q.centre.y * std::cos(r)};
            EXPECT_RGB(at(p.x, p.y), q.color.r, q.color.g, q.color.b);
        }
        // The corners are hypot(30, 20), about 36, from the centre, and this probe is 40 away.
        EXPECT_RGB(at(100, 140), 0, 0, 0);  // beyond the picture at any turn
    }
}

// The opaque middle of a picture is copied apart from its rim; scaled and mirrored, the pieces
// must still meet without seams and the clear rim must stay clear.
TEST_F(RenderFrameTest, PicturesWithAClearRimShowNoSeamsWhereTheirOpaqueMiddleMeetsTheRim) {
    // 40 × 30 with a clear rim 3 pixels wide; inside, the left half red and the right half green.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 40, 30, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, 0);
    // 3 + 17 = 20 and 20 + 17 = 37, so the colours meet at column 20 and three clear columns
    // remain on the right; 3 + 24 = 27 leaves three clear rows below.
    SDL_Rect left{3, 3, 17, 24}, right{20, 3, 17, 24};
    SDL_FillRect(s, &left, SDL_MapRGBA(s->format, 255, 0, 0, 255));
    SDL_FillRect(s, &right, SDL_MapRGBA(s->format, 0, 255, 0, 255));
    IMG_SavePNG(s, (dir_ + "rimmed.png").c_str());
    SDL_FreeSurface(s);

    // The picture itself holds no blue, so a gap would show up in the blue channel.
    scene_->addChild(engine::LayerColor::create({0, 0, 200, 255}, 200, 200));
    auto plain = engine::Sprite::create(dir_ + "rimmed.png");
    auto mirrored = engine::Sprite::create(dir_ + "rimmed.png");
    ASSERT_TRUE(plain && mirrored);
    plain->setPosition(50, 100);
    // A factor of 1.7 puts the edges of the pieces between whole pixels, where a seam could open.
    plain->setScale(1.7f);
    mirrored->setPosition(150, 100);
    mirrored->setScale(-1.7f, 1.7f);
    scene_->addChild(plain);
    scene_->addChild(mirrored);
    capture();
    const SDL_Rect core = plain->getTexture()->opaqueCore();
    EXPECT_EQ(core.x, 3);
    EXPECT_EQ(core.y, 3);
    EXPECT_EQ(core.w, 34);
    EXPECT_EQ(core.h, 24);
    // Inside the rim (34 × 24 at 1.7 is 57.8 × 40.8), every pixel on the middle row and column,
    // up to the rim, is red or green: no seam shows the blue below.
    for (float centre : {50.0f, 150.0f}) {
        const bool flipped = centre > 100;
        // The opaque part reaches 28.9 to each side, for the plain sprite x 21.1..78.9. Pixels 21
        // and 78, the outermost probed, are each nine tenths inside it.
        for (float dx = -29; dx <= 28; dx += 1) {
            const Color4B c = at(centre + dx, 100);
            // Left of the centre is red when plain and green when mirrored: at centre 150 with dx
            // -1, true != true is false, so green is expected.
            EXPECT_TRUE(testing_support::near(c, (dx < 0) != flipped ? 255 : 0, (dx < 0) != flipped ? 0 : 255, 0))
                << centre << " + " << dx << ": " << int(c.r) << "," << int(c.g) << "," << int(c.b);
        }
        for (float dy = -20; dy <= 19; dy += 1) {  // the core spans 79.6 .. 120.4
            // Ten pixels off centre keeps this column away from the line where red and green meet.
            // The colour differs between the two sprites, so the blue channel alone is checked,
            // and it must be exactly 0.
            EXPECT_EQ(at(centre - 10, 100 + dy).b, 0) << centre << " + " << dy;
        }
        // The rim stays clear.
        EXPECT_RGB(at(centre - 32.5f, 100), 0, 0, 200);
        EXPECT_RGB(at(centre, 100 + 23.5f), 0, 0, 200);
    }
}

TEST_F(RenderFrameTest, PictureWithoutAlphaChannelCoversOrFadesOverWhatIsBelow) {
    auto under = engine::LayerColor::create({0, 0, 200, 255}, 200, 200);
    scene_->addChild(under);
    // JPEG stores no alpha and is lossy, hence the tolerances round the greys below.
    testing_support::writePicture(dir_ + "grey.jpg", 20, 20, {200, 200, 200, 255}, true);
    auto solid = engine::Sprite::create(dir_ + "grey.jpg");
    auto faded = engine::Sprite::create(dir_ + "grey.jpg");
    auto turned = engine::Sprite::create(dir_ + "grey.jpg");
    ASSERT_TRUE(solid && faded && turned);
    solid->setPosition(50, 50);
    faded->setPosition(150, 50);
    // Half of 200 over no red gives 100, while 200 over a blue of 200 stays 200 at any opacity.
    faded->setOpacity(128);
    turned->setPosition(100, 150);
    turned->setRotation(45);
    scene_->addChild(solid);
    scene_->addChild(faded);
    scene_->addChild(turned);
    capture();
    const Color4B a = at(50, 50);
    EXPECT_NEAR(a.r, 200, 3);
    EXPECT_NEAR(a.b, 200, 3);
    const Color4B b = at(150, 50);
    EXPECT_NEAR(b.r, 100, 4);  // half grey over blue
    EXPECT_NEAR(b.b, 200, 4);
    EXPECT_RGB(at(100, 150), 200, 200, 200);
    // Turned by 45 degrees, the picture is a diamond reaching 14.1 along the axes. This point is 8
    // off both ways, and 8 + 8 = 16 lies beyond the diamond's edge but inside its bounding box.
    EXPECT_RGB(at(108, 158), 0, 0, 200);  // a corner of the box round the turned picture
}

TEST_F(RenderFrameTest, HeadlessWindowsDrawInSoftwareWhateverRendererIsAskedFor) {
    EXPECT_TRUE(renderer_->isSoftware());
    EXPECT_EQ(renderer_->driverName(), "software");
    Director::share()->setFrameDrawer(nullptr);
    renderer_.reset();
    // The last member asks for opengl by name; the offscreen window must get the software renderer
    // all the same.
    engine::RendererOptions asked{"gl", kWidth, kHeight, false, false, "opengl"};
    renderer_ = engine::Renderer::create(asked);
    ASSERT_NE(renderer_, nullptr);
    EXPECT_TRUE(renderer_->isSoftware());
}

TEST(RendererChoiceTest, OpenGlRenderersThatDrawInSoftwareAreKnown) {
    struct Case {
        const char* glRenderer;
        bool software;
    };
    // Part of a name can mislead: the radeonsi string contains LLVM, as llvmpipe's does, yet
    // stands for hardware, so that word alone must not count as a sign of software drawing.
    const Case cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Mesa DRI Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"Software Rasterizer", true},
        {"GDI Generic", true},
        {"Apple Software Renderer", true},
        {"NVIDIA GeForce RTX 3060/PCIe/SSE2", false},
        {"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49)", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(engine::RendererChoice::isSoftwareRasteriser(c.glRenderer), c.software) << c.glRenderer;
}

}  // namespace
