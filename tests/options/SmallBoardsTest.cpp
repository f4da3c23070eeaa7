// The rules, network-failure and exit boards: their texts, how they arrive and leave, what the
// exit board's buttons do and where its pieces sit.

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "BoardFixture.h"
#include "engine/render/Menu.h"
#include "engine/render/MenuItem.h"
#include "engine/render/NineSliceSprite.h"
#include "engine/text/Label.h"
#include "engine/ui/Panel.h"
#include "options/ExitGameBoard.h"
#include "options/HowToPlayBoard.h"
#include "options/NetworkFailBoard.h"
#include "screen/FontLabel.h"
#include "screen/ScreenMetrics.h"
#include "support/DrawnBounds.h"

namespace {

// The text sits in a node named after the placeholder plus a suffix, not in the placeholder
// itself. The result is null when that node is missing or is not a Label.
engine::Label* labelOf(const BaseBoard& board, const std::string& placeholder) {
    return dynamic_cast<engine::Label*>(
        LayoutHelper::seekNodeByName(board.getRootNode(), placeholder + LayoutHelper::kLabelSuffix));
}

// A missing label gives a text that names the placeholder, so a comparison fails with a readable
// message instead of dereferencing null.
std::string textOf(const BaseBoard& board, const std::string& placeholder) {
    engine::Label* label = labelOf(board, placeholder);
    return label ? label->getString() : "(no label for " + placeholder + ")";
}

// Gives the first child of the menu with this tag, or null when the menu is missing, has no
// children or starts with something other than a MenuItem.
engine::MenuItem* itemOf(const engine::Node& board, int menuTag) {
    engine::Node* menu = board.getChildByTag(menuTag);
    if (menu == nullptr || menu->getChildren().empty()) return nullptr;
    return dynamic_cast<engine::MenuItem*>(menu->getChildren().front().get());
}

}  // namespace

// Adds nothing to BoardTest but a suite name, shared by the tests of all three boards.
class SmallBoardsTest : public BoardTest {};

// --- the rules board

TEST_F(SmallBoardsTest, TheRulesBoardShowsItsSixTextsInTheCurrentLanguage) {
    struct Case {
        const char* placeholder;
        std::string text;
    };
    const Case cases[] = {
        {"TextTitle", "How To Play"},
        {"TextFaceCardRanks", "Ace = 1, Jack = 11, Queen = 12, King = 13"},
        {"TextMake13", "A King counts 13 and is removed on its own. Turn the stock to find more pairs."},
        {"TextWelcome", "Welcome to Pyramid Solitaire!"},
        {"TextMake13_0", "Can you clear every card from the pyramid?"},
        {"TextMake13_0_0", "Find pairs of uncovered cards that add up to 13 and remove them."},
    };
    BaseBoard* board = open(HOW_TO_PLAY);
    ASSERT_NE(board, nullptr);
    for (const Case& c : cases) EXPECT_EQ(textOf(*board, c.placeholder), c.text) << c.placeholder;
    // The German text is read from a second board opened after the switch; the first board is not
    // looked at again.
    useLanguage(4);
    BaseBoard* german = open(HOW_TO_PLAY);
    ASSERT_NE(german, nullptr);
    EXPECT_EQ(textOf(*german, "TextTitle"), "Spielanleitung");
}

TEST_F(SmallBoardsTest, ASentenceOfTheRulesWrapsInsideItsPanelAndTheTitleKeepsOneLine) {
    BaseBoard* board = open(HOW_TO_PLAY, false);
    ASSERT_NE(board, nullptr);
    for (const char* name :
         {"TextFaceCardRanks", "TextMake13", "TextWelcome", "TextMake13_0", "TextMake13_0_0"}) {
        engine::Label* label = labelOf(*board, name);
        ASSERT_NE(label, nullptr) << name;
        auto* panel = dynamic_cast<engine::Panel*>(label->getParent());
        ASSERT_NE(panel, nullptr) << name;
        // The line limit is in the label's own units, before scaling, so it is multiplied by the
        // scale to compare it with the panel. At a scale of 0.5, a limit of 400 would cover 200
        // units of the panel.
        EXPECT_NEAR(label->getMaxLineWidth() * label->getScale(),
                    panel->getContentSize().width * HowToPlayBoard::kWrapShare, 1e-2)
            << name;
    }
    // A limit of 0 means no wrapping width is set.
    EXPECT_EQ(labelOf(*board, "TextTitle")->getMaxLineWidth(), 0);
}

TEST_F(SmallBoardsTest, AMissingRuleLeavesItsLabelEmptyAndTheOthersSet) {
    // An English file without the welcome line, found before the game's own.
    testing_support::TempDir folder;
    std::filesystem::create_directories(folder.path() + "data/lang");
    // Read while the search paths are still the usual ones, so the copy starts from the game's own
    // file.
    const std::optional<std::string> english = engine::FileSystem::share()->readFile("data/lang/English.xml");
    ASSERT_TRUE(english);
    std::string text = *english;
    const size_t line = text.find("<text key=\"welcome_text\"");
    ASSERT_NE(line, std::string::npos);
    // Erases from the start of the tag up to the line feed, which stays, so the other entries keep
    // their lines.
    text.erase(line, text.find('\n', line) - line);
    // The stream is a temporary: it is flushed and closed at the end of this statement, so the
    // file is complete before the board reads it.
    std::ofstream(folder.path() + "data/lang/English.xml") << text;
    auto* files = engine::FileSystem::share();
    // The temporary folder comes first, so its English.xml hides the game's; the remaining paths
    // still supply everything the folder lacks.
    files->setSearchPaths({folder.path(), "", "uiforms"});

    BaseBoard* board = open(HOW_TO_PLAY, false);
    ASSERT_NE(board, nullptr);
    // Empty, not the "(no label for ...)" text of textOf: the label must exist and merely have
    // nothing to show.
    EXPECT_EQ(textOf(*board, "TextWelcome"), "");
    EXPECT_EQ(textOf(*board, "TextTitle"), "How To Play");
    EXPECT_EQ(textOf(*board, "TextMake13_0"), "Can you clear every card from the pyramid?");
    // The file system object is shared, so the paths are put back before the temporary folder goes
    // out of use.
    files->setSearchPaths({"", "uiforms"});
}

TEST_F(SmallBoardsTest, TheRulesBoardArrivesByTheFrameworkAndLeavesByItsCloseButton) {
    // The RefPtr keeps the board alive after it leaves its parent, so its parent and final
    // position can still be read at the end.
    engine::RefPtr<BaseBoard> board = open(HOW_TO_PLAY, true);
    ASSERT_TRUE(board);
    // Checked before any frame is stepped, so this is where the slide starts. The whole board
    // moves here while its layout stays at the origin; the network-failure board does it the other
    // way round.
    EXPECT_EQ(board->getPosition(), (engine::Vec2{360, 1280}));
    EXPECT_EQ(board->getRootNode()->getPosition(), (engine::Vec2{0, 0}))
        << "the layout itself does not slide";
    EXPECT_TRUE(board->getBackground()->isVisible());
    EXPECT_FALSE(board->getTitleBar()->isVisible());
    EXPECT_FALSE(board->getTitleLabel()->isVisible());
    EXPECT_FALSE(board->getChildByTag(BaseBoard::kDoneMenuTag)->isVisible());
    step(framesFor(0.3f));
    // Discards the sounds of the arrival, so that the later check sees just those of the close.
    takeSounds();

    tapChild(*board, "ButtonClose");
    // The manager lets go of the board at the tap, while the node stays in the scene until its
    // slide has ended.
    EXPECT_EQ(manager().size(), 0);
    EXPECT_EQ(takeSounds(), std::vector<std::string>{"sound/main_menu_slide_out-wav.wav"});
    // One frame more than the slide lasts, so that the removal following it has run as well.
    step(framesFor(0.2f) + 1);
    EXPECT_EQ(board->getParent(), nullptr);
    // The board ends one window height (1280) below the centre height of 640, at -640.
    EXPECT_NEAR(board->getPositionY(), 640 - 1280, 1e-3);
}

// --- the network-failure board

TEST_F(SmallBoardsTest, TheNetworkFailureBoardExplainsWithinItsWidthAndDropsItsLayoutIn) {
    engine::RefPtr<BaseBoard> board = open(NETWORK_FAIL, true);
    ASSERT_TRUE(board);
    EXPECT_EQ(textOf(*board, "TextClose"), "OK");
    EXPECT_EQ(textOf(*board, "TextInfo"),
              "Could not connect to the network. Please check your connection and try again.");
    engine::Label* info = labelOf(*board, "TextInfo");
    // The wrapping width on screen is 85 percent of the 720 wide window, 612, whatever scale the
    // label has.
    EXPECT_NEAR(info->getMaxLineWidth() * info->getScale(), 0.85f * 720, 1e-2);
    EXPECT_EQ(labelOf(*board, "TextClose")->getMaxLineWidth(), 0);
    EXPECT_FALSE(board->getBackground()->isVisible());
    EXPECT_FALSE(board->getTitleBar()->isVisible());
    EXPECT_FALSE(board->getChildByTag(BaseBoard::kDoneMenuTag)->isVisible());
    // Here the layout starts a full window height up and drops to 0 within the board.
    EXPECT_EQ(board->getRootNode()->getPosition(), (engine::Vec2{0, 1280}));
    step(framesFor(0.3f));
    EXPECT_NEAR(board->getRootNode()->getPositionY(), 0, 1e-3);

    tapChild(*board, "ButtonClose");
    step(framesFor(0.2f) + 1);
    EXPECT_EQ(board->getParent(), nullptr);
    EXPECT_NEAR(board->getPositionY(), 640 - 1280, 1e-3);
}

TEST_F(SmallBoardsTest, TheBackButtonClosesTheNetworkFailureBoardDownward) {
    engine::RefPtr<BaseBoard> board = open(NETWORK_FAIL, true);
    ASSERT_TRUE(board);
    step(framesFor(0.3f));
    // Calls the done callback directly on the manager's last board, with no sender, instead of
    // tapping a button.
    manager().getTheLastBoard()->menuDoneCallBack(nullptr);
    EXPECT_EQ(manager().size(), 0);
    step(framesFor(0.2f) + 1);
    EXPECT_EQ(board->getParent(), nullptr);
    // This path ends at -760, not at the -640 reached through ButtonClose, so the two ways of
    // closing can be told apart by the final position.
    EXPECT_NEAR(board->getPositionY(), -(640 + 120), 1e-3) << "the generic close";
}

// --- the exit board

// The question is a panel in the middle of the window: its title, its question and both
// buttons lie inside it, the buttons side by side and apart, nothing outside the window.
TEST_F(SmallBoardsTest, TheExitBoardIsAPanelHoldingItsTitleQuestionAndButtons) {
    using testing_support::describe;
    using testing_support::drawnBounds;
    using testing_support::liesInside;
    using testing_support::overlaps;
    // Both orientations run the same checks, and each opens its own board after the switch so that
    // it is laid out for that window.
    for (const bool portrait : {true, false}) {
        setHostPortrait(portrait);
        BaseBoard* board = open(EXIT_GAME, false);
        ASSERT_NE(board, nullptr);
        // Opened without its arrival, the board is placed in the middle by the test, where the
        // checks below expect the panel.
        board->setPosition(CLDWinCenter());
        ASSERT_NE(board->getBackground()->getTexture(), nullptr) << "a panel with a picture";
        const engine::Rect panel = testing_support::worldRect(*board->getBackground());
        const engine::Rect window{0, 0, CLDWinSize().width, CLDWinSize().height};
        EXPECT_TRUE(liesInside(panel, window)) << describe(panel);
        EXPECT_NEAR(panel.getMidX(), window.getMidX(), 1e-3);
        EXPECT_NEAR(panel.getMidY(), window.getMidY(), 1e-3);
        // In a window 720 by 1280 the panel must stay under 648 wide and 768 high.
        EXPECT_LT(panel.size.width, window.size.width * 0.9f) << "a dialog, not a screen";
        EXPECT_LT(panel.size.height, window.size.height * 0.6f);

        const engine::Node* question = board->getChildByTag(ExitGameBoard::kQuestionLabelTag);
        ASSERT_NE(question, nullptr);
        // The checks below use these positions: 0 title bar, 1 title, 2 question, 3 YES, 4 CANCEL.
        const engine::Rect parts[] = {drawnBounds(*board->getTitleBar()),
                                      drawnBounds(*board->getTitleLabel()), drawnBounds(*question),
                                      drawnBounds(*board->getChildByTag(ExitGameBoard::kYesMenuTag)),
                                      drawnBounds(*board->getChildByTag(ExitGameBoard::kCancelMenuTag))};
        for (const engine::Rect& part : parts) {
            // A part without width could lie inside the panel and overlap nothing while showing
            // nothing, so the width is checked first.
            EXPECT_GT(part.size.width, 0);
            EXPECT_TRUE(liesInside(part, panel)) << describe(part) << " outside " << describe(panel);
        }
        EXPECT_FALSE(overlaps(parts[2], parts[0])) << "the question under the title";
        EXPECT_FALSE(overlaps(parts[2], parts[3]) || overlaps(parts[2], parts[4]))
            << "the question above the buttons";
        EXPECT_FALSE(overlaps(parts[3], parts[4])) << "YES and CANCEL apart";
        EXPECT_LT(parts[3].getMaxX(), parts[4].getMinX()) << "YES on the left";
        board->removeFromParent();
    }
}

TEST_F(SmallBoardsTest, TheExitBoardSpeaksThePlayersLanguage) {
    for (int language = 0; language < Language::kLanguageCount; ++language) {
        useLanguage(language);
        BaseBoard* board = open(EXIT_GAME, false);
        ASSERT_NE(board, nullptr);
        Language* lang = Language::shared();
        // The expected title gets the same capital first letter as the board's; the question
        // further down is compared exactly as the language table has it.
        EXPECT_EQ(board->getTitleLabel()->getString(),
                  FontLabel::convertFirstLetterToCapital(lang->getValue("Exit Game")))
            << language;
        auto* yes = dynamic_cast<engine::Label*>(board->getChildByTag(ExitGameBoard::kYesLabelTag));
        auto* cancel = dynamic_cast<engine::Label*>(board->getChildByTag(ExitGameBoard::kCancelLabelTag));
        ASSERT_NE(yes, nullptr);
        ASSERT_NE(cancel, nullptr);
        EXPECT_EQ(yes->getString(), FontLabel::convertFirstLetterToCapital(lang->getValue("YES")))
            << language;
        EXPECT_EQ(cancel->getString(), FontLabel::convertFirstLetterToCapital(lang->getValue("CANCEL")))
            << language;
        // Both sides of the title check come from the same table, so two empty texts would match;
        // this rules that out.
        EXPECT_FALSE(lang->getValue("Exit Game").empty()) << language;
        auto* question = dynamic_cast<engine::Label*>(board->getChildByTag(ExitGameBoard::kQuestionLabelTag));
        ASSERT_NE(question, nullptr);
        const std::string asked = lang->getValue(ExitGameBoard::kQuestionKey);
        EXPECT_EQ(question->getString(), asked) << language;
        // A language that merely repeated the English question would pass the comparison above, so
        // each other language must differ from the English sentence.
        if (language != Language::kEnglish) {
            EXPECT_NE(asked, "Leave the game? It is saved.") << language;
        }
        board->removeFromParent();
    }
    useLanguage(4);  // German
    BaseBoard* board = open(EXIT_GAME, false);
    ASSERT_NE(board, nullptr);
    // A literal text, unlike the loop's lookups, shows that the table really delivers German for
    // language 4.
    EXPECT_EQ(board->getTitleLabel()->getString(), "Spiel beenden");
    board->removeFromParent();
}

TEST_F(SmallBoardsTest, CancelClosesTheExitBoardQuietlyAndYesAsksToQuitWithoutClosingIt) {
    engine::RefPtr<BaseBoard> board = open(EXIT_GAME, false);
    ASSERT_TRUE(board);
    takeMessages();
    tap(worldCentre(*itemOf(*board, ExitGameBoard::kYesMenuTag)));
    // Exactly one message, with 0 as its object. YES just asks for the exit: the board stays open
    // and with the manager, so CANCEL can be tried on the same board next.
    EXPECT_EQ(takeMessages(), (std::vector<Message>{{"msgExitGame", 0}}));
    EXPECT_EQ(manager().size(), 1);
    EXPECT_FALSE(board->isClosing());

    tap(worldCentre(*itemOf(*board, ExitGameBoard::kCancelMenuTag)));
    // Taken right after the tap: cancelling posts nothing, and the manager has dropped the board
    // before the closing frames are stepped.
    EXPECT_TRUE(takeMessages().empty());
    EXPECT_EQ(manager().size(), 0);
    step(framesFor(0.2f) + 1);
    EXPECT_EQ(board->getParent(), nullptr);
}
