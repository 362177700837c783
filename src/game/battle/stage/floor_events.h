// Pirate raids and mystery rooms on the item world's floors. Main thread only.
#pragma once

/// Places a new unit within `radius` cells of a world position. Returns its index, or -1.
int char_addTK_Random(int classId, int side, int level, int x, int z, int radius, int avoidPlans);

/// One frame of a raid's arrival. Returns 1 when it is over.
int RunItemBattleEvent();

/// Draws a room. Returns the event that enters it.
int SetItemRoomEvent(int mode);
