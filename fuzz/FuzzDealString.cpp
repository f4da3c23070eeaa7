// Deal strings as the game reads them, row by row.
#include <cstdint>
#include <string>

#include "game/DealStrings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string deal(reinterpret_cast<const char*>(data), size);
    for (int row = 0; row < 9; ++row) {
        for (const Card& card : DealStrings::getCardsOfPlaceQue(deal, row)) {
            if (card.area_id < 0) __builtin_trap();  // positions count up from 0
        }
    }
    return 0;
}
