// Which handler each battle mode has.
#pragma once

/// One frame of the current mode; nothing for a mode without a handler.
void runBattleMode();
