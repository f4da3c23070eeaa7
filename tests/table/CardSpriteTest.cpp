/*
 * Checks how a card sprite gets its size, pictures, flip and hit area, using the pictures built
 * into the resource folder. Card scale and card size are static values shared by all sprites and
 * worked out from the window, so the expected numbers are derived from them and from the size of
 * the background picture. Cards are composed from the card info and the theme selected at that
 * moment, which is why tests select a theme before creating or rebuilding a sprite. Flip tests put
 * the sprite in the fixture's scene and advance it frame by frame, looking just before the middle
 * and after the end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TableViewFixture.h"
#include "engine/render/TextureCache.h"
#include "table/CardSprite.h"

namespace {

using namespace table_view_test;

using CardSpriteTest = TableViewTest;

// Gives an empty size when the picture cannot be loaded, so callers must check the width before
// dividing by it. The casts to float keep the later height to width ratio from being an integer
// division.
engine::Size faceBackgroundSize() {
    auto texture = engine::TextureCache::share()->addImage(CardSprite::kFaceBackgroundFile);
    return texture ? engine::Size{static_cast<float>(texture->width()), static_cast<float>(texture->height())}
                   : engine::Size{};
}

// --- scale and size

struct WindowCase {
    float width;
    float height;
};

class CardScaleTest : public TableViewTest, public ::testing::WithParamInterface<WindowCase> {};

// All four windows have a short side of 720, so each expects the same card width, (720 - 16) / 7 ≈
// 100.57, whatever the orientation or the long side.
TEST_P(CardScaleTest, SevenVisibleCardsAndSixteenUnitsFillTheShortSide) {
    const WindowCase window = GetParam();
    // Portrait means strictly narrower than high, so the square 720 x 720 window runs as
    // landscape.
    useWindow(window.width, window.height, window.width < window.height);
    const engine::Size picture = faceBackgroundSize();
    ASSERT_GT(picture.width, 0) << "the face background picture is not built";
    const float shortSide = std::min(window.width, window.height);

    EXPECT_NEAR(CardSprite::getCardSize().width * 7 + 16, shortSide, 1e-3);
    // The card size covers only 90 percent of the scaled picture, so the scale is larger than card
    // width over picture width. A picture 112 wide would get 100.57 / (112 * 0.9) ≈ 0.998.
    EXPECT_NEAR(CardSprite::getCardScale() * picture.width * 0.9f, CardSprite::getCardSize().width, 1e-3);
    // The card keeps the picture's proportions.
    EXPECT_NEAR(CardSprite::getCardSize().height / CardSprite::getCardSize().width,
                picture.height / picture.width, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Windows, CardScaleTest,
                         ::testing::Values(WindowCase{720, 1280}, WindowCase{1280, 720}, WindowCase{720, 720},
                                           WindowCase{720, 1600}));

TEST_F(CardSpriteTest, A720By1280WindowGivesCardsAHundredAndAHalfUnitsWide) {
    EXPECT_NEAR(CardSprite::getCardSize().width, (720.0f - 16) / 7, 1e-3);  // ≈ 100.57
}

// The old values are read first and must survive the call. A 300 x 500 window would otherwise give
// a width of (300 - 16) / 7 ≈ 40.57, far enough from the current one for a change to show.
TEST_F(CardSpriteTest, AWindowWithoutTheFacePictureKeepsTheScale) {
    const float scale = CardSprite::getCardScale();
    const engine::Size size = CardSprite::getCardSize();
    testing_support::TempDir empty;
    engine::FileSystem::share()->setResourceRoot(empty.path());
    // Drops any copy already loaded, so that the picture has to be looked up in the empty folder.
    engine::TextureCache::share()->removeTexture(CardSprite::kFaceBackgroundFile);
    CardSprite::setCardScaleAndSize(engine::Size{300, 500});
    EXPECT_EQ(CardSprite::getCardScale(), scale);
    EXPECT_EQ(CardSprite::getCardSize(), size);
    // The file system object is shared, so the root must go back. The checks above are EXPECTs,
    // which do not leave the test, so this line runs even after a mismatch.
    engine::FileSystem::share()->setResourceRoot(PYRAMID_RESOURCE_DIR);
}

// --- composition

TEST_F(CardSpriteTest, AFaceUpCardIsTheFaceBackgroundWithThreePicturesScaledByTheCardScale) {
    auto sprite = CardSprite::create(card(10, Clubs));
    ASSERT_TRUE(sprite);
    // Face up, the card scale sits on the sprite alone and the background stays at 1; a face-down
    // card scales its background as well.
    EXPECT_FLOAT_EQ(sprite->getScaleX(), CardSprite::getCardScale());
    EXPECT_FLOAT_EQ(sprite->getScaleY(), CardSprite::getCardScale());
    ASSERT_NE(sprite->getBackground(), nullptr);
    EXPECT_EQ(textureOf(sprite->getBackground()), CardSprite::kFaceBackgroundFile);
    EXPECT_FLOAT_EQ(sprite->getBackground()->getScaleX(), 1.0f);
    EXPECT_EQ(sprite->getBackground()->getLocalZOrder(), 0);
    ASSERT_NE(sprite->getFace(), nullptr);
    EXPECT_EQ(sprite->getFace()->getLocalZOrder(), 1);

    // The ten of clubs uses the clubs mark both small and large.
    const auto& pictures = sprite->getFace()->getChildren();
    // An ASSERT, because the lines below index the three pictures and would read past the end of a
    // shorter list.
    ASSERT_EQ(pictures.size(), 3u);
    const engine::Size bg = sprite->getBackground()->getContentSize();
    EXPECT_EQ(textureOf(pictures[0].get()), "Pic/Card-Black-Num-10.png");
    EXPECT_EQ(textureOf(pictures[1].get()), "Pic/Card-Color-Clubs.png");
    EXPECT_FLOAT_EQ(pictures[1]->getScaleX(), 0.55f);
    EXPECT_EQ(textureOf(pictures[2].get()), "Pic/Card-Color-Clubs.png");
    EXPECT_FLOAT_EQ(pictures[2]->getScaleX(), 1.0f);
    // Places are shares of the unscaled background measured from the card's centre, since the
    // sprite's own scale is applied on top of them. Negative x is left and positive y is up, so
    // the number stands at the upper left.
    EXPECT_NEAR(pictures[0]->getPositionX(), -0.19f * bg.width, 1e-4);
    EXPECT_NEAR(pictures[0]->getPositionY(), 0.29f * bg.height, 1e-4);
    EXPECT_NEAR(pictures[2]->getPositionY(), -0.15f * bg.height, 1e-4);
}

struct FaceCase {
    Card card;
    int style;
    // In the order facePictures() returns them: number, small mark, large picture.
    std::vector<std::string> files;
    // number position and scale, mark scale, large picture's y (shares of the background)
    float numberX, numberY, numberScale, markScale, largeY;
};

class FacePictureTest : public TableViewTest, public ::testing::WithParamInterface<FaceCase> {};

// Works on plain data with a fixed 112 x 156 background, so no sprite is needed. Styles 1 and 3
// put the number at (-21.28, 45.24) and the large picture at y -23.4; style 2 puts them at (-22.4,
// 49.92) and -18.72.
TEST_P(FacePictureTest, StyleChoosesTheFilesAndOnlyStyleTwoMovesThem) {
    const FaceCase& c = GetParam();
    const engine::Size bg{112, 156};
    const auto pictures = CardSprite::facePictures(c.card, c.style, bg);
    ASSERT_EQ(pictures.size(), 3u);
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(pictures[i].file, c.files[i]) << "picture " << i;
    EXPECT_NEAR(pictures[0].position.x, c.numberX * bg.width, 1e-4);
    EXPECT_NEAR(pictures[0].position.y, c.numberY * bg.height, 1e-4);
    EXPECT_FLOAT_EQ(pictures[0].scale, c.numberScale);
    // The small mark stays at the same place in every style and only its scale changes, so its
    // position is written here and not in the cases.
    EXPECT_NEAR(pictures[1].position.x, 0.19f * bg.width, 1e-4);
    EXPECT_NEAR(pictures[1].position.y, 0.29f * bg.height, 1e-4);
    EXPECT_FLOAT_EQ(pictures[1].scale, c.markScale);
    EXPECT_NEAR(pictures[2].position.x, 0, 1e-4);
    EXPECT_NEAR(pictures[2].position.y, c.largeY * bg.height, 1e-4);
    EXPECT_FLOAT_EQ(pictures[2].scale, 1.0f);
}

// Jack, queen and king have a large picture of their own, while the ace and the seven repeat the
// suit's mark. Style 1 has no suffix. The style 3 files are not built, which does not matter here
// because only names are compared.
INSTANTIATE_TEST_SUITE_P(
    Styles, FacePictureTest,
    ::testing::Values(
        FaceCase{card(13, Hearts),
                 1,
                 {"Pic/Card-Red-Num-13.png", "Pic/Card-Color-Hearts.png", "Pic/Card-Texture-KingHearts.png"},
                 -0.19f,
                 0.29f,
                 0.9f,
                 0.55f,
                 -0.15f},
        FaceCase{card(1, Spades),
                 1,
                 {"Pic/Card-Black-Num-01.png", "Pic/Card-Color-Spades.png", "Pic/Card-Color-Spades.png"},
                 -0.19f,
                 0.29f,
                 0.9f,
                 0.55f,
                 -0.15f},
        FaceCase{card(11, Diamonds),
                 2,
                 {"Pic/Card-Red-Num-11-s2.png", "Pic/Card-Color-Diamonds-s2.png",
                  "Pic/Card-Texture-JackDiamonds-s2.png"},
                 -0.2f,
                 0.32f,
                 0.8f,
                 0.5f,
                 -0.12f},
        FaceCase{
            card(7, Clubs),
            2,
            {"Pic/Card-Black-Num-07-s2.png", "Pic/Card-Color-Clubs-s2.png", "Pic/Card-Color-Clubs-s2.png"},
            -0.2f,
            0.32f,
            0.8f,
            0.5f,
            -0.12f},
        FaceCase{card(12, Hearts),
                 3,
                 {"Pic/Card-Red-Num-12-s3.png", "Pic/Card-Color-Hearts-s3.png",
                  "Pic/Card-Texture-QueenHearts-s3.png"},
                 -0.19f,
                 0.29f,
                 0.9f,
                 0.55f,
                 -0.15f}));

TEST_F(CardSpriteTest, StyleTwoComposesTheSuffixedPicturesAtTheirOwnPlaces) {
    // Must come before create(), which picks the files of the face selected at that time.
    Themes::share()->selectCardFace(2);
    auto sprite = CardSprite::create(card(12, Spades));
    ASSERT_TRUE(sprite && sprite->getFace());
    const auto& pictures = sprite->getFace()->getChildren();
    ASSERT_EQ(pictures.size(), 3u);
    const engine::Size bg = sprite->getBackground()->getContentSize();
    EXPECT_EQ(textureOf(pictures[0].get()), "Pic/Card-Black-Num-12-s2.png");
    EXPECT_NEAR(pictures[0]->getPositionY(), 0.32f * bg.height, 1e-4);
    EXPECT_FLOAT_EQ(pictures[0]->getScaleX(), 0.8f);
    EXPECT_EQ(textureOf(pictures[2].get()), "Pic/Card-Texture-QueenSpades-s2.png");
}

TEST_F(CardSpriteTest, AMissingFacePictureLeavesItAndThoseAfterItOut) {
    // No style-3 pictures are built: the number is missing, so nothing of the face is added.
    Themes::share()->selectCardFace(3);
    auto sprite = CardSprite::create(card(12, Hearts));
    ASSERT_TRUE(sprite);
    // The face node exists but is empty. A null face would mean a face-down card, so the two cases
    // stay distinct.
    ASSERT_NE(sprite->getFace(), nullptr);
    EXPECT_EQ(sprite->getFace()->getChildrenCount(), 0u);
    EXPECT_EQ(textureOf(sprite->getBackground()), CardSprite::kFaceBackgroundFile);
}

TEST_F(CardSpriteTest, AFaceDownCardShowsTheChosenBackSmallerAndRaised) {
    Themes::share()->selectCardBack(3);
    auto sprite = CardSprite::create(card(5, Hearts, false));
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->getFace(), nullptr);
    EXPECT_EQ(textureOf(sprite->getBackground()), Themes::share()->getCardBgFileNameByCardBgId(3));
    // Guards against a silent fallback: without it, the test could pass if backs 3 and 1 shared
    // one file.
    EXPECT_NE(textureOf(sprite->getBackground()), Themes::share()->getCardBgFileNameByCardBgId(1));
    // The sprite itself carries the card scale too, so a back is drawn at scale * (scale - 0.03);
    // at a scale of 1 that is 0.97 of the picture.
    EXPECT_FLOAT_EQ(sprite->getBackground()->getScaleX(), CardSprite::getCardScale() - 0.03f);
    EXPECT_FLOAT_EQ(sprite->getBackground()->getPositionY(), 2.0f);
    EXPECT_FLOAT_EQ(sprite->getBackground()->getPositionX(), 0.0f);
}

TEST_F(CardSpriteTest, ADownloadedBackWhoseFileIsGoneShowsTheFirstBack) {
    host_->answer("getCardBackThemeNames", "gone-back.png,");
    // The themes read the host's list in init(), so the answer has to be set before it, and back
    // 11 can be selected only after it.
    Themes::share()->init();
    Themes::share()->selectCardBack(11);
    // The selection itself stands; the fallback happens only when the card picks its picture.
    ASSERT_EQ(Themes::share()->getCardBackID(), 11);
    auto sprite = CardSprite::create(card(5, Hearts, false));
    ASSERT_TRUE(sprite);
    EXPECT_EQ(textureOf(sprite->getBackground()), Themes::share()->getCardBgFileNameByCardBgId(1));
    EXPECT_TRUE(sprite->containThePos(sprite->convertToWorldSpace({0, 0})));
}

TEST_F(CardSpriteTest, ACopyShowsTheSameCard) {
    auto original = CardSprite::create(card(9, Diamonds, true, 4));
    auto copy = CardSprite::create(original.get());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->getCardInfo(), original->getCardInfo());
    EXPECT_EQ(copy->getCardInfo().area_id, 4);
    EXPECT_TRUE(copy->getCardInfo().isOpen);
    // The cast chooses the overload that takes a sprite. Copying null yields null, not a blank
    // card.
    EXPECT_EQ(CardSprite::create(static_cast<CardSprite*>(nullptr)), nullptr);
}

TEST_F(CardSpriteTest, AThemeChangeRebuildsThePictures) {
    auto sprite = CardSprite::create(card(4, Spades, false));
    Themes::share()->selectCardBack(2);
    // The sprite was made with the earlier back, and this call composes it again from the current
    // theme.
    sprite->initCard();
    EXPECT_EQ(textureOf(sprite->getBackground()), Themes::share()->getCardBgFileNameByCardBgId(2));
}

// --- the flip

TEST_F(CardSpriteTest, OpenChangesTheFaceUpFlagInTheMiddleOfTheFlip) {
    auto sprite = CardSprite::create(card(8, Hearts, false));
    scene_->addChild(sprite);
    const float scale = CardSprite::getCardScale();
    sprite->open();
    EXPECT_TRUE(sprite->isFlipping());
    // The flip takes 12 frames, so its middle falls on frame 6. The loop stops one frame short of
    // it, where rounding cannot decide the result: the card is still face down and only its width
    // has shrunk.
    for (int frame = 1; frame <= 5; ++frame) {
        step(1);
        EXPECT_FALSE(sprite->getCardInfo().isOpen) << "frame " << frame;
        EXPECT_EQ(sprite->getFace(), nullptr) << "frame " << frame;
        EXPECT_LT(sprite->getScaleX(), scale);
        EXPECT_FLOAT_EQ(sprite->getScaleY(), scale);
    }
    step(7);  // 0.2 s in all
    EXPECT_TRUE(sprite->getCardInfo().isOpen);
    EXPECT_NE(sprite->getFace(), nullptr);
    EXPECT_EQ(textureOf(sprite->getBackground()), CardSprite::kFaceBackgroundFile);
    EXPECT_FLOAT_EQ(sprite->getScaleX(), scale);
    EXPECT_FALSE(sprite->isFlipping());
}

TEST_F(CardSpriteTest, CloseTurnsTheCardFaceDownWithTheFlip) {
    auto sprite = CardSprite::create(card(8, Hearts, true));
    scene_->addChild(sprite);
    sprite->close();
    // One frame before the middle the card still counts as face up; the 7 frames that follow
    // complete the 12 of the flip.
    step(5);
    EXPECT_TRUE(sprite->getCardInfo().isOpen);
    step(7);
    EXPECT_FALSE(sprite->getCardInfo().isOpen);
    EXPECT_EQ(sprite->getFace(), nullptr);
    EXPECT_EQ(textureOf(sprite->getBackground()), Themes::share()->getCardBgFileNameByCardBgId(1));
}

TEST_F(CardSpriteTest, OpeningAFaceUpCardOrClosingAFaceDownOneStartsNothing) {
    auto up = CardSprite::create(card(2, Clubs, true));
    auto down = CardSprite::create(card(2, Clubs, false));
    scene_->addChild(up);
    scene_->addChild(down);
    up->open();
    down->close();
    // Counting actions catches a flip that would run and end on the same side, which the face-up
    // flag alone would not show.
    EXPECT_EQ(up->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(down->getNumberOfRunningActions(), 0u);
}

TEST_F(CardSpriteTest, AskingForTheOtherSideMidFlipEndsOnTheSideAskedLast) {
    auto sprite = CardSprite::create(card(3, Diamonds, false));
    scene_->addChild(sprite);
    sprite->open();
    step(3);
    // After 3 of 12 frames the card still counts as face down, so that flag alone cannot tell
    // open() that the card is already turning. A second action would show in the count below.
    sprite->open();  // already turning up: nothing new
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 1u);
    // 3 + 8 = 11 frames, after the middle at 6 and before the end at 12, so close() interrupts a
    // flip whose width is not yet back to full.
    step(8);  // past the middle: face up now, still growing back
    sprite->close();
    step(20);
    EXPECT_FALSE(sprite->getCardInfo().isOpen);
    // Shows that the interrupted flip leaves no reduced width behind; 20 frames are more than a
    // whole flip needs.
    EXPECT_FLOAT_EQ(sprite->getScaleX(), CardSprite::getCardScale());
}

TEST_F(CardSpriteTest, ShowingASideAtOnceNeedsNoFrames) {
    auto sprite = CardSprite::create(card(6, Spades, false));
    // The sprite is in no scene and no frame is stepped, so the side must change within the call
    // itself.
    sprite->showOpenStatus();
    EXPECT_TRUE(sprite->getCardInfo().isOpen);
    EXPECT_NE(sprite->getFace(), nullptr);
    sprite->showClosedStatus();
    EXPECT_FALSE(sprite->getCardInfo().isOpen);
    EXPECT_EQ(sprite->getFace(), nullptr);
}

// --- hit test

struct HitCase {
    float dx, dy;  // offset from the card's centre in shares of the background picture
    bool inside;
};

class CardHitTest : public TableViewTest, public ::testing::WithParamInterface<HitCase> {};

TEST_P(CardHitTest, OnlyTheVisibleNinetyPercentIsTheCard) {
    auto sprite = CardSprite::create(card(11, Hearts));
    scene_->addChild(sprite);
    sprite->setPosition(300, 400);
    const engine::Size bg = sprite->getBackground()->getContentSize();
    const float s = CardSprite::getCardScale();
    const HitCase c = GetParam();
    // The shares refer to the unscaled picture, so they are multiplied by the card scale to reach
    // window units.
    const engine::Vec2 point{300 + c.dx * bg.width * s, 400 + c.dy * bg.height * s};
    EXPECT_EQ(sprite->containThePos(point), c.inside);
}

INSTANTIATE_TEST_SUITE_P(Points, CardHitTest,
                         ::testing::Values(HitCase{0, 0, true}, HitCase{0.44f, 0.44f, true},
                                           HitCase{-0.44f, -0.44f, true}, HitCase{0.46f, 0, false},
                                           HitCase{0, -0.46f, false}, HitCase{0.49f, 0.49f, false}));

TEST_F(CardSpriteTest, TheHitTestFollowsTheFlipInProgress) {
    auto sprite = CardSprite::create(card(11, Hearts, false));
    scene_->addChild(sprite);
    sprite->setPosition(200, 200);
    const float w = CardSprite::getCardSize().width;
    // About 40 units from the centre for a card 100.57 wide: inside at full width, but outside
    // once the flip has narrowed the card.
    const engine::Vec2 nearTheEdge{200 + 0.4f * w, 200};
    EXPECT_TRUE(sprite->containThePos(nearTheEdge));
    sprite->open();
    step(5);  // almost edge-on
    EXPECT_FALSE(sprite->containThePos(nearTheEdge));
    // The centre stays a hit even when the card is nearly edge-on, because five frames stop short
    // of the middle and some width is left.
    EXPECT_TRUE(sprite->containThePos({200, 200}));
}

}  // namespace
