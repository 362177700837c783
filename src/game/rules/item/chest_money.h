// The money in a treasure chest.
#pragma once

/// Draws the amount for a chest of that level: one draw.
int chestMoney(int level);
