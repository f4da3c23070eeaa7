// The desktop's exit question: the back key with no board open asks the desktop host for its
// exit dialog, and the host opens the game's own exit board on the running table, in the
// player's language, with the game's frames going on beneath it.

#include <gtest/gtest.h>

#include <memory>

#include "ShellFixture.h"
#include "bridge/BoardKind.h"
#include "bridge/DesktopHost.h"
#include "engine/render/Menu.h"
#include "game/SettingsKeys.h"
#include "options/ExitGameBoard.h"
#include "screen/BoardStack.h"
#include "screen/FontLabel.h"
#include "screen/Language.h"
#include "screen/ScreenMetrics.h"
#include "shell/AppDelegate.h"
#include "table/TableKeyboard.h"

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
        Language::shared()->selectLanguage(Language::kEnglish);
        HostBridge::install(previous_);
        ShellTest::TearDown();
    }

    std::shared_ptr<DesktopHost> desktop_;
    std::shared_ptr<HostBridge> previous_;
};

TEST_F(ExitQuestionTest, TheBackKeyAsksInTheGamesOwnBoardAndLanguageOnTheRunningTable) {
    AppDelegate delegate;
    ASSERT_TRUE(delegate.applicationDidFinishLaunching());
    Language::shared()->selectLanguage(4);  // German
    auto scene = engine::Scene::create();
    auto table = TableScene::create();
    ASSERT_TRUE(table);
    scene->addChild(table);
    engine::Director::share()->replaceScene(scene);
    step(2);
    engine::MessageBus::share()->post("msgNewGame");
    step(120);

    engine::MessageBus::share()->post("msgClickAndroidReturnButton");
    step(framesFor(0.1f) + 2);  // the back key acts after its short delay
    step(30);                   // the board slides in
    auto* board = dynamic_cast<ExitGameBoard*>(BoardStack::share()->getTheLastBoard());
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

// Esc (the back key) with the question open is CANCEL: the board leaves and nothing quits.
// Enter presses the focused button: the focus goes round the question's two buttons only, and
// Enter on YES quits. Pictures of the question in English and Russian are written for a person
// to look at (exit_question_english.png, exit_question_russian.png).
TEST_F(ExitQuestionTest, EscCancelsAndEnterPressesTheFocusedButton) {
    AppDelegate delegate;
    ASSERT_TRUE(delegate.applicationDidFinishLaunching());
    auto scene = engine::Scene::create();
    auto table = TableScene::create();
    ASSERT_TRUE(table);
    scene->addChild(table);
    engine::Director::share()->replaceScene(scene);
    step(2);
    engine::MessageBus::share()->post("msgNewGame");
    step(120);
    auto ask = [&] {
        engine::MessageBus::share()->post("msgClickAndroidReturnButton");
        step(framesFor(0.1f) + 2);
        step(30);
        return dynamic_cast<ExitGameBoard*>(BoardStack::share()->getTheLastBoard());
    };
    for (const auto& [language, picture] : {std::pair{Language::kEnglish, "exit_question_english.png"},
                                            std::pair{7, "exit_question_russian.png"}}) {
        Language::shared()->selectLanguage(language);
        ExitGameBoard* board = ask();
        ASSERT_NE(board, nullptr) << language;
        EXPECT_FALSE(savePicture(picture, 720, 1280).empty());
        takeMessages();
        engine::MessageBus::share()->post("msgClickAndroidReturnButton");  // Esc
        step(framesFor(0.1f) + 2);
        step(framesFor(ExitGameBoard::kCloseTime) + 2);
        EXPECT_EQ(BoardStack::share()->getTheLastBoard(), nullptr) << "Esc closes the question";
        for (const auto& message : takeMessages()) EXPECT_NE(message.first, "msgExitGame");
        EXPECT_FALSE(engine::Director::share()->isEnded());
    }

    ExitGameBoard* board = ask();
    ASSERT_NE(board, nullptr);
    TableKeyboard* keys = TableKeyboard::of(*table);
    ASSERT_NE(keys, nullptr);
    const engine::Node* yes = board->getChildByTag(ExitGameBoard::kYesMenuTag)->getChildren().front().get();
    const engine::Node* cancel =
        board->getChildByTag(ExitGameBoard::kCancelMenuTag)->getChildren().front().get();
    std::vector<const engine::Node*> ring;
    for (const auto& item : keys->items()) ring.push_back(item.node);
    EXPECT_EQ(ring, (std::vector<const engine::Node*>{yes, cancel}));
    keys->next(true);
    ASSERT_NE(keys->focused(), nullptr);
    EXPECT_EQ(keys->focused()->node, yes);
    keys->press();  // Enter
    EXPECT_TRUE(engine::Director::share()->isEnded()) << "Enter on YES leaves the game";
}

}  // namespace
