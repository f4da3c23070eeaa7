// The new-theme question: its own panel over the dimmed table with the localised texts, "Later"
// only closing, "OK" closing and then asking the table for the new theme.

#include <string>
#include <vector>

#include "ThemeBoardFixture.h"
#include "options/themes/NewThemeTipBoard.h"

class ThemeNewThemeBoardTest : public ThemeBoardTest {
protected:
    void SetUp() override {
        ThemeBoardTest::SetUp();
        host_->answer("getBackGroundThemeNames", "aurora.jpg,");
        host_->answer("getCardBackThemeNames", "aurora-back.png,");
        Themes::share()->refreshFileNames();
        Themes::share()->setFindNewTheme(true);
        Themes::share()->setNewGameBgName("aurora.jpg");
        Themes::share()->setNewCardBackName("aurora-back.png");
    }
};

TEST_F(ThemeNewThemeBoardTest, TheQuestionStandsOnItsOwnPanelWithItsTexts) {
    engine::MessageBus::share()->post("msgShowOptionBoard", NEW_THEME_TIP);
    auto* board = dynamic_cast<NewThemeTipBoard*>(BoardStack::share()->getTheLastBoard());
    ASSERT_NE(board, nullptr);
    // No theme is chosen by opening the question.
    EXPECT_TRUE(posted("msgUpdateGameLayer").empty());
    step(kSettleFrames);

    EXPECT_FALSE(board->getBackground()->isVisible());
    EXPECT_FALSE(board->getTitleBar()->isVisible());
    EXPECT_FALSE(board->getChildByTag(BaseBoard::kDoneMenuTag)->isVisible());
    struct Text {
        const char* placeholder;
        const char* shown;
    };
    for (const Text& t : {Text{"TextTitle", "NEW BACKDROP"}, Text{"TextClose", "Later"}, Text{"TextOk", "OK"},
                          Text{"TextInfo", "Change to new backdrop?"}}) {
        FontLabel* label = labelOf(*board, t.placeholder);
        ASSERT_NE(label, nullptr) << t.placeholder;
        EXPECT_EQ(label->getString(), t.shown);
        EXPECT_FALSE(shown(*board, t.placeholder)) << t.placeholder;
    }
    // The question wraps at nine tenths of the board's width.
    FontLabel* info = labelOf(*board, NewThemeTipBoard::kInfoText);
    EXPECT_NEAR(info->getMaxLineWidth() * info->getScale(), 0.9f * 720, 0.01f);
}

TEST_F(ThemeNewThemeBoardTest, LaterOnlyClosesTheQuestion) {
    Themes::share()->selectGameBg(3);
    ThemeBoard* board = openAtRest(NEW_THEME_TIP);
    ASSERT_NE(board, nullptr);
    engine::RefPtr<ThemeBoard> keep(board);
    tapChild(*board, ThemeBoard::kCloseButton);
    step(kSettleFrames);

    EXPECT_EQ(board->getParent(), nullptr);
    EXPECT_EQ(BoardStack::share()->size(), 0);
    EXPECT_EQ(takeSounds(), std::vector<std::string>{BaseBoard::kSlideOutSound});
    EXPECT_TRUE(posted("msgChangeToNewTheme").empty());
    EXPECT_TRUE(posted("msgUpdateGameLayer").empty());
    EXPECT_EQ(Themes::share()->getGameBgID(), 3);
    EXPECT_EQ(Themes::share()->getCardBackID(), 1);
    // The announcement stands: the table asks again the next time it is built.
    EXPECT_TRUE(Themes::share()->getFindNewTheme());
}

TEST_F(ThemeNewThemeBoardTest, OkClosesTheQuestionAndThenAsksTheTableForTheNewTheme) {
    ThemeBoard* board = openAtRest(NEW_THEME_TIP);
    ASSERT_NE(board, nullptr);
    engine::RefPtr<ThemeBoard> keep(board);
    int boardsWhenAsked = -1;
    engine::MessageBus::share()->addObserver(this, "msgChangeToNewTheme", [&boardsWhenAsked](intptr_t) {
        boardsWhenAsked = BoardStack::share()->size();
    });
    tapChild(*board, NewThemeTipBoard::kOkButton);

    EXPECT_EQ(posted("msgChangeToNewTheme").size(), 1u);
    EXPECT_EQ(boardsWhenAsked, 0);
    EXPECT_TRUE(board->isClosing());
    EXPECT_EQ(takeSounds(), std::vector<std::string>{BaseBoard::kSlideOutSound});
    step(kSettleFrames);
    EXPECT_EQ(board->getParent(), nullptr);
    // Applying the theme is the table's part.
    EXPECT_EQ(Themes::share()->getGameBgID(), 1);
}
