// Messages that show for a while over the scene.
#pragma once

struct stcMesWk_DL {
  enum eSTEP : int { kWaiting, kRunning, kFinished, kClosing };
};

/// Null when the job pool is full.
stcMesWk_DL* gDLMes_Call(int x, int y, int duration, int minimum, int delay, int waitButton,
                         int centre, const int* colour, int lineCount, const char* const* lines);
void gDLMes_Link(stcMesWk_DL* first, stcMesWk_DL* follower);
void gDLMes_SetStep(stcMesWk_DL* box, stcMesWk_DL::eSTEP step);
