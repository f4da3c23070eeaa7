// The new-theme question: its own panel over the dimmed table with the localised texts, "Later"
// only closing, "OK" closing and then asking the table for the new theme.

#include <string>
#include <vector>

#include "ThemeBoardFixture.h"
#include "options/themes/NewThemeTipBoard.h"

// Starts each test with a new theme already announced: the found flag is set and the two new names
// are ones the host's lists contain.
class ThemeNewThemeBoardTest : public ThemeBoardTest {
protected:
    void SetUp() override {
        ThemeBoardTest::SetUp();
        host_->answer("getBackGroundThemeNames", "aurora.jpg,");
        host_->answer("getCardBackThemeNames", "aurora-back.png,");
        SkinManager::share()->refreshFileNames();
        SkinManager::share()->setFindNewTheme(true);
        SkinManager::share()->setNewGameBgName("aurora.jpg");
        SkinManager::share()->setNewCardBackName("aurora-back.png");
    }
};

TEST_F(ThemeNewThemeBoardTest, TheQuestionStandsOnItsOwnPanelWithItsTexts) {
    // Opens the board through its message instead of the fixture's helper. The cast gives null for
    // a board of another type, and the assertion then stops the test before the pointer is used.
    engine::MessageBus::share()->post("msgShowOptionBoard", NEW_THEME_TIP);
    auto* board = dynamic_cast<NewThemeTipBoard*>(OptionBoardManager::share()->getTheLastBoard());
    ASSERT_NE(board, nullptr);
    // No theme is chosen by opening the question.
    EXPECT_TRUE(posted("msgUpdateGameLayer").empty());
    step(kSettleFrames);

    // The parts inherited from the base board still exist but must stay hidden, since this
    // question has its own panel.
    EXPECT_FALSE(board->getBackground()->isVisible());
    EXPECT_FALSE(board->getTitleBar()->isVisible());
    EXPECT_FALSE(board->getChildByTag(OptionBaseBoard::kDoneMenuTag)->isVisible());
    struct Text {
        const char* placeholder;
        const char* shown;
    };
    for (const Text& t : {Text{"TextTitle", "NEW BACKDROP"}, Text{"TextClose", "Later"}, Text{"TextOk", "OK"},
                          Text{"TextInfo", "Change to new backdrop?"}}) {
        STLabelBMFont* label = labelOf(*board, t.placeholder);
        ASSERT_NE(label, nullptr) << t.placeholder;
        EXPECT_EQ(label->getString(), t.shown);
        EXPECT_FALSE(shown(*board, t.placeholder)) << t.placeholder;
    }
    // The question wraps at nine tenths of the board's width.
    STLabelBMFont* info = labelOf(*board, NewThemeTipBoard::kInfoText);
    // The label's line width is measured before scaling, so it is multiplied by the scale: 0.9 *
    // 720 gives 648, and a label at scale 0.5 would need a limit of 1296.
    EXPECT_NEAR(info->getMaxLineWidth() * info->getScale(), 0.9f * 720, 0.01f);
}

TEST_F(ThemeNewThemeBoardTest, LaterOnlyClosesTheQuestion) {
    // Backdrop 3 differs from the starting value 1, so a reset or an applied theme would show in
    // the check below.
    SkinManager::share()->selectGameBg(3);
    ThemeBoard* board = openAtRest(NEW_THEME_TIP);
    ASSERT_NE(board, nullptr);
    // Holds a reference so that the board outlives its removal from the parent and can still be
    // questioned afterwards.
    engine::RefPtr<ThemeBoard> keep(board);
    tapChild(*board, ThemeBoard::kCloseButton);
    step(kSettleFrames);

    EXPECT_EQ(board->getParent(), nullptr);
    EXPECT_EQ(OptionBoardManager::share()->size(), 0);
    EXPECT_EQ(takeSounds(), std::vector<std::string>{OptionBaseBoard::kSlideOutSound});
    EXPECT_TRUE(posted("msgChangeToNewTheme").empty());
    EXPECT_TRUE(posted("msgUpdateGameLayer").empty());
    EXPECT_EQ(SkinManager::share()->getGameBgID(), 3);
    EXPECT_EQ(SkinManager::share()->getCardBackID(), 1);
    // The announcement stands: the table asks again the next time it is built.
    EXPECT_TRUE(SkinManager::share()->getFindNewTheme());
}

TEST_F(ThemeNewThemeBoardTest, OkClosesTheQuestionAndThenAsksTheTableForTheNewTheme) {
    ThemeBoard* board = openAtRest(NEW_THEME_TIP);
    ASSERT_NE(board, nullptr);
    engine::RefPtr<ThemeBoard> keep(board);
    // -1 stands for an observer that never ran, so the 0 expected below proves both that it ran
    // and that the board had already left the manager.
    int boardsWhenAsked = -1;
    engine::MessageBus::share()->addObserver(this, "msgChangeToNewTheme", [&boardsWhenAsked](intptr_t) {
        boardsWhenAsked = OptionBoardManager::share()->size();
    });
    tapChild(*board, NewThemeTipBoard::kOkButton);

    // Checked without stepping a frame: the message goes out within the tap itself, while the
    // board is still closing.
    EXPECT_EQ(posted("msgChangeToNewTheme").size(), 1u);
    EXPECT_EQ(boardsWhenAsked, 0);
    EXPECT_TRUE(board->isClosing());
    EXPECT_EQ(takeSounds(), std::vector<std::string>{OptionBaseBoard::kSlideOutSound});
    step(kSettleFrames);
    EXPECT_EQ(board->getParent(), nullptr);
    // Applying the theme is the table's part.
    EXPECT_EQ(SkinManager::share()->getGameBgID(), 1);
}
