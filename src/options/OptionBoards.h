#pragma once

// Hands the board framework the option boards: the root options board, the network failure,
// language, exit and how-to-play boards (kinds 0, 8, 9, 13 and 21). Called once at launch,
// before the table opens any board.
void registerOptionBoards();
