// Faces and bust-ups. Main thread only.
#pragma once

#include <cstdint>

/// The ids of the loaded faces, in the order of WFtx, and their number.
inline const std::int16_t* WFno;
inline int WFs;
