#pragma once

// Lets the board framework make the daily challenge's boards: the challenge board (at the
// default challenge date), its help board and the invitation to the day's challenge. Called
// once at launch, before the game table can open a board.
void registerChallengeBoards();
