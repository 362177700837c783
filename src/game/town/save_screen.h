// The save screen.
#pragma once

void Save_Init();
void Save_Main();

/// The cursor of the save screen's questions: 0 the first choice.
inline int YNy;
