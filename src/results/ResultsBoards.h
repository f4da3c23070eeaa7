#pragma once

// Hands the board framework the boards of the results: statistics and its reset confirmation,
// the win board, and the rating and invitation boards. Called once at launch, before the table
// opens any board.
void registerResultsBoards();
