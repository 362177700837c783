// The assembly's timed shooting with cannons. Main thread only.
#pragma once

/// One frame of amode::kCannon. Goes back to the assembly when Btime has run out.
void runCannon();
