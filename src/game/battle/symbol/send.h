// The Send command. Main thread only.
#pragma once

/// One frame of a player unit's send. Returns 1 when it is over.
int SendEvent(int unit);
