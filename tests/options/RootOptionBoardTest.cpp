// The root options board: its buttons' messages and reports, the four switches and what they
// store, the orientation choice and its sign, the theme previews, the texts in the current
// language, and how it arrives and leaves.

#include <algorithm>
#include <string>
#include <vector>

#include "BoardFixture.h"
#include "engine/render/NineSliceSprite.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "game/DealCode.h"
#include "game/Dealer.h"
#include "game/GameNumber.h"
#include "game/PyramidSolverTrials.h"
#include "options/RootOptionBoard.h"
#include "screen/FontLabel.h"
#include "screen/SoundSwitch.h"
#include "support/DrawnBounds.h"

namespace {

// Null when the layout has no node of that name or when the node is no check box.
engine::CheckBox* checkBox(const BaseBoard& board, const std::string& name) {
    return dynamic_cast<engine::CheckBox*>(LayoutHelper::seekNodeByName(board.getRootNode(), name));
}

// When the image is missing it returns a sentence in place of a path, so the comparison fails with
// the name in its message and no null pointer is followed.
std::string pictureOf(const BaseBoard& board, const std::string& name) {
    auto* image = dynamic_cast<engine::ImageView*>(LayoutHelper::seekNodeByName(board.getRootNode(), name));
    return image ? image->getFile() : "(no image view " + name + ")";
}

// Looks for the label under the placeholder's name plus kLabelSuffix; a missing one is told in
// words, as for pictures.
std::string labelOf(const BaseBoard& board, const std::string& placeholder) {
    auto* label = dynamic_cast<engine::Label*>(
        LayoutHelper::seekNodeByName(board.getRootNode(), placeholder + LayoutHelper::kLabelSuffix));
    return label ? label->getString() : "(no label for " + placeholder + ")";
}

}  // namespace

class RootOptionBoardTest : public BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        // Orientation is one shared object, so it would otherwise carry the preference of the test
        // before. The base SetUp has to run first, to put the new store in place.
        Orientation::share()->init();  // the preference of this test's store
    }

    // The board at rest (its layout in place), the host's calls so far forgotten.
    RootOptionBoard* openBoard() {
        auto* board = dynamic_cast<RootOptionBoard*>(open(ROOT_OPTION, false));
        EXPECT_NE(board, nullptr);
        // The opening makes a sound and may post messages; dropping them here leaves the tests
        // with what their own taps cause.
        takeSounds();
        takeMessages();
        host_->clearCalls();
        return board;
    }

    // Names the signs that are visible, in the order automatic, portrait, landscape. Since hidden
    // ones are left out, comparing with a list of one name also proves that the other two are
    // hidden.
    std::vector<std::string> visibleSigns(const RootOptionBoard& board) {
        std::vector<std::string> shown;
        for (const char* name : {"ScreenSignAuto", "ScreenSignPort", "ScreenSignLand"}) {
            engine::Node* sign = LayoutHelper::seekNodeByName(board.getRootNode(), name);
            if (sign != nullptr && sign->isVisible()) shown.emplace_back(name);
        }
        return shown;
    }
};

TEST_F(RootOptionBoardTest, EachButtonPostsItsBoardAndReportsWhatItShould) {
    // What one tap should cause: the messages with their numbers, compared as a whole list, and
    // the events the host should hear. An empty list demands that nothing was sent.
    struct Case {
        const char* button;
        std::vector<Message> messages;
        std::vector<std::string> events;
    };
    // The number in "msgShowOptionBoard" tells which board is wanted. The language, invitation and
    // help buttons report nothing to the host, while the contact button posts no message and turns
    // to the host directly.
    const Case cases[] = {
        {"BtnBackDrop", {{"msgShowOptionBoard", 1}}, {"ClickBackDropButton"}},
        {"BtnFrontStyle", {{"msgShowOptionBoard", 2}}, {"ClickCardFrontButton"}},
        {"BtnBackStyle", {{"msgShowOptionBoard", 3}}, {"ClickCardBackButton"}},
        {"BtnLanguage", {{"msgShowOptionBoard", 9}}, {}},
        {"BtnInvite", {{"msgShowOptionBoard", 15}}, {}},
        {"BtnHowToPlay", {{"msgShowOptionBoard", 21}}, {}},
        {"BtnContactUs", {}, {"ContactUs"}},
    };
    std::string inviteFrom;  // the invitation board hears where it was asked for
    // This message carries a pointer to a C string in its number. It is copied into a string
    // inside the callback, so the pointer need not stay valid afterwards.
    engine::MessageBus::share()->addObserver(this, "msgInviteFriendFrom", [&inviteFrom](intptr_t object) {
        inviteFrom = reinterpret_cast<const char*>(object);
    });
    RootOptionBoard* board = openBoard();
    ASSERT_NE(board, nullptr);
    for (const Case& c : cases) {
        tapChild(*board, c.button);
        EXPECT_EQ(takeMessages(), c.messages) << c.button;
        EXPECT_EQ(eventsSent(), c.events) << c.button;
        // Forgets this button's calls, so that the events compared for the next one are its own.
        host_->clearCalls();
    }
    EXPECT_EQ(inviteFrom, "RootOptionBoard") << "where the invitation started";
    // Tapped a second time because the loop has cleared the host's calls, and the mail request is
    // wanted here.
    tapChild(*board, "BtnContactUs");
    ASSERT_EQ(hostCalls("mailTo"), 1u);
    // rfind with position 0 can match at the very start and nowhere else, so 0 means that the
    // address begins with "mailto:".
    EXPECT_EQ(host_->callsTo("mailTo").front().args.at(0).rfind("mailto:", 0), 0u);
    EXPECT_EQ(manager().size(), 1) << "the board stays open under the boards it asks for";
}

TEST_F(RootOptionBoardTest, SwitchesStoreTheirSettingAndReportAsTheyTurn) {
    struct Case {
        const char* box;
        const char* key;
        bool before;
        std::vector<Message> messages;
        std::vector<std::string> events;
    };
    // Each switch is turned from both states, as the reports are not symmetrical: the hint reports
    // either way, sound when it goes off, the left hand when it goes on, and draw three not at
    // all. The left hand also posts its new state as 1 or 0.
    const Case cases[] = {
        {"CheckBoxHint", SettingsKeys::kIsAutoHint, true, {}, {"ClickManualButton"}},
        {"CheckBoxHint", SettingsKeys::kIsAutoHint, false, {}, {"ClickAutoButton"}},
        {"CheckBoxSound", SettingsKeys::kIsSoundOn, true, {}, {"SoundOff"}},
        {"CheckBoxSound", SettingsKeys::kIsSoundOn, false, {}, {}},
        {"CheckBoxDraw3", SettingsKeys::kIsDraw3, false, {}, {}},
        {"CheckBoxDraw3", SettingsKeys::kIsDraw3, true, {}, {}},
        {"CheckBoxLeftHand", SettingsKeys::kIsLeftHand, false, {{"msgSwitchHandType", 1}}, {"LeftHandOn"}},
        {"CheckBoxLeftHand", SettingsKeys::kIsLeftHand, true, {{"msgSwitchHandType", 0}}, {}},
    };
    for (const Case& c : cases) {
        // Stored before the board is opened, because the box takes its first state from the store.
        store().setBool(c.key, c.before);
        RootOptionBoard* board = openBoard();
        ASSERT_NE(board, nullptr);
        engine::CheckBox* box = checkBox(*board, c.box);
        ASSERT_NE(box, nullptr) << c.box;
        EXPECT_EQ(box->isSelected(), c.before) << c.box << " shows the stored value";
        tapChild(*board, c.box);
        EXPECT_EQ(store().getBool(c.key, !c.before), !c.before) << c.box;
        EXPECT_EQ(box->isSelected(), !c.before) << c.box;
        EXPECT_EQ(takeMessages(), c.messages) << c.box << " from " << c.before;
        EXPECT_EQ(eventsSent(), c.events) << c.box << " from " << c.before;
        // Takes the board away so that the next case opens a new one, which reads the store
        // afresh.
        board->removeFromParent();
    }
}

TEST_F(RootOptionBoardTest, SwitchesStartFromTheirDefaultsOnAFreshStore) {
    RootOptionBoard* board = openBoard();
    ASSERT_NE(board, nullptr);
    // With nothing stored, hint and sound start on, draw three and left hand off.
    EXPECT_TRUE(checkBox(*board, "CheckBoxHint")->isSelected());
    EXPECT_TRUE(checkBox(*board, "CheckBoxSound")->isSelected());
    EXPECT_FALSE(checkBox(*board, "CheckBoxDraw3")->isSelected());
    EXPECT_FALSE(checkBox(*board, "CheckBoxLeftHand")->isSelected());
}

TEST_F(RootOptionBoardTest, ASwitchTogglesTheStoredValueWhateverItsBoxShowed) {
    store().setBool(SettingsKeys::kIsAutoHint, true);
    RootOptionBoard* board = openBoard();
    ASSERT_NE(board, nullptr);
    engine::CheckBox* box = checkBox(*board, "CheckBoxHint");
    box->setSelected(false);  // out of step with the store: the tap reports "selected"
    tapChild(*board, "CheckBoxHint");
    EXPECT_FALSE(store().getBool(SettingsKeys::kIsAutoHint, true));
    // The tap turned the box on by itself, while the stored value went from true to false. The
    // board then sets the box from the store, so the two agree again after one tap.
    EXPECT_FALSE(box->isSelected()) << "the box shows what was stored";
    EXPECT_EQ(eventsSent(), std::vector<std::string>{"ClickManualButton"});
}

TEST_F(RootOptionBoardTest, OrientationButtonsStoreTheChoiceTellTheHostAndMoveTheSign) {
    struct Case {
        const char* button;
        int stored;
        std::vector<std::string> signs;
        size_t hostCalls;
    };
    // Portrait is stored as 1, landscape as -1 and automatic as 0. The cases run on one board in
    // this order, so the second one taps what the first has already chosen.
    const Case cases[] = {
        {"BtnPortrait", 1, {"ScreenSignPort"}, 1},
        {"BtnPortrait", 1, {"ScreenSignPort"}, 0},  // already chosen: nothing written, no host call
        {"BtnLandscape", -1, {"ScreenSignLand"}, 1},
        {"BtnAuto", 0, {"ScreenSignAuto"}, 1},
    };
    RootOptionBoard* board = openBoard();
    ASSERT_NE(board, nullptr);
    // A new store has no preference, which counts as automatic.
    EXPECT_EQ(visibleSigns(*board), std::vector<std::string>{"ScreenSignAuto"});
    for (const Case& c : cases) {
        tapChild(*board, c.button);
        // The fallback of 99 is none of the three preferences, so a value that was not written
        // cannot pass.
        EXPECT_EQ(store().getInt(SettingsKeys::kScreenDirectionSelect, 99), c.stored) << c.button;
        EXPECT_EQ(visibleSigns(*board), c.signs) << c.button;
        EXPECT_EQ(hostCalls("setScreenDic"), c.hostCalls) << c.button;
        host_->clearCalls();
    }
}

TEST_F(RootOptionBoardTest, AnUnknownPreferenceShowsNoSign) {
    // 5 is none of the three preferences 1, 0 and -1. The board then marks nothing and does not
    // guess at a default.
    Orientation::share()->setSelectDic(5);
    RootOptionBoard* board = openBoard();
    ASSERT_NE(board, nullptr);
    EXPECT_TRUE(visibleSigns(*board).empty());
}

TEST_F(RootOptionBoardTest, PreviewsShowTheCurrentThemesAndFollowAThemeChange) {
    RootOptionBoard* board = openBoard();
    ASSERT_NE(board, nullptr);
    // On a new store the three themes stand at their first picture.
    EXPECT_EQ(pictureOf(*board, "GameBgShow"), "uiforms/ui/GameBg/BG01.jpg");
    EXPECT_EQ(pictureOf(*board, "CardBackShow"), "uiforms/ui/Card/Bg/Card-Back-BG-01.png");
    EXPECT_EQ(pictureOf(*board, "CardFrontShow"), "Pic/Card-Style-01.png");

    Themes::share()->selectGameBg(4);
    Themes::share()->selectCardBack(7);
    Themes::share()->selectCardFace(2);
    // The message does not say which theme changed, so the board has to read the three current
    // choices again. Their numbers go into the file names with two digits: background 4 becomes
    // BG04.jpg.
    engine::MessageBus::share()->post("msgUpdateGameLayer");
    EXPECT_EQ(pictureOf(*board, "GameBgShow"), "uiforms/ui/GameBg/BG04.jpg");
    EXPECT_EQ(pictureOf(*board, "CardBackShow"), "uiforms/ui/Card/Bg/Card-Back-BG-07.png");
    EXPECT_EQ(pictureOf(*board, "CardFrontShow"), "Pic/Card-Style-02.png");
}

TEST_F(RootOptionBoardTest, TextsComeInTheCurrentLanguageAndChangeWithIt) {
    RootOptionBoard* board = openBoard();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(labelOf(*board, "TextHint"), "Hint");
    EXPECT_EQ(labelOf(*board, "TextContactUs"), "Contact Us");
    EXPECT_EQ(labelOf(*board, "TextTitle"), "Options");
    useLanguage(4);  // German: "msgUpdateLanguage" reaches the open board
    EXPECT_EQ(labelOf(*board, "TextHint"), "Tipp");
    EXPECT_EQ(labelOf(*board, "TextLandscape"), "Querformat");
    // The title comes from the board's own layout and changes along with the captions of the
    // buttons.
    EXPECT_EQ(labelOf(*board, "TextTitle"), "Optionen");
}

TEST_F(RootOptionBoardTest, AGoneBoardNoLongerListens) {
    // Counted before the board exists, because others may be listening to the same messages; the
    // test then looks at the difference alone.
    const int themes = engine::MessageBus::share()->observerCount("msgUpdateGameLayer");
    const int languages = engine::MessageBus::share()->observerCount("msgUpdateLanguage");
    {
        // The board is not given to the manager, so this RefPtr holds it and the end of the block
        // destroys it. The board has to withdraw both of its subscriptions by then.
        engine::RefPtr<RootOptionBoard> board = RootOptionBoard::create(false);
        ASSERT_TRUE(board);
        EXPECT_EQ(engine::MessageBus::share()->observerCount("msgUpdateGameLayer"), themes + 1);
        EXPECT_EQ(engine::MessageBus::share()->observerCount("msgUpdateLanguage"), languages + 1);
    }
    EXPECT_EQ(engine::MessageBus::share()->observerCount("msgUpdateGameLayer"), themes);
    EXPECT_EQ(engine::MessageBus::share()->observerCount("msgUpdateLanguage"), languages);
    // No check follows: posting must simply not call into the board that is gone.
    engine::MessageBus::share()->post("msgUpdateLanguage");
}

TEST_F(RootOptionBoardTest, TheLayoutDropsInWithTheBoardAndTheBaseTitleIsHidden) {
    // Opened with animation, the layout starts 1280 above its place and reaches 0 within 0.3
    // seconds.
    auto* board = dynamic_cast<RootOptionBoard*>(open(ROOT_OPTION, true));
    ASSERT_NE(board, nullptr);
    engine::Node* root = board->getRootNode();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getPosition(), (engine::Vec2{0, 1280}));
    EXPECT_EQ(root->getAnchorPoint(), (engine::Vec2{0.5f, 0.5f}));
    step(framesFor(0.3f));
    // Compared with a small tolerance, because the position is reached in floating-point steps.
    EXPECT_NEAR(root->getPositionY(), 0, 1e-3);
    // The layout brings its own title and close button, so those of the base board are hidden; its
    // background is still used and stays visible.
    EXPECT_FALSE(board->getTitleBar()->isVisible());
    EXPECT_FALSE(board->getTitleLabel()->isVisible());
    EXPECT_FALSE(board->getChildByTag(BaseBoard::kDoneMenuTag)->isVisible());
    EXPECT_TRUE(board->getBackground()->isVisible());

    // Opened without animation, this layout is in place at once, whereas the language board's
    // drops in even then.
    auto* still = dynamic_cast<RootOptionBoard*>(open(ROOT_OPTION, false));
    ASSERT_NE(still, nullptr);
    EXPECT_EQ(still->getRootNode()->getPosition(), (engine::Vec2{0, 0}));
}

TEST_F(RootOptionBoardTest, TheCloseButtonSlidesTheBoardDownByOneWindowHeight) {
    // Held by a RefPtr, since closing takes the board out of the scene and the checks below still
    // read it.
    engine::RefPtr<RootOptionBoard> board = openBoard();
    ASSERT_TRUE(board);
    tapChild(*board, "ButtonClose");
    // The manager counts the board as closed from the tap on, before the slide has been played.
    EXPECT_EQ(manager().size(), 0);
    EXPECT_EQ(takeSounds(), std::vector<std::string>{"sound/main_menu_slide_out-wav.wav"});
    // One frame more than the slide lasts, so that the removal following it has run as well.
    step(framesFor(0.2f) + 1);
    EXPECT_EQ(board->getParent(), nullptr);
    // From the resting height of 640 down by 1280 gives -640.
    EXPECT_NEAR(board->getPositionY(), 640 - 1280, 1e-3);
}

TEST_F(RootOptionBoardTest, TheLanguageButtonStacksTheLanguageBoardOnTopAndTheBackButtonClosesOnlyThat) {
    // Makes the test answer "msgShowOptionBoard" by opening the board. Without it the tap would
    // just post the message and leave one board open, as the test of the buttons shows.
    actAsTable();
    RootOptionBoard* board = openBoard();
    ASSERT_NE(board, nullptr);
    tapChild(*board, "BtnLanguage");
    ASSERT_EQ(manager().size(), 2);
    BaseBoard* language = manager().getTheLastBoard();
    EXPECT_EQ(language->getOptionBoardType(), LANGUAGE_SELECT);
    EXPECT_EQ(takeSounds(), std::vector<std::string>{"sound/main_menu_slide_in-wav.wav"});
    // Lets the language board come to rest, so that it lies over the options board when the next
    // tap is made.
    step(framesFor(0.3f));
    // A tap on the options board's own button under the language board reaches nothing.
    tapChild(*board, "BtnHowToPlay");
    EXPECT_EQ(manager().size(), 2);

    manager().getTheLastBoard()->menuDoneCallBack(nullptr);
    // Compares the boards themselves and not their number, so it is certain that the options board
    // is the one left.
    EXPECT_EQ(manager().getBoards(), std::vector<BaseBoard*>{board});
}

// The deal code reads at body size in groups of five and the copy button puts those groups on
// the clipboard, saying so; a host without a clipboard leaves the caption as it was.
TEST_F(RootOptionBoardTest, TheDealCodeReadsInGroupsAtBodySizeAndCopiesToTheClipboard) {
    const std::vector<Card> deck = StockTrials::fullDeck();
    // Splits the full deck into its first 28 cards and the rest, so the deal is known and its code
    // can be worked out beside the board.
    const DealDeck deal{{deck.begin(), deck.begin() + 28}, {deck.begin() + 28, deck.end()}, false};
    // The board is not handed the deal. It has to find the one that the dealer set last, so this
    // comes before the opening.
    Dealer().initDeal(deal);
    const std::string groups = DealCode::grouped(DealCode::encode(deal));
    for (const bool portrait : {true, false}) {
        // The host is turned before the board opens, so that the board is laid out for this
        // orientation from the start.
        setHostPortrait(portrait);
        RootOptionBoard* board = openBoard();
        ASSERT_NE(board, nullptr);
        auto* code = dynamic_cast<engine::Label*>(LayoutHelper::seekNodeByName(
            board->getRootNode(), std::string("TextDealCode") + LayoutHelper::kLabelSuffix));
        ASSERT_NE(code, nullptr);
        std::string shown = code->getString();
        // The label breaks the code into lines between groups. With the breaks turned into blanks,
        // "ABCDE\nFGHIJ" reads "ABCDE FGHIJ" and can be compared with the grouped code in one
        // piece.
        std::replace(shown.begin(), shown.end(), '\n', ' ');
        EXPECT_NE(shown.find(groups), std::string::npos) << code->getString();
        // Body text: as large as the captions of the buttons above it.
        auto* invite = LayoutHelper::seekNodeByName(board->getRootNode(), "TextInvite");
        ASSERT_NE(invite, nullptr);
        // The caption of the invite button is the measure: at a scale of 0.5 the code needs at
        // least 0.84 * 0.5 = 0.42.
        EXPECT_GE(code->getScaleY(), 0.84f * invite->getScaleY()) << (portrait ? "portrait" : "landscape");
        // Inside the board, clear of the buttons above it and of the copy button beside it.
        const engine::Rect box = testing_support::drawnBounds(*code);
        const engine::Node* copy = LayoutHelper::seekNodeByName(board->getRootNode(), "BtnCopyCode");
        ASSERT_NE(copy, nullptr);
        for (const char* other :
             {"BtnCopyCode", "BtnInvite", "BtnContactUs", "BtnLanguage", "BtnHowToPlay"}) {
            const engine::Rect button =
                testing_support::worldRect(*LayoutHelper::seekNodeByName(board->getRootNode(), other));
            // Compares the bounds of what the label draws with the whole button, so that text
            // running out over a button is caught.
            EXPECT_FALSE(testing_support::overlaps(box, button)) << other;
        }
        EXPECT_TRUE(testing_support::liesInside(box, testing_support::worldRect(*board->getBackground())));

        // The host is told what to reply to the next copy. With "false" the caption has to stay
        // "Copy", as the board must not claim a copy that did not happen.
        host_->answer("setClipboardText", "false");
        tap(worldCentre(*copy));
        EXPECT_EQ(labelOf(*board, "TextCopyCode"), "Copy") << "nothing copied, nothing said";
        host_->answer("setClipboardText", "true");
        // The same board tried again: a failed copy does not put the button out of use.
        tap(worldCentre(*copy));
        // The clipboard gets the groups with blanks between them, without the line breaks of the
        // label.
        EXPECT_EQ(host_->getClipboardText(), groups);
        EXPECT_EQ(labelOf(*board, "TextCopyCode"), "Copied");
        board->removeFromParent();
    }
}

// A deal from a game number shows its number above its code, inside the board and clear of the
// buttons, and the copy button copies the number; a deal made since forgets the number.
TEST_F(RootOptionBoardTest, TheDealOfAGameNumberShowsAndCopiesTheNumberUntilAnotherDeal) {
    const GameNumber number{4242, GameRules(true, 2)};
    Dealer().initDeal(number.deal(), number.rules);
    // Keeps the number as the one behind the deal just set. The board shows it as long as that
    // deal is the last one made, which the end of this test puts to the proof.
    number.keepAsLastDeal();
    store().setBool(SettingsKeys::kIsDraw3, number.rules.drawThree());  // as the table keeps it
    const std::string groups = DealCode::grouped(DealCode::encode(number.deal()));
    host_->answer("setClipboardText", "true");
    for (const bool portrait : {true, false}) {
        setHostPortrait(portrait);
        RootOptionBoard* board = openBoard();
        ASSERT_NE(board, nullptr);
        auto* code = dynamic_cast<engine::Label*>(LayoutHelper::seekNodeByName(
            board->getRootNode(), std::string("TextDealCode") + LayoutHelper::kLabelSuffix));
        ASSERT_NE(code, nullptr);
        std::string shown = code->getString();
        // The number has the first line to itself: rfind at position 0 matches at the start of the
        // text and nowhere else, and the "\n" in the pattern asks for the break right after it.
        EXPECT_EQ(shown.rfind("Game number: " + number.text() + "\n", 0), 0u) << shown;
        std::replace(shown.begin(), shown.end(), '\n', ' ');
        // The code is still shown below the number, so the deal can be read either way.
        EXPECT_NE(shown.find(groups), std::string::npos) << shown;
        const engine::Rect box = testing_support::drawnBounds(*code);
        for (const char* other : {"BtnCopyCode", "BtnInvite", "BtnContactUs", "BtnLanguage", "BtnHowToPlay"}) {
            const engine::Rect button =
                testing_support::worldRect(*LayoutHelper::seekNodeByName(board->getRootNode(), other));
            // The extra line makes the label taller than for a code alone, so its distance from
            // the buttons is checked again, in both orientations.
            EXPECT_FALSE(testing_support::overlaps(box, button)) << other << (portrait ? " portrait" : " landscape");
        }
        EXPECT_TRUE(testing_support::liesInside(box, testing_support::worldRect(*board->getBackground())));
        tap(worldCentre(*LayoutHelper::seekNodeByName(board->getRootNode(), "BtnCopyCode")));
        // The label shows both, but the button copies the number and not the code.
        EXPECT_EQ(host_->getClipboardText(), number.text());
        // The next pass needs a new board, laid out for the other orientation.
        board->removeFromParent();
    }
    // Another deal: the kept number no longer names the deal on the table.
    const DealDeck other = GameNumber{4243, number.rules}.deal();
    // Number 4243 under the same rules is a different deal, and it is set without keepAsLastDeal.
    // The kept 4242 is still there but no longer fits, so the board must compare it with the deal
    // and not show it blindly.
    Dealer().initDeal(other, number.rules);
    RootOptionBoard* board = openBoard();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(labelOf(*board, "TextDealCode").find("Game number"), std::string::npos);
    tap(worldCentre(*LayoutHelper::seekNodeByName(board->getRootNode(), "BtnCopyCode")));
    // Without a number that fits, the button goes back to copying the grouped code, now of the new
    // deal.
    EXPECT_EQ(host_->getClipboardText(), DealCode::grouped(DealCode::encode(other)));
}
