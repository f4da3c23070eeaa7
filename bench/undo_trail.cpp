// What a full undo trail costs the running game: the game turns its stock round and round
// (no recycle limit) until the trail holds UndoStack::kMaxSnapshots snapshots, then each case
// times one action at that size. Before the cases it prints the saved record's size with the
// full trail and the heap the trail holds (the process's allocated bytes before and after).
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <cstdio>
#include <string>

#include "game/PyramidGame.h"
#include "game/UndoStack.h"

namespace {

// A deal's worth of cards: one in the pyramid, the other 51 in the stock.
PyramidGame fullGame() {
    Pyramid place;
    place.initQueue(6, CardPile({Card(4, Diamonds, true, 0)}));
    std::vector<Card> stock;
    for (int n = 1; n <= Card::kKing; ++n)
        for (const CardColor suit : {Spades, Hearts, Clubs, Diamonds})
            if (!(n == 4 && suit == Diamonds)) stock.emplace_back(n, suit, false, -1);
    stock.back().isOpen = true;
    StockAndWaste hand;
    hand.init(CardPile(stock), CardPile());
    PyramidGame game(place, hand, {.rules = GameRules(false)});
    while (game.undoStack().getCount() < UndoStack::kMaxSnapshots) game.turnStock();
    return game;
}

void report() {
    const size_t before = mallinfo2().uordblks;
    PyramidGame game = fullGame();
    const size_t after = mallinfo2().uordblks;
    const int count = game.undoStack().getCount();
    std::printf("undo trail of %d snapshots: record %zu bytes", count, game.record().write().size());
    // A sanitizer's allocator keeps its own books: the C library's count stays still.
    if (after > before)
        std::printf(", heap %.2f MB (%.0f bytes a snapshot)", static_cast<double>(after - before) / 1e6,
                    static_cast<double>(after - before) / count);
    std::printf("\n");
}

void BM_TurnWithAFullTrail(benchmark::State& state) {
    PyramidGame game = fullGame();
    for (auto _ : state) benchmark::DoNotOptimize(game.turnStock());
}
BENCHMARK(BM_TurnWithAFullTrail);

void BM_UndoAndRedoWithAFullTrail(benchmark::State& state) {
    PyramidGame game = fullGame();
    for (auto _ : state) {
        benchmark::DoNotOptimize(game.undo());
        benchmark::DoNotOptimize(game.turnStock());
    }
}
BENCHMARK(BM_UndoAndRedoWithAFullTrail);

// What a persisting game does after every action: the whole record as text.
void BM_RecordTextWithAFullTrail(benchmark::State& state) {
    const PyramidGame game = fullGame();
    for (auto _ : state) benchmark::DoNotOptimize(game.record().write());
}
BENCHMARK(BM_RecordTextWithAFullTrail);

}  // namespace

int main(int argc, char** argv) {
    report();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
