// The item shop. The flag that the town's script raised says which kind of shop it is.
// Main thread only.
#pragma once

/// Draws a new stock and opens the top menu.
void SHP_Init();
/// One frame. The shop leaves by the event that reloads the town.
void SHP_Main();

/// Raises the customer's rank to what has been spent, and draws it. Returns 1 when it rose.
int pr_ShpRank(int x, int y);
