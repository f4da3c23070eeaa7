// The table and its boards on every window shape from 4 : 3 to 21 : 9, upright and turned: the
// game is launched as the host starts it, a game is dealt, and the drawn rectangles of the
// pyramid, the stock, the waste, the draw button, the head labels and the bottom menu must lie
// inside the window without touching each other; then every board is opened over the table and
// must lie inside the window too. A few shapes are also drawn to PNG pictures for a person.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ShellFixture.h"
#include "engine/platform/SaveAlarm.h"
#include "engine/ui/Button.h"
#include "game/SettingsKeys.h"
#include "screen/BaseBoard.h"
#include "screen/BoardStack.h"
#include "screen/FontLabel.h"
#include "screen/ScreenMetrics.h"
#include "shell/AppDelegate.h"
#include "shell/BottomMenuNode.h"
#include "support/DrawnBounds.h"
#include "table/SaveNotice.h"
#include "table/TableSolver.h"
#include "table/TableView.h"

namespace {

using engine::Rect;
using testing_support::describe;
using testing_support::drawnBounds;
using testing_support::liesInside;
using testing_support::overlaps;

struct Shape {
    int shortSide, longSide;
    bool portrait;
};

std::string nameOf(const Shape& s) {
    return std::to_string(s.shortSide) + "x" + std::to_string(s.longSide) +
           (s.portrait ? "_portrait" : "_landscape");
}

// The frames named by the players' devices: tablets, squares, phones of every length, laptops.
const std::vector<Shape>& shapes() {
    static const std::vector<Shape> all = [] {
        const int sizes[][2] = {{540, 720},  {720, 720},   {720, 760},  {600, 1000},
                                {720, 1280}, {1080, 2400}, {590, 1280}, {768, 1024},
                                {800, 1280}, {1080, 1920}, {900, 1200}, {1000, 1000}};
        std::vector<Shape> out;
        for (const auto& s : sizes) {
            out.push_back({s[0], s[1], true});
            out.push_back({s[0], s[1], false});
        }
        return out;
    }();
    return all;
}

// One named rectangle of the table.
struct Part {
    std::string name;
    Rect box;
};

class ScreenShapesTest : public ShellTest, public ::testing::WithParamInterface<Shape> {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        // Not the first launch (no winning deal, no rules board), no invitation over the menu.
        store().setInt(SettingsKeys::kEnterGameNum, 3);
        store().setBool(SettingsKeys::kIsNotifyChallenge, false);
        store().setBool(SettingsKeys::kIsShowHowToPlayBoard, false);
    }

    // Launches on a frame of the shape, as the host would, and deals a game.
    TableScene* launchAndDeal(const Shape& s) {
        const float w = static_cast<float>(s.portrait ? s.shortSide : s.longSide);
        const float h = static_cast<float>(s.portrait ? s.longSide : s.shortSide);
        auto* director = engine::Director::share();
        director->reset();
        director->setView(std::make_unique<engine::View>("shapes", engine::Size{w, h}));
        setHostPortrait(s.portrait);
        host_->answer("getScreenWidth", std::to_string(static_cast<int>(w)));
        host_->answer("getScreenHeight", std::to_string(static_cast<int>(h)));
        AppDelegate delegate;
        if (!delegate.applicationDidFinishLaunching()) return nullptr;
        auto scene = engine::Scene::create();
        auto table = TableScene::create();
        if (!table) return nullptr;
        scene->addChild(table);
        director->replaceScene(scene);
        step(2);
        engine::MessageBus::share()->post("msgNewGame");
        step(150);  // the landscape switch (0.2 s) and the deal
        return table.get();
    }

    static Rect window() {
        const engine::Size win = CLDWinSize();
        return {0, 0, win.width, win.height};
    }

    static Rect cardBox(engine::Vec2 centre) {
        const engine::Size card = CardSprite::getCardSize();
        return {centre.x - card.width / 2, centre.y - card.height / 2, card.width, card.height};
    }

    // Everything of the table that must stay clear of everything else, but the pyramid's own
    // cards, which overlap one another by design.
    static std::vector<Part> tableParts(TableScene& table) {
        std::vector<Part> parts;
        const TableView& view = table.getView();
        parts.push_back({"stock", cardBox(view.placeOf(CardSpot::stockTop()).position)});
        parts.push_back({"waste", cardBox(view.placeOf(CardSpot::wasteTop()).position)});
        parts.push_back({"draw button", drawnBounds(*table.getDrawButton())});
        parts.push_back({"score", drawnBounds(*table.getScoreLabel())});
        parts.push_back({"time", drawnBounds(*table.getTimeLabel())});
        parts.push_back({"moves", drawnBounds(*table.getMovesLabel())});
        auto* menu = dynamic_cast<BottomMenuNode*>(table.getBottomMenu());
        // The bar overhangs the window's bottom and sides on purpose; what counts is its top.
        const Rect bar = drawnBounds(*menu->getChild("BottomMenuBoard"));
        parts.push_back({"bottom menu", {0, 0, window().size.width, bar.getMaxY()}});
        for (const char* button :
             {"ButtonOptions", "ButtonDaily", "ButtonPlay", "ButtonHint", "ButtonUndo"}) {
            parts.push_back({button, drawnBounds(*menu->getChild(button))});
        }
        return parts;
    }

    // Where every pyramid card's sprite stands, row 0 first, left to right.
    static std::vector<engine::Vec2> cardPositions(TableScene& table) {
        std::vector<engine::Vec2> at;
        const PyramidGame& game = table.getGame();
        for (int r = 0; r < 7; ++r)
            for (int i = 0; i < game.place()[r].size(); ++i)
                at.push_back(table.getView().spriteAt(CardSpot::pyramid(r, i))->getPosition());
        return at;
    }

    static std::vector<Rect> pyramidCards(TableScene& table) {
        std::vector<Rect> cards;
        for (engine::Vec2 at : cardPositions(table)) cards.push_back(cardBox(at));
        return cards;
    }

    // What a notice must leave in sight: the playable cards of the pyramid, the stock, the
    // waste, the draw button, the head labels and the bottom menu.
    static std::vector<Part> keptInSight(TableScene& table) {
        std::vector<Part> parts = tableParts(table);
        const PyramidGame& game = table.getGame();
        for (int r = 0; r < 7; ++r) {
            for (int i = 0; i < game.place()[r].size(); ++i) {
                const CardSpot spot = CardSpot::pyramid(r, i);
                if (game.exposedCardAt(spot).isInvalidCard()) continue;
                parts.push_back({"playable card in row " + std::to_string(r),
                                 cardBox(table.getView().spriteAt(spot)->getPosition())});
            }
        }
        return parts;
    }

    // Shows a notice and hands back what it draws on (the panel, or the save notice's line).
    static Rect showNotice(TableScene& table, const std::string& which) {
        if (which == "save") {
            engine::SaveAlarm::reset();
            engine::SaveAlarm::raise("a test");
            step(2);
            engine::Node* line = table.getChildByName(SaveNotice::kName);
            return line != nullptr ? drawnBounds(*line) : Rect{};
        }
        TableSolver* solver = table.getSolver();
        solver->showNotice(which == "no winning line" ? TableSolver::Notice::NoWinningLine
                                                      : TableSolver::Notice::NoMovesLeft);
        step(1);
        return solver->getNoticePanel() != nullptr ? drawnBounds(*solver->getNoticePanel()) : Rect{};
    }

    static bool isMenuPart(const std::string& name) {
        return name == "bottom menu" || name.rfind("Button", 0) == 0;
    }
};

TEST_P(ScreenShapesTest, TheTableFitsTheWindowAndNothingOverlaps) {
    const Shape s = GetParam();
    TableScene* table = launchAndDeal(s);
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(Orientation::share()->getScreenType(),
              s.portrait ? ScreenType::Portrait : ScreenType::Landscape);
    const Rect win = window();
    const std::vector<Rect> cards = pyramidCards(*table);
    ASSERT_EQ(cards.size(), 28u);
    const std::vector<Part> parts = tableParts(*table);
    for (const Rect& card : cards)
        EXPECT_TRUE(liesInside(card, win)) << "a pyramid card at " << describe(card);
    for (const Part& part : parts) {
        EXPECT_TRUE(liesInside(part.box, win))
            << part.name << " at " << describe(part.box) << " outside " << describe(win);
        for (const Rect& card : cards) {
            EXPECT_FALSE(overlaps(part.box, card))
                << part.name << " " << describe(part.box) << " over a pyramid card " << describe(card);
        }
    }
    for (size_t i = 0; i < parts.size(); ++i) {
        for (size_t j = i + 1; j < parts.size(); ++j) {
            // The buttons stand on the bar; everything else keeps clear of both.
            if (isMenuPart(parts[i].name) && isMenuPart(parts[j].name)) continue;
            EXPECT_FALSE(overlaps(parts[i].box, parts[j].box))
                << parts[i].name << " " << describe(parts[i].box) << " and " << parts[j].name << " "
                << describe(parts[j].box);
        }
    }
    // The cards keep the size of the design: seven of them and the margin across 720 units.
    EXPECT_NEAR(CardSprite::getCardSize().width, (720.0f - 16) / 7, 1e-3);
}

TEST_P(ScreenShapesTest, EveryBoardOpenedOverTheTableLiesInsideTheWindow) {
    const Shape s = GetParam();
    TableScene* table = launchAndDeal(s);
    ASSERT_NE(table, nullptr);
    const Rect win = window();
    int opened = 0;
    for (int kind = 0; kind < kBoardKindCount; ++kind) {
        engine::MessageBus::share()->post("msgShowOptionBoard", kind);
        step(40);  // the slide-in
        BaseBoard* board = BoardStack::share()->getTheLastBoard();
        if (board == nullptr) continue;
        ++opened;
        const Rect box = drawnBounds(*board);
        EXPECT_TRUE(liesInside(box, win, 1.0f))
            << "board " << kind << " at " << describe(box) << " outside " << describe(win);
        // A board's layout stands on its own background, nothing of it beyond that frame.
        const engine::NineSliceSprite* frame = board->getBackground();
        if (board->getRootNode() != nullptr && frame != nullptr && frame->isVisible() &&
            frame->getTexture()) {
            const Rect layout = drawnBounds(*board->getRootNode());
            const Rect under = testing_support::worldRect(*frame);
            EXPECT_TRUE(liesInside(layout, under, 1.0f)) << "board " << kind << " layout " << describe(layout)
                                                         << " beyond its frame " << describe(under);
        }
        board->removeFromParent();
        step(1);
    }
    EXPECT_GE(opened, 18) << "most kinds of board open over the table";
}

TEST_P(ScreenShapesTest, NoticesLeaveThePlayableCardsAndTheMenuInSight) {
    TableScene* table = launchAndDeal(GetParam());
    ASSERT_NE(table, nullptr);
    const std::vector<Part> inSight = keptInSight(*table);
    ASSERT_GE(inSight.size(), tableParts(*table).size() + 7);  // the bottom row at least
    for (const char* which : {"no winning line", "no moves left", "save"}) {
        const Rect box = showNotice(*table, which);
        ASSERT_GT(box.size.width, 0) << which;
        EXPECT_TRUE(liesInside(box, window())) << which << " at " << describe(box);
        for (const Part& part : inSight) {
            EXPECT_FALSE(overlaps(box, part.box))
                << which << " notice " << describe(box) << " over " << part.name << " " << describe(part.box);
        }
    }
    engine::SaveAlarm::reset();
}

// Turning a tablet to landscape and back puts every card, the stock and the draw button back
// where they were at launch.
TEST_F(ScreenShapesTest, TurningThereAndBackRestoresEveryPosition) {
    TableScene* table = launchAndDeal({768, 1024, true});
    ASSERT_NE(table, nullptr);
    auto positions = [table] {
        std::vector<engine::Vec2> at = cardPositions(*table);
        at.push_back(table->getView().spriteAt(CardSpot::stockTop())->getPosition());
        at.push_back(table->getDrawButton()->getPosition());
        at.push_back(table->getScoreLabel()->getPosition());
        return at;
    };
    const std::vector<engine::Vec2> before = positions();
    const engine::Size windowBefore = CLDWinSize();
    for (const bool portrait : {false, true}) {
        setHostPortrait(portrait);
        host_->answer("getScreenWidth", portrait ? "768" : "1024");
        host_->answer("getScreenHeight", portrait ? "1024" : "768");
        engine::MessageBus::share()->post("msgSwitchScreen", portrait ? 1 : 0);
        step(framesFor(0.2f) + 2);
        ASSERT_EQ(Orientation::share()->getScreenType(),
                  portrait ? ScreenType::Portrait : ScreenType::Landscape);
    }
    EXPECT_EQ(CLDWinSize(), windowBefore);
    const std::vector<engine::Vec2> after = positions();
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < before.size(); ++i) {
        EXPECT_NEAR(after[i].x, before[i].x, 1e-3) << i;
        EXPECT_NEAR(after[i].y, before[i].y, 1e-3) << i;
    }
}

// Pictures of the dealt table on a 3 : 4 tablet, a square window and a 21 : 9 phone turned
// sideways, written to the build folder (shapes_3x4.png, shapes_1x1.png, shapes_21x9.png).
TEST_F(ScreenShapesTest, SavesPicturesOfTheTableOnSquatAndWideWindows) {
    struct Picture {
        Shape shape;
        const char* file;
    };
    const Picture pictures[] = {{{540, 720, true}, "shapes_3x4.png"},
                                {{720, 720, true}, "shapes_1x1.png"},
                                {{1080, 2520, false}, "shapes_21x9.png"}};
    for (const Picture& p : pictures) {
        TableScene* table = launchAndDeal(p.shape);
        ASSERT_NE(table, nullptr);
        const engine::Size frame = engine::Director::share()->getView()->getFrameSize();
        const std::string path =
            savePicture(p.file, static_cast<int>(frame.width) / 2, static_cast<int>(frame.height) / 2);
        EXPECT_FALSE(path.empty()) << p.file;
    }
}

// Pictures of the no-moves notice and the save notice over a dealt table, upright and turned
// (shapes_notices_portrait.png, shapes_notices_landscape.png).
TEST_F(ScreenShapesTest, SavesPicturesOfTheNotices) {
    const std::pair<Shape, const char*> pictures[] = {{{720, 1280, true}, "shapes_notices_portrait.png"},
                                                      {{720, 1280, false}, "shapes_notices_landscape.png"}};
    for (const auto& [shape, file] : pictures) {
        TableScene* table = launchAndDeal(shape);
        ASSERT_NE(table, nullptr);
        showNotice(*table, "no moves left");
        showNotice(*table, "save");
        const engine::Size frame = engine::Director::share()->getView()->getFrameSize();
        EXPECT_FALSE(
            savePicture(file, static_cast<int>(frame.width) / 2, static_cast<int>(frame.height) / 2).empty());
    }
    engine::SaveAlarm::reset();
}

// Pictures of the options board over the table on the shapes it once spilled out of, written to
// the build folder (shapes_options_900x1200.png, shapes_options_1000x1000.png).
TEST_F(ScreenShapesTest, SavesPicturesOfTheOptionsBoardOnATabletAndASquare) {
    const std::pair<Shape, const char*> pictures[] = {{{900, 1200, true}, "shapes_options_900x1200.png"},
                                                      {{1000, 1000, false}, "shapes_options_1000x1000.png"},
                                                      {{1080, 2400, true}, "shapes_options_1080x2400.png"}};
    for (const auto& [shape, file] : pictures) {
        TableScene* table = launchAndDeal(shape);
        ASSERT_NE(table, nullptr);
        engine::MessageBus::share()->post("msgShowOptionBoard", ROOT_OPTION);
        step(40);
        const engine::Size frame = engine::Director::share()->getView()->getFrameSize();
        EXPECT_FALSE(
            savePicture(file, static_cast<int>(frame.width), static_cast<int>(frame.height)).empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, ScreenShapesTest, ::testing::ValuesIn(shapes()),
                         [](const ::testing::TestParamInfo<Shape>& info) { return nameOf(info.param); });

}  // namespace
