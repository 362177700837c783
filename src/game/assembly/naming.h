// The assembly's three uses of the name editor. Each is one frame, and starts from CMname.
// Main thread only.
#pragma once

/// Makes CMname as much of the name as fits.
void proposeName(const char* name);

void runNewUnitNaming();
void runUnitRenaming();
/// Of the item whose world the party is in.
void runItemRenaming();
