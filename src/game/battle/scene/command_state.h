// What the battle's menus and the modes that they open hand to each other, and the clocks that
// several modes share. Main thread only. A unit is an index into Bchr.
#pragma once

#include <cstdint>

#include "game/units/map_unit.h"

// The selection.

/// The unit under the cursor in this frame, or kNoUnit.
inline int Achr = kNoUnit;
/// The unit that is being given a command.
inline int Schr;
/// The unit of the information window in this frame and in the last, or kNoUnit.
inline std::int16_t STchr = kNoUnit;
inline std::int16_t OldSTchr = kNoUnit;
/// The row of the unit menu and of the field menu.
inline int mny;
/// The row and the scroll offset of whichever list is open. In a question, row 0 is yes.
inline int sy;
inline int sy_;
/// The same for the skill list and the bag.
inline int mgy;
inline int mgy_;

/// The units that the selected one can attack.
inline std::int16_t ATsel[64];
inline std::int16_t ATs;
/// The target that the camera went to last.
inline std::int16_t OldAtkTar = kNoUnit;

// The skill or item being aimed.

/// Its slot in the unit's skill list, or in the bag.
inline int MGno;
/// The shape of the area, and its quarter turns.
inline int MGss;
inline int MGrot;
/// The range in cells. Below 1 the area is centred on the caster.
inline int MGlen;
/// 1 and 2 keep to the caster's row and column.
inline int MGlentype;
/// How far above and below the caster a cell may lie.
inline int MGhu;
inline int MGhd;
/// Frames until a caster that walks is refreshed for its new cell.
inline int MGmvcnt;
/// Where a caster returns to from a cell on which it may not stay, in world units.
inline int Ocpx;
inline int Ocpz;
/// For how many frames a direction has been held.
inline int mukey;
/// Range panels are hidden from 0 to 2, while it counts up, and shown otherwise.
inline std::int16_t AddPanelT = -1;

// Clocks.

/// Frames left of the cursor's jump to another unit.
inline int MAPmove;
/// Frames for which an explosion still blocks the field commands.
inline int Pcombt;
/// The game over, the floor banner and the cannon count by it.
inline int Btime;
/// The arrival on a floor, and the cannon's display of the time left.
inline int JNtime;
/// The victory's count-down, -1 before it starts; also the geo chain's and the results' clock.
inline int CMtime;
/// How far the victory's gauge has slid in, 0-300, and how many of its prizes are lit.
inline int CMdtime;
inline int CMbn;
/// How fast the gauges fill and drain.
inline int GSpeed = 1;
/// The bonus gauge at the victory: 100 x level + points, and the level.
inline int IGp;
inline int IGlv;
/// comd.cameraDistance before an execution or a send changed it.
inline int old_defaultZ;

// Shots and sends.

/// Shots in flight in this frame.
inline std::int16_t ShotNum;
/// Hits of the running volley.
inline int MAHcombs;
/// The unit that aims the cannons, and the shots left.
inline int Achr2;
inline int SHn;
/// How many units the sent tower has.
inline int SendLevel;

/// 1 from opening the equipment screen until it is closed.
inline std::uint8_t g_u8bInitItemMenu;
/// Cleared with it.
inline int EQUIPAcceleT;
