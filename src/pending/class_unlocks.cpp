#include "game/assembly/creation/class_unlocks.h"

// Weak, so that the assembly's own definition takes its place.
[[gnu::weak]] void NewJob() {}
