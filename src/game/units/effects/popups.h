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

/// Open popups that hold the menus, and those that hold the action engine.
inline int MES_HIDE;
inline int MES_HIDE2;
/// 1 for each screen line that a sliding strip occupies.
inline int MES_LINE[12];

void mes_call3(int y, int delay, const char* text, int mode);

struct WORLD_ADM;
void damage(int flags, long long value, const float* position, int delay, WORLD_ADM* camera);
