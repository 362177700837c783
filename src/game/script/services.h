// Small services of the event scripts: their pictures and animation banks, the action timer, and
// the reset of the whole game. Main thread only.
#pragma once

struct AO;
struct RESULT;

// Streaming banks: the backgrounds come first, then the bust-ups, then animation table 1 and on.
inline constexpr int kFirstBustUpBank = 3;
inline constexpr int kAnimationBankOffset = 14;
inline constexpr int kNamePlateBank = 38;

void DemoMem_Init();
/// Starts loading the name plates.
void DemoMem_Set();
/// Releases the name plates, the background and the bust-ups.
void DemoMem_Release();
/// Releases every animation bank that a script has loaded.
void gReleaseVolatileAnimeAll();

/// Frames until a skill's presentation reaches its next action point.
inline int gs32MagicActionFrame;
inline bool gCheckMagicActionFrame() { return gs32MagicActionFrame != 0; }
void gUpdateMagicActionFrame();

/// How far figures are drawn in front of the ground at the camera's present distance.
int figureDepthOffset();
/// Gives a sprite that offset.
void gUpdateCharDepthOffset(AO* ao);
/// 1 when a unit that has changed into the class is shown in that form during the action.
int sCheckMonsterChangeAnime(const RESULT* r, int classId);

inline int gCheckStationedChar(int) { return 0; }
inline int gs32CharReadAhead;
inline void gSetReadAheadChar(bool on) { gs32CharReadAhead = on; }
inline int gGetReadAheadChar() { return gs32CharReadAhead; }

/// Ends every job and scene and starts a new campaign record. The player's options survive.
void all_reset();
