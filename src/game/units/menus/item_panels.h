// The panels that describe an item.
#pragma once

/// The page of residents.
inline int RISmode;
