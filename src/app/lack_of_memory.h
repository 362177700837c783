// Running out of memory: the player is told so, on standard error and in the log, and the process
// ends at once with the failure status, on whichever thread it happened. Saves are written whole
// or not at all, so none is lost.
#pragma once

/// From now on an exception that nothing catches ends the game this way when it is a lack of
/// memory; any other still ends it as the C++ runtime does.
void endOnLackOfMemory();

[[noreturn]] void reportLackOfMemory();
