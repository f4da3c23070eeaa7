// The layouts of the theme boards in both orientations: every child the code looks for, each item
// showing the picture of its own theme, items apart from one another and inside the window, the
// title inside its plate in every language; and pictures of every board over the real table.

#include <cstdio>
#include <string>
#include <vector>

#include "ThemeBoardFixture.h"
#include "engine/ui/Button.h"
#include "support/DrawnBounds.h"

namespace {

using testing_support::liesInside;
using testing_support::worldRect;

// Walks one table of the four theme boards through portrait and landscape, so a board added to the
// table is covered by all the tests that loop over it. For each entry the tests open the board,
// let it settle, and check its named children, item pictures, spacing and text bounds, or save a
// picture of the window. The orientation, and the language where it matters, is set before the
// board opens. The checking tests remove each board before the next one, while the picture tests
// start a new table for each picture.
struct LayoutCase {
    BoardKind kind;
    const char* name;  // of the pictures
    // Buttons are numbered from 1 to this count; 0 makes the item loops do nothing, as for the
    // new-theme board.
    int items;
    bool marks;  // lock and "new" signs
    // Child names expected in addition to the close button, title plate and title text, which are
    // looked for on every board.
    std::vector<std::string> extra;
};

// The table is built at the first call and kept until the program ends, so the reference stays
// valid for all callers.
const std::vector<LayoutCase>& layoutCases() {
    static const std::vector<LayoutCase> cases = {
        {BACK_DROP, "backdrop", 9, true, {"ImgInUse"}},
        {BACK_STYLE, "card-back", 10, true, {"ImgInUse"}},
        {FRONT_STYLE, "card-front", 2, false, {"ImgInUse"}},
        {NEW_THEME_TIP, "new-theme", 0, false, {"ButtonOk", "TextClose", "TextOk", "TextInfo"}},
    };
    return cases;
}

// The picture item n of a board must show.
std::string itemPicture(BoardKind kind, int n) {
    char file[64];
    // Card fronts get their name from the number padded to two digits: 2 becomes
    // "Pic/Card-Style-02.png". The other boards with items ask Themes, and the new-theme board
    // never gets here because it has no items.
    if (kind == FRONT_STYLE) {
        std::snprintf(file, sizeof file, "Pic/Card-Style-%02d.png", n);
        return file;
    }
    return kind == BACK_DROP ? Themes::share()->getGameBgFileNameByGameBgId(n)
                             : Themes::share()->getCardBgFileNameByCardBgId(n);
}

// The comparisons are strict, so boxes that only touch do not overlap: with one spanning 0 to 100
// and the other 100 to 200, the test 100 < 100 fails.
bool overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.origin.x < b.origin.x + b.size.width && b.origin.x < a.origin.x + a.size.width &&
           a.origin.y < b.origin.y + b.size.height && b.origin.y < a.origin.y + a.size.height;
}

}  // namespace

class ThemeLayoutTest : public ThemeBoardTest {
protected:
    // The orientation comes first because it decides which layout the board loads. The caller must
    // remove the board before opening another.
    BaseBoard* openAt(const LayoutCase& c, bool portrait) {
        setHostPortrait(portrait);
        BaseBoard* board = open(c.kind, false);
        step(kSettleFrames);
        return board;
    }
};

TEST_F(ThemeLayoutTest, EveryBoardHasTheChildrenItsCodeLooksForAndEachItemShowsItsTheme) {
    for (bool portrait : {true, false}) {
        for (const LayoutCase& c : layoutCases()) {
            const std::string where = std::string(c.name) + (portrait ? " portrait: " : " landscape: ");
            BaseBoard* board = openAt(c, portrait);
            ASSERT_NE(board, nullptr) << where;
            ASSERT_NE(board->getRootNode(), nullptr) << where;
            const engine::Size design = portrait ? engine::Size{720, 1280} : engine::Size{1280, 720};
            EXPECT_EQ(board->getRootNode()->getContentSize(), design) << where;
            std::vector<std::string> names = {"ButtonClose", "ImgTitleBg", "TextTitle"};
            names.insert(names.end(), c.extra.begin(), c.extra.end());
            for (int n = 1; n <= c.items; ++n) {
                if (!c.marks) continue;
                names.push_back("LockNode" + std::to_string(n));
                names.push_back("ImgNew" + std::to_string(n));
            }
            for (const std::string& name : names) EXPECT_NE(child(*board, name), nullptr) << where << name;
            for (int n = 1; n <= c.items; ++n) {
                // The cast gives null both for a missing node and for one that is not a button, so
                // the assertion after it covers the two cases.
                auto* item = dynamic_cast<engine::Button*>(child(*board, ThemeBoard::itemName(n)));
                ASSERT_NE(item, nullptr) << where << n;
                EXPECT_EQ(item->getNormalFile(), itemPicture(c.kind, n)) << where << n;
            }
            // Without this the boards of earlier rounds would pile up on the table.
            board->removeFromParent();
        }
    }
}

TEST_F(ThemeLayoutTest, ItemsStandApartInsideTheWindowInBothOrientations) {
    for (bool portrait : {true, false}) {
        for (const LayoutCase& c : layoutCases()) {
            const std::string where = std::string(c.name) + (portrait ? " portrait: " : " landscape: ");
            BaseBoard* board = openAt(c, portrait);
            ASSERT_NE(board, nullptr) << where;
            // Read again for every board, after it has opened, because width and height change
            // with the orientation.
            const engine::Rect window{{0, 0}, CLDWinSize()};
            std::vector<std::string> names = {"ButtonClose", "ImgTitleBg"};
            for (int n = 1; n <= c.items; ++n) names.push_back(ThemeBoard::itemName(n));
            if (c.kind == NEW_THEME_TIP) names.emplace_back("ButtonOk");
            std::vector<engine::Rect> boxes;
            for (const std::string& name : names) {
                const engine::Node* node = child(*board, name);
                ASSERT_NE(node, nullptr) << where << name;
                // Boxes are added in the order of names, so one index finds both the box and the
                // name to report.
                boxes.push_back(worldRect(*node));
                EXPECT_TRUE(liesInside(boxes.back(), window)) << where << name;
            }
            for (size_t i = 0; i < boxes.size(); ++i) {
                // Starting at i + 1 takes each pair once and never sets a box against itself. The
                // card back board has 12 boxes, which makes 12 * 11 / 2 = 66 pairs.
                for (size_t j = i + 1; j < boxes.size(); ++j) {
                    EXPECT_FALSE(overlap(boxes[i], boxes[j])) << where << names[i] << " and " << names[j];
                }
            }
            board->removeFromParent();
        }
    }
}

TEST_F(ThemeLayoutTest, TheTitleStaysOnItsPlateAndTheQuestionOnItsPanelInEveryLanguage) {
    for (bool portrait : {true, false}) {
        for (int language = 0; language < Language::kLanguageCount; ++language) {
            // Set before the boards of this round open, so that their labels are made and fitted
            // in this language.
            useLanguage(language);
            for (const LayoutCase& c : layoutCases()) {
                const std::string where = std::string(c.name) +
                                          (portrait ? " portrait in " : " landscape in ") +
                                          Language::shared()->getLangName(language) + ": ";
                BaseBoard* board = openAt(c, portrait);
                ASSERT_NE(board, nullptr) << where;
                const engine::Node* title = labelOf(*board, ThemeBoard::kTitleText);
                const engine::Node* plate = child(*board, ThemeBoard::kTitleBg);
                ASSERT_NE(title, nullptr) << where;
                ASSERT_NE(plate, nullptr) << where;
                // World rectangles put both nodes in the same coordinates, whatever parents they
                // have in the layout.
                EXPECT_TRUE(liesInside(worldRect(*title), worldRect(*plate))) << where << "title";
                if (c.kind == NEW_THEME_TIP) {
                    // Only the new-theme board has a question and two button texts, and all three
                    // must fit on its panel.
                    const engine::Node* panel = child(*board, "ImgBg");
                    ASSERT_NE(panel, nullptr) << where;
                    for (const char* text : {"TextInfo", "TextClose", "TextOk"}) {
                        const engine::Node* label = labelOf(*board, text);
                        ASSERT_NE(label, nullptr) << where << text;
                        EXPECT_TRUE(liesInside(worldRect(*label), worldRect(*panel))) << where << text;
                    }
                }
                board->removeFromParent();
            }
        }
    }
}

TEST_F(ThemeLayoutTest, PicturesOfEveryBoardOverTheTableInBothOrientations) {
    for (bool portrait : {true, false}) {
        for (const LayoutCase& c : layoutCases()) {
            // Fresh marks on the backdrops and card backs, as after an invitation and a rating.
            ThemeLocks::share()->unLockAllByInvite();
            // The invitation opens and marks 7, 8 and 9. Taking the mark off 9 and locking 8 again
            // lets one picture show a new backdrop, a locked one and a plain open one.
            ThemeLocks::share()->setBgIsNew(9, false);
            ThemeLocks::share()->lockBg(8);
            Themes::share()->selectGameBg(2);
            Themes::share()->selectCardBack(3);
            // Starts a new scene and makes its table the parent of the boards, so it has to come
            // before the opening. It also leaves the board of the previous round behind with the
            // old scene.
            startTable(portrait);
            BaseBoard* board = open(c.kind, true);
            ASSERT_NE(board, nullptr) << c.name;
            step(kSettleFrames);
            const std::string path =
                pictureOfTheWindow(std::string("theme-") + c.name + (portrait ? "-port.png" : "-land.png"));
            // An empty path means that no picture was saved.
            ASSERT_FALSE(path.empty());
            std::printf("picture: %s\n", path.c_str());
        }
    }
}

TEST_F(ThemeLayoutTest, PicturesOfTheLongestTextsInRussian) {
    // The index of Russian in the order that Language uses; it must follow if that order changes.
    constexpr int kRussian = 7;
    for (bool portrait : {true, false}) {
        for (BoardKind kind : {FRONT_STYLE, NEW_THEME_TIP}) {
            startTable(portrait);
            // Chosen once the table is up but before the board opens, so the board is built with
            // the Russian texts.
            useLanguage(kRussian);
            BaseBoard* board = open(kind, true);
            ASSERT_NE(board, nullptr);
            step(kSettleFrames);
            // The file name carries the numeric value of the board kind, so renumbering BoardKind
            // renames these pictures.
            const std::string path = pictureOfTheWindow("theme-ru-" + std::to_string(kind) +
                                                        (portrait ? "-port.png" : "-land.png"));
            ASSERT_FALSE(path.empty());
            std::printf("picture: %s\n", path.c_str());
        }
    }
}
