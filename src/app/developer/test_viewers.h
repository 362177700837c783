// Small try-outs for a developer to call by hand. The game calls none of them. Main thread only.
#pragma once

namespace ANIME_TEST {

void SetAnimeTest(bool running);
/// One frame of the animation viewer, while it runs. Returns whether it does.
bool AnimeTest();
void AnimeLoad();

}  // namespace ANIME_TEST

/// One frame of the render library without the game's outer layer.
void TestGame();
/// One frame of a scene that shows a single effect.
void TestGame_Task();
void TestGame_Finalize();

// The steps of the handheld's network configuration, which have nothing to do here.
/// -1 while it is already running, else 0.
int gNetConfigModuleWorkInit(int mode);
/// 0 when idle, 2 while working, 1 at the end, and -1 when a step has nothing to report.
int gNetConfigModuleWork();
bool gNetConfigModuleWorkIsRunning();
inline int gNetConfigModuleGetResult() { return 0; }
