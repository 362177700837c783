// The score keeper's books. Private to the score keeper.
// A book's frame reads and draws, and returns true once the player has left.
#pragma once

void openItemBook();
bool runItemBook();
/// The item book's input; 1 on leaving.
int sScoreKeeperSScoreMain();

/// In place of a RarityClass: the item does not exist in that form.
inline constexpr int kNoSuchForm = 3;
/// The 14 x 14 mark of a RarityClass.
void sDrawSKSScoreIcon(int x, int y, int type);

void openRecordBook();
bool runRecordBook();
/// The 127 x 23 hint for turning pages; `page` counts from 0.
void gDrawPageCngdBtnWnd(int x, int y, int z, int page, int pages, int /*unused*/);

void openClassBook();
bool runClassBook();
/// Draws the class book, and keeps its model in step with the cursor.
void sDrawScoreKeeperZScore();
