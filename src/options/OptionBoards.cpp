/*
 * Tells the board stack how to build six kinds of board, one factory per kind. A factory returns
 * null when the board cannot be set up. Callers elsewhere can then ask for a board by its kind
 * without including its class.
 */
#include "options/OptionBoards.h"

#include "options/ExitGameBoard.h"
#include "options/HowToPlayBoard.h"
#include "options/LanguageSelectBoard.h"
#include "options/NetworkFailBoard.h"
#include "options/RootOptionBoard.h"
#include "options/RulesBoard.h"
#include "screen/BoardStack.h"

void registerOptionBoards() {
    BoardStack* manager = BoardStack::share();
    // The root board is the one kind here that obeys the caller's wish for an effect; the other
    // factories ignore the flag.
    manager->setBoardFactory(ROOT_OPTION, [](bool withEffect) -> engine::RefPtr<BaseBoard> {
        return RootOptionBoard::create(withEffect);
    });
    // The network failure and language boards drop in again when they are rebuilt after a turn.
    manager->setBoardFactory(
        NETWORK_FAIL, [](bool) -> engine::RefPtr<BaseBoard> { return NetworkFailBoard::create(true); });
    manager->setBoardFactory(
        LANGUAGE_SELECT, [](bool) -> engine::RefPtr<BaseBoard> { return LanguageSelectBoard::create(true); });
    manager->setBoardFactory(EXIT_GAME,
                             [](bool) -> engine::RefPtr<BaseBoard> { return ExitGameBoard::create(); });
    manager->setBoardFactory(RULES, [](bool) -> engine::RefPtr<BaseBoard> { return RulesBoard::create(); });
    manager->setBoardFactory(HOW_TO_PLAY, [](bool) -> engine::RefPtr<BaseBoard> {
        // This class has no create() of its own, so the factory does the same work: if init()
        // fails, the reference drops the half-made board on return.
        auto board = engine::makeRef<HowToPlayBoard>();
        if (!board->init()) return nullptr;
        return board;
    });
}
