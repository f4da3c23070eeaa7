#include <SDL_image.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "TableViewFixture.h"
#include "game/PyramidGame.h"
#include "table/TableView.h"

namespace {

using namespace table_view_test;

// A dealt table drawn offscreen in each orientation, written as a PNG for a person to look at
// (build folder: table-portrait.png, table-landscape.png), and probed at a few places.
class TablePictureTest : public TableViewTest {
protected:
    void TearDown() override {
        view_.reset();
        TableViewTest::TearDown();
    }

    void show(const Pyramid& pyramid, const StockAndWaste& hand) {
        game_ = PyramidGame(pyramid, hand);
        table_ = engine::Node::create();
        scene_->addChild(table_);
        view_ = std::make_unique<TableView>(table_.get());
        view_->show(game_);
    }

    void deal(unsigned seed) {
        const Deal dealt = dealOf(seed);
        show(dealt.pyramid, dealt.hand);
        // Two turns, so that the waste shows cards too.
        view_->animate(game_.turnStock());
        step(15);
        view_->animate(game_.turnStock());
        step(15);
    }

    // The colour at a design point of the saved picture (origin bottom-left).
    static engine::Color4B pixel(SDL_Surface* picture, engine::Vec2 point) {
        const int x = static_cast<int>(point.x);
        const int y = picture->h - 1 - static_cast<int>(point.y);
        return engine::Renderer::pixelAt(*picture, x, y);
    }

    static bool isFelt(engine::Color4B c) { return c.r == 24 && c.g == 96 && c.b == 52; }

    // Checks the picture: the felt between the cards, a face-up card where every pyramid card
    // is and where the waste's top card is, the stock's top card face up.
    void checkPicture(const std::string& path, engine::Vec2 feltPoint) {
        ASSERT_FALSE(path.empty());
        SDL_Surface* loaded = IMG_Load(path.c_str());
        ASSERT_NE(loaded, nullptr) << path;
        SDL_Surface* picture = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        ASSERT_NE(picture, nullptr);
        const float w = CardSprite::getCardSize().width;
        EXPECT_TRUE(isFelt(pixel(picture, feltPoint)));
        for (int r = 0; r < Pyramid::kRowCount; ++r) {
            for (int i = 0; i < game_.place()[r].size(); ++i) {
                const engine::Vec2 at = view_->placeOf(CardSpot::pyramid(r, i)).position;
                // The left strip of a card's face is its plain background, never the felt.
                EXPECT_FALSE(isFelt(pixel(picture, {at.x - 0.35f * w, at.y}))) << at.x << "," << at.y;
            }
        }
        const TableLayout layout = TableLayout::current();
        EXPECT_FALSE(isFelt(pixel(picture, layout.stockSpot() + engine::Vec2{-0.35f * w, 0})));
        EXPECT_FALSE(isFelt(pixel(picture, layout.wasteSpot() + engine::Vec2{-0.35f * w, 0})));
        SDL_FreeSurface(picture);
    }

    PyramidGame game_;
    engine::RefPtr<engine::Node> table_;
    std::unique_ptr<TableView> view_;
};

TEST_F(TablePictureTest, ADealtTableInPortrait) {
    deal(21);
    const std::string path = savePicture("table-portrait.png", 720, 1280);
    checkPicture(path, {20, 20});
}

TEST_F(TablePictureTest, ADealtTableInLandscape) {
    useWindow(1280, 720, false);
    Orientation::share()->setScreenType(ScreenType::Landscape);
    deal(21);
    const std::string path = savePicture("table-landscape.png", 1280, 720);
    checkPicture(path, {1260, 20});
}

TEST_F(TablePictureTest, CardBacksTheEmptyStockAndAHint) {
    // Face-down cards of five backs along the top, an empty stock and waste, and a hinted card.
    for (int back = 1; back <= 5; ++back) {
        Themes::share()->selectCardBack(back);
        auto sprite = CardSprite::create(card(1, Spades, false));
        ASSERT_TRUE(sprite);
        sprite->setPosition(static_cast<float>(back) * 120, 1100);
        scene_->addChild(sprite);
    }
    // Three cards of the bottom row, the middle one hinted.
    Pyramid pyramid;
    pyramid.initQueue(6, rowOf({3, 10, 12}, Hearts));
    show(pyramid, handOf(CardPile(), CardPile()));
    view_->showHint(CardSpot::pyramid(6, 1));
    step(30);  // half way into the glow's first fade
    const std::string path = savePicture("table-backs.png", 720, 1280);
    ASSERT_FALSE(path.empty());
    SDL_Surface* loaded = IMG_Load(path.c_str());
    ASSERT_NE(loaded, nullptr);
    SDL_Surface* picture = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    for (int back = 1; back <= 5; ++back) {
        EXPECT_FALSE(isFelt(pixel(picture, {static_cast<float>(back) * 120, 1100})));
    }
    // The replay mark sits in the middle of the empty stock; the empty waste shows its frame.
    const TableLayout layout = TableLayout::current();
    EXPECT_FALSE(isFelt(pixel(picture, layout.stockSpot())));
    EXPECT_FALSE(isFelt(pixel(picture, layout.wasteSpot() + engine::Vec2{-0.45f * CardSprite::getCardSize().width, 0})));
    SDL_FreeSurface(picture);
}

}  // namespace
