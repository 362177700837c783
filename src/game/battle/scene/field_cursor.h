// The free map cursor, from which every command starts, and the screens that show one unit.
// Each function is one frame of a battle mode. Main thread only.
#pragma once

void runFieldCursor();
void runEquipmentScreen();
/// The selected player unit's status.
void runStatusView();
/// The status and the move range of another side's unit.
void runInspectUnit();
