// The cursors of menu lists.
#pragma once

/// The pointing finger to the left of a menu entry.
void yubi(int x, int y, int depth);
