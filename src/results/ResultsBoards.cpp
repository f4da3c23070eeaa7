#include "results/ResultsBoards.h"

#include "bridge/MessageNames.h"
#include "engine/platform/MessageBus.h"
#include "results/InviteFriendBoard.h"
#include "results/InviteFriendSimpleBoard.h"
#include "results/InviteSuccessBoard.h"
#include "results/OtherRateBoard.h"
#include "results/OtherRateSuccessBoard.h"
#include "results/RateBoard.h"
#include "results/RateSuccessBoard.h"
#include "results/ResetDataBoard.h"
#include "results/StatisticsBoard.h"
#include "results/WinBoard.h"
#include "screen/BoardStack.h"

namespace {

// A board built by its own argument-less initialisation; null when that fails.
template <class Board>
engine::RefPtr<BaseBoard> initialised() {
    auto board = engine::makeRef<Board>();
    if (!board->init()) return nullptr;
    return board;
}

// Owns the observers below: they last as long as the process.
constexpr char kResultsObserver = 0;

}  // namespace

void registerResultsBoards() {
    BoardStack* manager = BoardStack::share();
    // The statistics board drops in again when it is rebuilt after a turn.
    manager->setBoardFactory(STATISTICS,
                             [](bool) -> engine::RefPtr<BaseBoard> { return StatisticsBoard::create(true); });
    manager->setBoardFactory(
        WIN, [](bool withEffect) -> engine::RefPtr<BaseBoard> { return WinBoard::create(withEffect); });
    manager->setBoardFactory(RESET_DATA, [](bool) { return initialised<ResetDataBoard>(); });
    manager->setBoardFactory(RATE, [](bool withEffect) -> engine::RefPtr<BaseBoard> {
        auto board = engine::makeRef<RateBoard>();
        if (!board->init(withEffect)) return nullptr;
        return board;
    });
    manager->setBoardFactory(RATE_SUCCESS, [](bool) { return initialised<RateSuccessBoard>(); });
    manager->setBoardFactory(INVITE_FRIEND, [](bool) { return initialised<InviteFriendBoard>(); });
    manager->setBoardFactory(INVITE_FRIEND_SIMPLE,
                             [](bool) { return initialised<InviteFriendSimpleBoard>(); });
    manager->setBoardFactory(INVITE_SUCCESS, [](bool) { return initialised<InviteSuccessBoard>(); });
    // The framework never rebuilds the other rating board after a turn.
    manager->setBoardFactory(OTHER_RATE, [](bool) { return initialised<OtherRateBoard>(); });
    manager->setBoardFactory(OTHER_RATE_SUCCESS, [](bool) { return initialised<OtherRateSuccessBoard>(); });

    // What the boards of other folders tell these boards: the numbers of the game just won (a
    // WinBoardData) and the screen an invitation starts from (a C string).
    auto* bus = engine::MessageBus::share();
    bus->addObserver(&kResultsObserver, Msg::kWinBoardData, [](intptr_t object) {
        if (object != 0) WinBoard::setData(*reinterpret_cast<const WinBoardData*>(object));
    });
    bus->addObserver(&kResultsObserver, Msg::kInviteFriendFrom, [](intptr_t object) {
        if (object != 0) InviteFriendBoard::setResString(reinterpret_cast<const char*>(object));
    });
}
