#include "challenge/ChallengeBoards.h"

#include "challenge/DailyChallengeBoard.h"
#include "challenge/DailyChallengeHelpBoard.h"
#include "challenge/InviteDailyChallengeBoard.h"
#include "game/DailyChallengeManage.h"
#include "screen/OptionBoardManager.h"

void registerChallengeBoards() {
    OptionBoardManager* manager = OptionBoardManager::share();
    manager->setBoardFactory(DAILY_CHALLENGE, [](bool withEffect) -> engine::RefPtr<OptionBaseBoard> {
        const CalendarDate date = DailyChallengeManage::share()->getDailyChallengeDefaultData();
        return DailyChallengeBoard::create(date.year, date.month, date.day, withEffect);
    });
    manager->setBoardFactory(DAILY_CHALLENGE_HELP, [](bool) -> engine::RefPtr<OptionBaseBoard> {
        return DailyChallengeHelpBoard::create();
    });
    manager->setBoardFactory(INVITE_DAILY_CHALLENGE, [](bool) -> engine::RefPtr<OptionBaseBoard> {
        return InviteDailyChallengeBoard::create();
    });
}
