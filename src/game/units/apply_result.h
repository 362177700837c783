// What an action's result does to its targets. Main thread only.
#pragma once

#include <cstdint>

/// The place of a class in comd.Kdat, or -1.
int getKdat(int classId);
