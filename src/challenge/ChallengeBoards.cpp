/*
 * Registers a factory for each of the three daily challenge boards with the board stack, which can
 * then build them by board type. Registration itself creates no board.
 */
#include "challenge/ChallengeBoards.h"

#include "challenge/DailyChallengeBoard.h"
#include "challenge/DailyChallengeHelpBoard.h"
#include "challenge/InviteDailyChallengeBoard.h"
#include "game/ChallengeRecords.h"
#include "screen/BoardStack.h"

void registerChallengeBoards() {
    BoardStack* manager = BoardStack::share();
    manager->setBoardFactory(DAILY_CHALLENGE, [](bool withEffect) -> engine::RefPtr<BaseBoard> {
        // Looked up when the board is made, not at registration, so each opening uses the current
        // default date.
        const CalendarDate date = ChallengeRecords::share()->getDailyChallengeDefaultData();
        return DailyChallengeBoard::create(date.year, date.month, date.day, withEffect);
    });
    manager->setBoardFactory(DAILY_CHALLENGE_HELP, [](bool) -> engine::RefPtr<BaseBoard> {
        return DailyChallengeHelpBoard::create();
    });
    manager->setBoardFactory(INVITE_DAILY_CHALLENGE, [](bool) -> engine::RefPtr<BaseBoard> {
        return InviteDailyChallengeBoard::create();
    });
}
