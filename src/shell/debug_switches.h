// Developer switches. All of them are off in play.
#pragma once

namespace DEBUG_FLAG {

inline void setFlag(int /*number*/, bool /*on*/) {}
inline bool isFlag(int /*number*/) { return false; }

}  // namespace DEBUG_FLAG

inline bool gIsDebugMode() { return false; }

/// Debug-view bits. The main loop clears them every frame.
inline int DB_MODE;
/// Units may act without end.
inline int MUGEN;
// Reset at boot and otherwise unused.
inline int Bnoise;
inline int ATmode;

/// The frame count that the debug view shows.
inline int Tcount;
