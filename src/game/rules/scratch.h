// Further results of functions that have more than one. Read them straight after the call: the next
// such function overwrites them. Main thread only.
#pragma once

inline int INT1;
inline int INT2;
inline int INT3;
inline int INT4;
inline int INT5;
inline int INT6;
