#include "options/OptionBoards.h"

#include "options/ExitGameBoard.h"
#include "options/HowToPlayBoard.h"
#include "options/LanguageSelectBoard.h"
#include "options/NetworkFailBoard.h"
#include "options/RootOptionBoard.h"
#include "options/RulesBoard.h"
#include "screen/OptionBoardManager.h"

void registerOptionBoards() {
    OptionBoardManager* manager = OptionBoardManager::share();
    manager->setBoardFactory(ROOT_OPTION, [](bool withEffect) -> engine::RefPtr<OptionBaseBoard> {
        return RootOptionBoard::create(withEffect);
    });
    // The network failure and language boards drop in again when they are rebuilt after a turn.
    manager->setBoardFactory(
        NETWORK_FAIL, [](bool) -> engine::RefPtr<OptionBaseBoard> { return NetworkFailBoard::create(true); });
    manager->setBoardFactory(LANGUAGE_SELECT, [](bool) -> engine::RefPtr<OptionBaseBoard> {
        return LanguageSelectBoard::create(true);
    });
    manager->setBoardFactory(EXIT_GAME,
                             [](bool) -> engine::RefPtr<OptionBaseBoard> { return ExitGameBoard::create(); });
    manager->setBoardFactory(RULES, [](bool) -> engine::RefPtr<OptionBaseBoard> { return RulesBoard::create(); });
    manager->setBoardFactory(HOW_TO_PLAY, [](bool) -> engine::RefPtr<OptionBaseBoard> {
        auto board = engine::makeRef<HowToPlayBoard>();
        if (!board->init()) return nullptr;
        return board;
    });
}
