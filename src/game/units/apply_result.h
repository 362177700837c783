// What an action's result does to its targets. Main thread only.
#pragma once

#include <cstdint>

/// The place of a class in comd.Kdat, or -1.
int getKdat(int classId);

/// The class's place in comd.Kdat, where it is entered if need be; -1 when there is no room.
int addKdat(int classId);
