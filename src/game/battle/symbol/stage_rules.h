// The stage's symbol and its rules. Main thread only.
#pragma once

#include <cstdint>

/// The kind of symbol in force, 1-4; 0 for none.
inline std::uint8_t SymbolOn;

/// The symbol's index in Bchr, or -1.
inline int Symchr = -1;

/// Places the symbol and draws the rules.
void SetStageRule();
