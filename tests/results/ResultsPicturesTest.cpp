// Every result board over the real game table in both orientations and in every language: the
// names its code looks for are in its layout, everything it draws stays inside the window and
// every text inside its panel; and a picture of each for a person to look at.

#include <cstdio>
#include <string>
#include <vector>

#include "ResultsFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Panel.h"
#include "results/BoardWidgets.h"
#include "results/WinBoard.h"
#include "shell/BottomMenuNode.h"
#include "table/TableScene.h"

namespace {

// Puts the result boards through three passes driven by one list of cases: a search for layout
// names, a geometry check in every language, and a picture over a running table. The geometry pass
// walks the node tree and compares world rectangles, and its messages carry board, orientation and
// language. Set-up writes large numbers before a board opens, so the texts measured are long ones.
// Window size and language are set before opening as well. The first two passes remove a board
// before the next one opens, while the picture pass starts a new table scene instead.
struct BoardCase {
    BoardKind kind;
    const char* picture;
    std::vector<std::string> children;  // the layout names the board's code looks for
};

const std::vector<BoardCase>& boardCases() {
    // Built on the first call and shared by later ones. An empty name list takes a board out of
    // the layout-name test only; it still goes through the geometry and picture tests.
    static const std::vector<BoardCase> cases = {
        {STATISTICS, "statistics", {"BoardBg",
                                    "ImgTitleBg",
                                    "TextTitle",
                                    "ButtonClose",
                                    "ButtonOk",
                                    "ButtonReset",
                                    "TextReset",
                                    "TextOk",
                                    "TextAllStatistics",
                                    "TextGamePlayed",
                                    "ValueGamePlayed",
                                    "TextGameWon",
                                    "ValueGameWon",
                                    "TextWinStreak",
                                    "ValueWinStreak",
                                    "TextWinPercent",
                                    "ValueWinPercent",
                                    "TextBestMoves",
                                    "ValueBestMoves",
                                    "TextBestTime",
                                    "ValueBestTime",
                                    "TextBestScore",
                                    "ValueBestScore",
                                    "TextCumulativeScore",
                                    "ValueCumulativeScore"}},
        {WIN,
         "win",
         {"ImgTitleBg", "TextTitle", "TextInvite", "TextNewGame", "TextMoves", "TextTime", "TextScore",
          "TextTodayBest", "TextRecord", "ValueMoves", "ValueTime", "ValueScore", "ValueTodayBest",
          "ValueRecord", "ButtonInvite", "ButtonNewGame"}},
        {RESET_DATA, "reset-data", {}},
        {RATE, "rate", {}},
        {RATE_SUCCESS, "rate-success", {}},
        {INVITE_FRIEND, "invite-friend", {}},
        {INVITE_FRIEND_SIMPLE, "invite-friend-simple", {}},
        {INVITE_SUCCESS, "invite-success", {}},
        {OTHER_RATE, "other-rate", {}},
        {OTHER_RATE_SUCCESS, "other-rate-success", {}},
    };
    return cases;
}

std::string orientation(bool portrait) { return portrait ? "portrait" : "landscape"; }

}  // namespace

// Adds the long results, the start of a real table scene and the recursive geometry checks to the
// shared results fixture.
class ResultsPicturesTest : public ResultsTest {
protected:
    void SetUp() override {
        ResultsTest::SetUp();
        // Numbers as wide as a long game makes them.
        WinBoard::setData(187, 3725, 1240, 1240, 1385);
        // 1037 wins in 1288 games make 80.51%, and 3725 seconds take the longer time form with
        // hours, 01:02:05, so the value labels are tested with long texts.
        store().setInt(SettingsKeys::kTotalPlayNum, 1288);
        store().setInt(SettingsKeys::kTotalWinNum, 1037);
        store().setInt(SettingsKeys::kWinStreakNum, 112);
        store().setInt(SettingsKeys::kBestMovesOfWin, 41);
        store().setInt(SettingsKeys::kBestTimeOfWin, 3725);
        store().setInt(SettingsKeys::kBestScoreOfWin, 1385);
        store().setInt(SettingsKeys::kCumulativeScoreOfWin, 1234567);
    }
    void TearDown() override {
        // The factory belongs to the TableScene class and not to one scene, so without this it
        // would outlive the test and serve the tests that follow.
        TableScene::setBottomMenuFactory(nullptr);
        ResultsTest::TearDown();
    }

    // The real table with a winning first deal dealt, in the host's orientation; its layer
    // stands in as the table the boards open on.
    void startTable(bool portrait) {
        // The window comes first because the scene is built for the size and orientation it finds.
        // The two settings after it are likewise in place before the scene exists.
        useWindow(portrait ? 720 : 1280, portrait ? 1280 : 720, portrait);
        store().setInt(SettingsKeys::kEnterGameNum, 0);
        store().setBool(SettingsKeys::kIsShowHowToPlayBoard, false);
        // Must be installed before createScene. The lambda names its return type so that the menu
        // is handed over as a plain node pointer.
        TableScene::setBottomMenuFactory(
            [](bool empty) -> engine::RefPtr<engine::Node> { return BottomMenuNode::create(empty); });
        scene_ = TableScene::createScene();
        engine::Director::share()->runWithScene(scene_);
        // The table layer is found by its type among the scene's direct children, so its place in
        // the child order does not matter.
        for (const auto& child : scene_->getChildren()) {
            if (auto* layer = dynamic_cast<TableScene*>(child.get())) table_ = layer;
        }
        step(150);  // the deal and, in landscape, the switch of layout
    }

    // Every visible node that draws something lies inside the window, and every label inside
    // the panel that holds it.
    void expectInside(const engine::Node& node, const std::string& where) {
        // Goes down the tree recursively, passing the same `where` text along. A hidden child is
        // skipped together with everything below it.
        for (const auto& child : node.getChildren()) {
            if (!child->isVisible()) continue;
            const engine::Size size = child->getContentSize();
            const bool isLabel = dynamic_cast<const engine::Label*>(child.get()) != nullptr;
            // A node without an area has no box to compare, but its children are still visited
            // further down, so a zero-sized container does not hide them from the check.
            if (size.width > 0 && size.height > 0) {
                const engine::Rect box = testing_support::worldRect(*child);
                // The window check is for labels and widgets. Other sized nodes, such as plain
                // sprites, get no check of their own and are just passed through.
                if (isLabel || dynamic_cast<const engine::Widget*>(child.get()) != nullptr) {
                    EXPECT_TRUE(testing_support::liesInside(box, window()))
                        << where << ": " << child->getName() << " \"" << textOf(*child) << "\" at "
                        << box.origin.x << "," << box.origin.y << " size " << box.size.width << "x"
                        << box.size.height;
                }
                // A label stays inside the panel or button that holds it.
                const auto* panel = dynamic_cast<const engine::Widget*>(&node);
                // The holder is the direct parent, and it counts only when it is a panel or a
                // button. A label below any other node is held to the window alone.
                if (panel && isLabel &&
                    (dynamic_cast<const engine::Panel*>(&node) ||
                     dynamic_cast<const engine::Button*>(&node))) {
                    EXPECT_TRUE(testing_support::liesInside(box, testing_support::worldRect(*panel)))
                        << where << ": " << child->getName() << " \"" << textOf(*child) << "\" leaves "
                        << panel->getName();
                }
            }
            expectInside(*child, where);
        }
        // Runs once for the node itself after its children are done, so sibling labels are
        // compared at every level the walk reaches.
        expectApart(node, where);
    }
    // No two labels side by side (a caption and its value) cover each other.
    void expectApart(const engine::Node& node, const std::string& where) {
        // Collects direct children only: labels at different depths are not compared with one
        // another.
        std::vector<const engine::Node*> labels;
        for (const auto& child : node.getChildren()) {
            if (child->isVisible() && dynamic_cast<const engine::Label*>(child.get()) != nullptr) {
                labels.push_back(child.get());
            }
        }
        // Starting j after i takes each pair once and keeps a label from being compared with
        // itself; three labels give three comparisons.
        for (size_t i = 0; i < labels.size(); ++i) {
            for (size_t j = i + 1; j < labels.size(); ++j) {
                EXPECT_FALSE(testing_support::worldRect(*labels[i]).intersectsRect(testing_support::worldRect(*labels[j])))
                    << where << ": \"" << textOf(*labels[i]) << "\" covers \"" << textOf(*labels[j]) << "\"";
            }
        }
    }
    // The buttons the board draws from code (the touch blocker, larger than the window, is not one).
    static std::vector<engine::MenuItem*> buttonsOf(const engine::Node& node) {
        std::vector<engine::MenuItem*> items;
        for (const auto& child : node.getChildren()) {
            if (!child->isVisible()) continue;
            if (auto* item = dynamic_cast<engine::MenuItem*>(child.get())) {
                // An item as wide as the window or wider is left out, though its children are
                // still searched. If the touch blocker got through, every label would seem to run
                // into a button.
                if (item->getContentSize().width < CLDWinSize().width) items.push_back(item);
            }
            for (engine::MenuItem* inner : buttonsOf(*child)) items.push_back(inner);
        }
        return items;
    }
    // Gives an empty text for a node that is not a label, so the failure messages can print any
    // node without asking for its type first.
    static std::string textOf(const engine::Node& node) {
        const auto* label = dynamic_cast<const engine::Label*>(&node);
        return label != nullptr ? label->getString() : "";
    }
};

TEST_F(ResultsPicturesTest, EveryLayoutBoardHasTheChildrenItsCodeLooksForInBothOrientations) {
    for (bool portrait : {true, false}) {
        useWindow(portrait ? 720 : 1280, portrait ? 1280 : 720, portrait);
        for (const BoardCase& c : boardCases()) {
            // Boards without listed names have nothing to look up here.
            if (c.children.empty()) continue;
            BaseBoard* board = open(c.kind, false);
            // A missing board or root ends the test, since the lines below dereference both. The
            // names use EXPECT, so one run reports all the missing ones of a board.
            ASSERT_NE(board, nullptr) << c.picture;
            ASSERT_NE(board->getRootNode(), nullptr) << c.picture << " " << orientation(portrait);
            for (const std::string& name : c.children) {
                EXPECT_NE(LayoutHelper::seekNodeByName(board->getRootNode(), name), nullptr)
                    << c.picture << " " << orientation(portrait) << ": " << name;
            }
            board->removeFromParent();
        }
    }
}

TEST_F(ResultsPicturesTest, EverythingStaysInsideTheWindowAndItsPanelInEveryLanguage) {
    for (bool portrait : {true, false}) {
        useWindow(portrait ? 720 : 1280, portrait ? 1280 : 720, portrait);
        for (int language = 0; language < Language::kLanguageCount; ++language) {
            // Chosen before the board opens, so that its texts are made, and its labels sized, in
            // this language.
            useLanguage(language);
            for (const BoardCase& c : boardCases()) {
                BaseBoard* board = open(c.kind, c.kind == OTHER_RATE);
                ASSERT_NE(board, nullptr) << c.picture;
                step(framesFor(0.3f) + 1);  // a layout that drops in has landed
                const std::string where = std::string(c.picture) + " " + orientation(portrait) + " in " +
                                          Language::shared()->getLangName(language);
                // A board with a layout is walked from the layout's root, one without from the
                // board itself. Labels drawn from code beside a layout are covered by the loop
                // below.
                expectInside(board->getRootNode() != nullptr ? *board->getRootNode() : *board, where);
                const std::vector<engine::MenuItem*> buttons = buttonsOf(*board);
                for (FontLabel* label : boardLabels(*board)) {
                    if (!label->isVisible()) continue;
                    // World rectangles take scale and position into account, so label and
                    // background can be compared although they may have different parents.
                    EXPECT_TRUE(testing_support::liesInside(testing_support::worldRect(*label), testing_support::worldRect(*board->getBackground())))
                        << where << ": \"" << label->getString() << "\" leaves the background";
                    // A button's caption lies on its button on purpose, so it must leave before
                    // the overlap check; it has already been held to the background.
                    if (label->getName() == BoardWidgets::kCaptionName) continue;
                    for (const engine::MenuItem* button : buttons) {
                        EXPECT_FALSE(testing_support::worldRect(*label).intersectsRect(testing_support::worldRect(*button)))
                            << where << ": \"" << label->getString() << "\" runs into a button";
                    }
                }
                // Taken away before the next case, so the following board does not open above this
                // one.
                board->removeFromParent();
            }
        }
    }
}

TEST_F(ResultsPicturesTest, PicturesOfEveryBoardOverTheTableInBothOrientations) {
    // English, and German for its long words.
    for (const auto& [language, suffix] : {std::pair{Language::kEnglish, ""}, std::pair{4, "-de"}}) {
        // Two languages, two orientations and ten boards make forty pictures.
        useLanguage(language);
        for (bool portrait : {true, false}) {
            for (const BoardCase& c : boardCases()) {
                // A new scene for each picture, so that nothing of the previous board is left in
                // it.
                startTable(portrait);
                BaseBoard* board = open(c.kind, true);
                ASSERT_NE(board, nullptr) << c.picture;
                // Leaves time for opening movements to end; the drop-in of a layout takes 0.3
                // seconds of these 0.7.
                step(framesFor(0.7f));
                const engine::Size frame = engine::Director::share()->getView()->getFrameSize();
                // The name carries board, orientation and language, for example
                // "results-win-land-de.png", so no picture overwrites another of the same run.
                const std::string path = savePicture(
                    std::string("results-") + c.picture + (portrait ? "-port" : "-land") + suffix + ".png",
                    static_cast<int>(frame.width), static_cast<int>(frame.height));
                ASSERT_FALSE(path.empty());
                std::printf("picture: %s\n", path.c_str());
            }
        }
    }
}
