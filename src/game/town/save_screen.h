// The pause in the story at which a script offers to save. After an ending it first asks which
// scenario to go on with. It leaves through talk::kResume. Main thread only.
#pragma once

/// The cursor of a question with two answers: 0 is the first.
inline int YNy;

void Save_Init();
/// One frame.
void Save_Main();
