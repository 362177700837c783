// The depths of the screen's 2D layers, from far to near. A larger depth is nearer; the world and
// the ordinary screens lie below all of these.
#pragma once

inline constexpr int kWindowDepth = 48888;   ///< A menu's window.
inline constexpr int kTextDepth = 51111;     ///< What a menu's window says.
inline constexpr int kPointerDepth = 51211;  ///< The hand that points at a row, and marks on text.
inline constexpr int kPopupDepth = 53333;    ///< A box over the menus.
inline constexpr int kPopupTextDepth = 55555;
/// The save menu's notices and questions, over the pages' own popups.
inline constexpr int kSaveNoticeDepth = 55565;
inline constexpr int kSaveNoticeTextDepth = 55575;
