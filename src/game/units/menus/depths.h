// The depths of what lies over the ordinary menus.
#pragma once

inline constexpr int kPopupDepth = 53333;
inline constexpr int kPopupTextDepth = 55555;
