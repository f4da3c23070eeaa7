// The rules board: the named sets and the free choice store the player's rules for the next
// deal, the chosen ones are marked, and a note says the game under way keeps its own. The
// options board's button opens it and shows the chosen set.

#include <string>

#include "BoardFixture.h"
#include "engine/ui/Button.h"
#include "game/GameNumber.h"
#include "game/GameRules.h"
#include "options/RootOptionBoard.h"
#include "options/RulesBoard.h"
#include "options/RulesButton.h"
#include "screen/FontLabel.h"

namespace {

// A name that finds no node, or a node that is not a Button, gives false just like an unmarked
// button. So false alone does not prove the button exists; true proves that it exists and carries
// the green picture.
bool marked(const BaseBoard& board, const std::string& name) {
    auto* button = dynamic_cast<engine::Button*>(LayoutHelper::seekNodeByName(board.getRootNode(), name));
    return button != nullptr && button->getNormalFile() == "Pic/UI_Button_Green.png";
}

}  // namespace

// Adds nothing to BoardTest; TEST_F takes the class name as the suite name, so these tests are
// listed under their own.
class RulesBoardTest : public BoardTest {};

TEST_F(RulesBoardTest, EachChoiceStoresTheRulesForTheNextDealAndMarksWhatIsChosen) {
    BaseBoard* board = open(RULES, false);
    ASSERT_NE(board, nullptr);
    EXPECT_TRUE(marked(*board, "RuleEasy"));  // a fresh installation plays the default rules
    // The steps depend on their order, because each tap changes the rules the previous one left.
    // After RuleClassic, RuleDrawThree keeps the 2 recycles and gives GameRules(true, 2), which
    // equals no named set, so just two buttons are marked. RuleRecycles0 then completes the expert
    // set, and RuleExpert lights up without being tapped.
    const struct {
        const char* tapped;
        GameRules chosen;
        std::vector<const char*> marked;
    } steps[] = {
        {"RuleClassic", GameRules::classic(), {"RuleClassic", "RuleDrawOne", "RuleRecycles2"}},
        {"RuleDrawThree", GameRules(true, 2), {"RuleDrawThree", "RuleRecycles2"}},  // an own set
        {"RuleRecycles0", GameRules::expert(), {"RuleExpert", "RuleDrawThree", "RuleRecycles0"}},
        {"RuleRecyclesUnlimited", GameRules(true), {"RuleDrawThree", "RuleRecyclesUnlimited"}},
        {"RuleEasy", GameRules::easy(), {"RuleEasy", "RuleDrawOne", "RuleRecyclesUnlimited"}},
    };
    const char* all[] = {"RuleEasy",      "RuleClassic",   "RuleExpert",    "RuleDrawOne",          "RuleDrawThree",
                         "RuleRecycles2", "RuleRecycles1", "RuleRecycles0", "RuleRecyclesUnlimited"};
    for (const auto& s : steps) {
        SCOPED_TRACE(s.tapped);
        takeMessages();
        tapChild(*board, s.tapped);
        EXPECT_EQ(GameRules::chosen(), s.chosen);
        for (const char* name : all) {
            // The name is wrapped in std::string so that find compares text; two const char* would
            // be compared by address.
            const bool expected = std::find(s.marked.begin(), s.marked.end(), std::string(name)) != s.marked.end();
            EXPECT_EQ(marked(*board, name), expected) << name;
        }
    }
}

TEST_F(RulesBoardTest, TheNoteShowsWhileTheGameUnderWayKeepsOtherRules) {
    // Stored before the board opens, so the note is already right when first shown: the last game
    // has the classic rules while the default easy set is still chosen.
    store().setInt(SettingsKeys::kRulesOfLastGame, GameRules::classic().code());
    BaseBoard* board = open(RULES, false);
    ASSERT_NE(board, nullptr);
    engine::Node* note = LayoutHelper::seekNodeByName(board->getRootNode(), RulesBoard::kNoteName);
    ASSERT_NE(note, nullptr);
    EXPECT_TRUE(note->isVisible());
    tapChild(*board, "RuleClassic");
    EXPECT_FALSE(note->isVisible());
    // One recycle instead of two makes the choice differ from the classic game again, so the note
    // has to come back on the same open board.
    tapChild(*board, "RuleRecycles1");
    EXPECT_TRUE(note->isVisible());
    EXPECT_FALSE(savePicture("rules-board.png", 720, 1280).empty());
    board->removeFromParent();
    useWindow(1280, 720, false);
    ASSERT_NE(open(RULES, false), nullptr);
    EXPECT_FALSE(savePicture("rules-board-landscape.png", 1280, 720).empty());
}

TEST_F(RulesBoardTest, TheOptionsBoardOpensItAndNamesTheChosenSet) {
    // Chosen before the options board opens, since the label is first read straight after opening.
    GameRules::expert().choose();
    BaseBoard* options = open(ROOT_OPTION, false);
    ASSERT_NE(options, nullptr);
    auto* setName =
        dynamic_cast<FontLabel*>(LayoutHelper::seekNodeByName(options->getRootNode(), RulesButton::kSetName));
    ASSERT_NE(setName, nullptr);
    EXPECT_EQ(setName->getString(), "Expert");
    EXPECT_FALSE(savePicture("options-with-rules.png", 720, 1280).empty());
    takeMessages();
    tapChild(*options, RulesButton::kName);
    const auto messages = takeMessages();
    ASSERT_FALSE(messages.empty());
    // Just the last message is compared, so the tap may post others before it. The test then opens
    // the rules board itself.
    EXPECT_EQ(messages.back(), Message("msgShowOptionBoard", RULES));
    // Choosing on the rules board names the new set on the options board beneath it.
    BaseBoard* rules = open(RULES, false);
    ASSERT_NE(rules, nullptr);
    tapChild(*rules, "RuleClassic");
    // The label pointer was taken before the rules board opened, so this shows that the open
    // options board is updated in place.
    EXPECT_EQ(setName->getString(), "Classic");
}

TEST_F(RulesBoardTest, AGameNumberTypedOnTheKeysIsPlayedAndAWrongOneGetsOneLine) {
    const GameNumber number{4242, GameRules::expert()};
    BaseBoard* board = open(RULES, false);
    ASSERT_NE(board, nullptr);
    auto* field = dynamic_cast<FontLabel*>(
        LayoutHelper::seekNodeByName(board->getRootNode(), RulesBoard::kNumberFieldName));
    ASSERT_NE(field, nullptr);
    // A wrong last digit: refused, nothing posted.
    std::string wrong = number.text();
    // Changes the last character but keeps it a digit, so a number key exists for it: 4 becomes 5,
    // and 9 wraps to 0.
    wrong.back() = wrong.back() == '9' ? '0' : static_cast<char>(wrong.back() + 1);
    for (const char digit : wrong) tapChild(*board, std::string("NumberKey") + digit);
    EXPECT_EQ(field->getString(), wrong);
    takeMessages();
    tapChild(*board, RulesBoard::kPlayName);
    EXPECT_EQ(field->getString(), "Not a game number");
    // Other messages are allowed after a refusal; just the play message must be absent.
    for (const auto& [name, object] : takeMessages()) EXPECT_NE(name, GameNumber::kPlayMessage);
    // The right number, with a slip taken back on the way.
    tapChild(*board, "NumberKey7");
    tapChild(*board, "NumberKeyBack");
    // Typed straight after the refusal and the slip, without clearing the field. The field must
    // then hold these digits alone, with neither the refusal line nor the 7 left in front.
    for (const char digit : number.text()) tapChild(*board, std::string("NumberKey") + digit);
    EXPECT_EQ(field->getString(), number.text());
    std::vector<intptr_t> played;
    // The observer writes into a local vector by reference, so it has to be removed before the
    // test ends.
    engine::MessageBus::share()->addObserver(this, GameNumber::kPlayMessage, [&played](intptr_t object) { played.push_back(object); });
    tapChild(*board, RulesBoard::kPlayName);
    engine::MessageBus::share()->removeAllObservers(this);
    ASSERT_EQ(played.size(), 1u);
    // The message carries the number and its rules packed in one integer; unpacking must give back
    // both.
    EXPECT_EQ(GameNumber::unpack(played[0]), number);
    EXPECT_TRUE(board->isClosing());
}
