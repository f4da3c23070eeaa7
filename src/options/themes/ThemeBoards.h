#pragma once

// Lets the board framework make the theme boards: the backdrop, card front, card back and
// new-theme boards (kinds 1, 2, 3 and 17). Called once at launch, before the table opens a board.
void registerThemeBoards();
