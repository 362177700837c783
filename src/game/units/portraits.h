// Faces and bust-ups. Main thread only.
#pragma once

#include <cstdint>
#include <span>

/// The ids of the loaded faces, in the order of WFtx, and their number.
inline const std::int16_t* WFno;
inline int WFs;

/// The bytes of "face.dat", which setWF turns into the face textures.
inline std::span<std::uint8_t> WFad;
void setWF();
/// Lets go of the bust-ups and their streaming banks.
void releaseBU();

/// No background picture is shown.
void setBG();
/// Lets go of the streamed background picture.
void releaseBG();

/// At boot: the cursor, the units and the actors have no players.
void AnmObj_Init();
void AnmObj_Mode(int mode);
/// Only remembered.
inline float AnmObj_Lens;
void AnmObj_Setlens(float lens);

// Video memory needs no arranging on this platform.
inline void setBU() {}
inline void ANMZ_set_again(int /*a*/, int /*b*/) {}
inline void CM_SetVram() {}

// There is no anti-aliasing to switch on this platform.
inline void set_FsaaMode(int /*mode*/) {}
inline void set_FsaaLevel(int /*level*/) {}
