// The menu that the player opens while walking a town: items, equipment, status, the party's order,
// help, options, the way to the title, and saving. The town registers its mouse areas.
// Main thread only.
#pragma once

/// Opens the menu at its top.
void FOR_Init(int /*unused*/);

/// One frame. Returns 1 when the menu has closed.
int FOR_Main();
