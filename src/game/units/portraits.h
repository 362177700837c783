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
/// No background picture is loaded.
void setBG();

void AnmObj_Init();
void AnmObj_Mode(int mode);
void AnmObj_Setlens(float lens);

// There is no anti-aliasing to switch on this platform.
inline void set_FsaaMode(int /*mode*/) {}
inline void set_FsaaLevel(int /*level*/) {}

void releaseBG();
void releaseBU();
