// A game number played on the running table is shown on the options board above the deal code;
// the boards are written to the build folder for a person to look at
// (options_game_number_port.png, options_game_number_land.png).

#include <gtest/gtest.h>

#include <string>

#include "ShellFixture.h"
#include "bridge/BoardKind.h"
#include "engine/text/Label.h"
#include "game/GameNumber.h"
#include "game/SettingsKeys.h"
#include "screen/BaseBoard.h"
#include "screen/BoardStack.h"
#include "screen/LayoutHelper.h"
#include "shell/AppDelegate.h"

namespace {

// Plays the same numbered game in portrait and in landscape, each time on a new scene and table,
// and follows it from the message that starts it to the text on the options board.
TEST_F(ShellTest, TheOptionsBoardShowsTheNumberOfTheGameOnTheTable) {
    store().setInt(SettingsKeys::kEnterGameNum, 3);
    store().setBool(SettingsKeys::kIsNotifyChallenge, false);
    store().setBool(SettingsKeys::kIsShowHowToPlayBoard, false);
    store().setBool(SettingsKeys::kHasAlreadySelectLanguage, true);
    AppDelegate delegate;
    ASSERT_TRUE(delegate.applicationDidFinishLaunching());
    const GameNumber number{123456, GameRules(false, 2)};
    for (const auto& [portrait, file] :
         {std::pair{true, "options_game_number_port.png"}, std::pair{false, "options_game_number_land.png"}}) {
        // Set before the scene and the table are created, so that both are built for this
        // orientation.
        setHostPortrait(portrait);
        auto scene = engine::Scene::create();
        auto table = TableScene::create();
        ASSERT_TRUE(table);
        scene->addChild(table);
        engine::Director::share()->replaceScene(scene);
        step(2);
        // A message carries one integer, so the game number travels in its packed form. The frames
        // after it give the table time to start the game before the board is asked for.
        engine::MessageBus::share()->post(GameNumber::kPlayMessage, static_cast<intptr_t>(number.packed()));
        step(120);
        engine::MessageBus::share()->post("msgShowOptionBoard", ROOT_OPTION);
        step(60);
        BaseBoard* board = BoardStack::share()->getTheLastBoard();
        ASSERT_NE(board, nullptr);
        auto* code = dynamic_cast<engine::Label*>(LayoutHelper::seekNodeByName(
            board->getRootNode(), std::string("TextDealCode") + LayoutHelper::kLabelSuffix));
        ASSERT_NE(code, nullptr);
        // Searching backwards from position 0 can match only at the start, so a result of 0 means
        // that the text begins with this line. The line break is part of the match: the number has
        // to stand alone on the first line, with anything else below it.
        EXPECT_EQ(code->getString().rfind("Game number: " + number.text() + "\n", 0), 0u) << code->getString();
        // Width and height change places with the orientation.
        EXPECT_FALSE(savePicture(file, portrait ? 720 : 1280, portrait ? 1280 : 720).empty()) << file;
        board->removeFromParent();
    }
}

}  // namespace
