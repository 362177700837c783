// The office of awards, where deeds are turned into certificates. Main thread only.
#pragma once

/// Looks through a few units in each frame. -1 until it is done, then how many entries it lists.
int POST_Init();
/// One frame. The office leaves straight to the town's walk.
void POST_Main();

/// How far POST_Init has come; 0 starts it anew.
inline unsigned char POSTinitstep;
