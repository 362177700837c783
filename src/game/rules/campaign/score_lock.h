// A switch with which scripts keep staged units and battles out of the score keeper's records.
#pragma once

/// While it is not 0 no record changes. The title screen clears it.
void gSetSKeeperDataNotSetFlag(int locked);
int gGetSKeeperDataNotSetFlag();
