// The layout boards over the real game table in both orientations: every named child the code
// looks for is in the layout, everything drawn lies inside the window and every text inside its
// panel, in every language; and a picture of each board for a person to look at.

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "BoardFixture.h"
#include "engine/core/Director.h"
#include "engine/text/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/TextBMFont.h"
#include "screen/ScreenMetrics.h"
#include "shell/BottomMenuNode.h"
#include "support/DrawnBounds.h"
#include "table/TableScene.h"

namespace {

using testing_support::liesInside;
using testing_support::worldRect;

// The picture text names the image file and also identifies the board in failure messages.
struct BoardCase {
    BoardKind kind;
    const char* picture;
    std::vector<std::string> children;  // the names the board's code looks for
};

// Counting starts at 1 and includes count, so the prefix "Text" with 11 gives Text1 to Text11.
std::vector<std::string> numbered(const char* prefix, int count) {
    std::vector<std::string> names;
    for (int n = 1; n <= count; ++n) names.push_back(prefix + std::to_string(n));
    return names;
}

// The 11 is written out here and doesn't follow Language::kLanguageCount, so a layout with more or
// fewer rows needs a change in both calls.
std::vector<std::string> languageChildren() {
    std::vector<std::string> names = {"ButtonClose", "ImgSelectedSign", "ImgTitleBg", "TextTitle"};
    for (const std::string& name : numbered("BtnSelect", 11)) names.push_back(name);
    for (const std::string& name : numbered("Text", 11)) names.push_back(name);
    return names;
}

// The table is built on the first call and shared by reference afterwards. EXIT_GAME isn't listed
// because that board is drawn from code and has no layout children to look for; the picture test
// adds it separately.
const std::vector<BoardCase>& boardCases() {
    static const std::vector<BoardCase> cases = {
        {HOW_TO_PLAY,
         "help",
         {"ButtonClose", "TextTitle", "TextFaceCardRanks", "TextMake13", "TextWelcome", "TextMake13_0",
          "TextMake13_0_0"}},
        {NETWORK_FAIL, "network-fail", {"ButtonClose", "TextClose", "TextInfo"}},
        {ROOT_OPTION,
         "options",
         {"ButtonClose",      "TextTitle",      "BtnBackDrop",   "BtnFrontStyle", "BtnBackStyle",
          "BtnLanguage",      "BtnContactUs",   "BtnInvite",     "BtnHowToPlay",  "BtnAuto",
          "BtnPortrait",      "BtnLandscape",   "CheckBoxHint",  "CheckBoxSound", "CheckBoxDraw3",
          "CheckBoxLeftHand", "GameBgShow",     "CardBackShow",  "CardFrontShow", "ScreenSignAuto",
          "ScreenSignPort",   "ScreenSignLand", "TextHint",      "TextSound",     "TextHow",
          "TextBackDrop",     "TextFrontStyle", "TextBackStyle", "TextLanguage",  "TextContactUs",
          "TextScreen",       "TextInvite",     "TextAuto",      "TextPortrait",  "TextLandscape"}},
        {LANGUAGE_SELECT, "language", languageChildren()},
    };
    return cases;
}

// Every visible node below `node` that draws something: lies inside the window, and a label
// inside the panel that holds it.
void expectInside(const engine::Node& node, const engine::Rect& window, const std::string& where) {
    for (const auto& child : node.getChildren()) {
        // Skipping a hidden child also skips everything below it, since the children of a hidden
        // node aren't drawn either.
        if (!child->isVisible()) continue;
        const engine::Size size = child->getContentSize();
        // A node without a size isn't measured, but its children are still visited below.
        if (size.width > 0 && size.height > 0) {
            const engine::Rect box = worldRect(*child);
            EXPECT_TRUE(liesInside(box, window))
                << where << ": " << child->getName() << " at " << box.origin.x << "," << box.origin.y
                << " size " << box.size.width << "x" << box.size.height;
            // The panel is the direct parent, so a label held by a plain node inside a panel is
            // checked against the window but not against that panel.
            const auto* panel = dynamic_cast<const engine::Panel*>(&node);
            if (panel && dynamic_cast<const engine::Label*>(child.get())) {
                EXPECT_TRUE(liesInside(box, worldRect(*panel)))
                    << where << ": " << child->getName() << " leaves " << panel->getName();
            }
        }
        expectInside(*child, window, where);
    }
}

}  // namespace

class BoardLayoutTest : public BoardTest {
protected:
    void TearDown() override {
        // The factory is set through a static call and outlives this fixture, so it is cleared
        // before the next test.
        TableScene::setBottomMenuFactory(nullptr);
        BoardTest::TearDown();
    }

    // The real table with a winning first deal dealt, in the host's orientation, the table's
    // layer standing in as the table the boards open on.
    TableScene& startTable(bool portrait) {
        // The window opens upright in both cases, and a landscape table turns itself while frames
        // are stepped. useWindow also answers the orientation for the host, so setHostPortrait has
        // to come after it or its answer would be overwritten.
        useWindow(720, 1280, true);
        setHostPortrait(portrait);
        // The settings and the menu factory are in place before the scene is created, so the table
        // finds them whenever it reads them while being built.
        store().setInt(SettingsKeys::kEnterGameNum, 0);
        store().setBool(SettingsKeys::kIsShowHowToPlayBoard, false);
        TableScene::setBottomMenuFactory(
            [](bool empty) -> engine::RefPtr<engine::Node> { return BottomMenuNode::create(empty); });
        scene_ = TableScene::createScene();
        engine::Director::share()->runWithScene(scene_);
        TableScene* layer = nullptr;
        // createScene returns the scene that holds the table, so the table's layer is picked out
        // of the children by its type.
        for (const auto& child : scene_->getChildren()) {
            if (auto* found = dynamic_cast<TableScene*>(child.get())) layer = found;
        }
        EXPECT_NE(layer, nullptr);
        table_ = layer;
        // At 60 frames a second, 150 frames are 2.5 seconds.
        step(150);  // the deal and, in landscape, the switch of layout
        return *layer;
    }

    std::string pictureOfTheWindow(const std::string& name) {
        // The size is asked of the view at the time of the call, so the picture matches the window
        // as it stands then.
        const engine::Size frame = engine::Director::share()->getView()->getFrameSize();
        return savePicture(name, static_cast<int>(frame.width), static_cast<int>(frame.height));
    }
};

TEST_F(BoardLayoutTest, EveryBoardHasTheChildrenItsCodeLooksForInBothOrientations) {
    for (bool portrait : {true, false}) {
        // The host's answer is all that changes between the two passes; the fixture's plain node
        // is enough as a table here, because no positions are measured.
        setHostPortrait(portrait);
        for (const BoardCase& c : boardCases()) {
            BaseBoard* board = open(c.kind, false);
            ASSERT_NE(board, nullptr) << c.picture;
            // A missing board or layout stops the test, since the lines below use both. A missing
            // child is just recorded, so one run reports all the missing names.
            ASSERT_NE(board->getRootNode(), nullptr) << c.picture << (portrait ? " portrait" : " landscape");
            for (const std::string& name : c.children) {
                EXPECT_NE(LayoutHelper::seekNodeByName(board->getRootNode(), name), nullptr)
                    << c.picture << (portrait ? " portrait: " : " landscape: ") << name;
            }
            // The board is taken off the table before the next one opens, and the pointer isn't
            // used after this because removal may free the board.
            board->removeFromParent();
        }
    }
}

TEST_F(BoardLayoutTest, EveryTextStaysInsideTheWindowAndItsPanelInEveryLanguage) {
    for (bool portrait : {true, false}) {
        startTable(portrait);
        // Read after startTable, so that it is the size for the orientation under test.
        const engine::Rect window{{0, 0}, CLDWinSize()};
        for (int language = 0; language < Language::kLanguageCount; ++language) {
            // The language is chosen before the board opens, so each board is built with the texts
            // being measured.
            useLanguage(language);
            for (const BoardCase& c : boardCases()) {
                BaseBoard* board = open(c.kind, false);
                ASSERT_NE(board, nullptr);
                // framesFor rounds up to whole frames: 0.3 seconds give 18.
                step(framesFor(0.3f));  // a board whose layout drops in has landed
                ASSERT_NE(board->getRootNode(), nullptr);
                expectInside(*board->getRootNode(), window,
                             std::string(c.picture) + (portrait ? " portrait in " : " landscape in ") +
                                 Language::shared()->getLangName(language));
                board->removeFromParent();
            }
        }
    }
}

TEST_F(BoardLayoutTest, PicturesOfEveryBoardOverTheTableInBothOrientations) {
    std::vector<std::pair<BoardKind, std::string>> boards;
    for (const BoardCase& c : boardCases()) boards.emplace_back(c.kind, c.picture);
    boards.emplace_back(EXIT_GAME, "exit");  // drawn from code
    for (bool portrait : {true, false}) {
        for (const auto& [kind, name] : boards) {
            // Boards aren't removed in this test. A new table for each one keeps the previous
            // board out of the picture.
            startTable(portrait);
            BaseBoard* board = open(kind, true);
            ASSERT_NE(board, nullptr);
            // The board was opened with its effect, so 24 frames of it run before the picture is
            // taken.
            step(framesFor(0.4f));
            // The help board in portrait, for example, becomes board-help-port.png.
            const std::string path =
                pictureOfTheWindow("board-" + name + (portrait ? "-port.png" : "-land.png"));
            // The path is empty when the renderer can't be created or the frame can't be saved.
            // The image itself isn't compared with anything, so its look is left to the person who
            // opens the printed path.
            ASSERT_FALSE(path.empty());
            std::printf("picture: %s\n", path.c_str());
        }
    }
}
