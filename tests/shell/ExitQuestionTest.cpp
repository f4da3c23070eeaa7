// The desktop's exit question: the back key with no board open asks the desktop host for its
// exit dialog, and the host opens the game's own exit board on the running table, in the
// player's language, with the game's frames going on beneath it.

#include <gtest/gtest.h>

#include <memory>

#include "ShellFixture.h"
#include "bridge/DesktopHost.h"
#include "engine/render/Menu.h"
#include "game/SettingsKeys.h"
#include "options/ExitGameBoard.h"
#include "screen/OptionBoardManager.h"
#include "screen/OptionBoardType.h"
#include "screen/STLabelBMFont.h"
#include "screen/STLang.h"
#include "screen/ScreenMetrics.h"
#include "shell/AppDelegate.h"

static_assert(DesktopHost::kExitGameBoardKind == EXIT_GAME, "the desktop host opens the exit board");

namespace {

class ExitQuestionTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        store().setInt(SettingsKeys::kEnterGameNum, 3);
        store().setBool(SettingsKeys::kIsNotifyChallenge, false);
        store().setBool(SettingsKeys::kIsShowHowToPlayBoard, false);
        store().setBool(SettingsKeys::kHasAlreadySelectLanguage, true);
        desktop_ = std::make_shared<DesktopHost>(dataDir());
        previous_ = HostBridge::install(desktop_);
    }
    void TearDown() override {
        STLang::shared()->selectLanguage(STLang::kEnglish);
        HostBridge::install(previous_);
        ShellTest::TearDown();
    }

    std::shared_ptr<DesktopHost> desktop_;
    std::shared_ptr<HostBridge> previous_;
};

TEST_F(ExitQuestionTest, TheBackKeyAsksInTheGamesOwnBoardAndLanguageOnTheRunningTable) {
    AppDelegate delegate;
    ASSERT_TRUE(delegate.applicationDidFinishLaunching());
    STLang::shared()->selectLanguage(4);  // German
    auto scene = engine::Scene::create();
    auto table = GameLayer::create();
    ASSERT_TRUE(table);
    scene->addChild(table);
    engine::Director::share()->replaceScene(scene);
    step(2);
    engine::MessageBus::share()->post("msgNewGame");
    step(120);

    engine::MessageBus::share()->post("msgClickAndroidReturnButton");
    step(framesFor(0.1f) + 2);  // the back key acts after its short delay
    step(30);                   // the board slides in
    auto* board = dynamic_cast<ExitGameBoard*>(OptionBoardManager::share()->getTheLastBoard());
    ASSERT_NE(board, nullptr) << "no exit board on the table";
    EXPECT_EQ(board->getParent(), table.get());
    EXPECT_EQ(board->getTitleLabel()->getString(), "Spiel beenden");
    auto* yes = dynamic_cast<engine::Label*>(board->getChildByTag(ExitGameBoard::kYesLabelTag));
    ASSERT_NE(yes, nullptr);
    EXPECT_EQ(yes->getString(), "JA");
    // The game's frames run on under the question (no dialog of the desktop's stops them): the
    // board has slid in to the middle of the window.
    EXPECT_NEAR(board->getPositionX(), CLDWinSize().width / 2, 1e-3);
    EXPECT_NEAR(board->getPositionY(), CLDWinSize().height / 2, 1e-3);
    EXPECT_FALSE(savePicture("exit_question_german.png", 360, 640).empty());

    takeMessages();
    engine::Node* menu = board->getChildByTag(ExitGameBoard::kYesMenuTag);
    ASSERT_TRUE(menu && !menu->getChildren().empty());
    tap(worldCentre(*menu->getChildren().front()));
    EXPECT_TRUE(engine::Director::share()->isEnded()) << "leaving ends the game";
}

}  // namespace
