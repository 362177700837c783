// What the battle's menus and the modes that they open hand to each other, and the clocks that
// several modes share. Main thread only. A unit is an index into Bchr.
#pragma once

#include <cstdint>

#include "game/units/map_unit.h"

// The selection.

/// The units that the menus hand to each other.
struct UnitSelection {
  int Achr = kNoUnit;  ///< In this frame.
  int Schr;            ///< Being given a command.
  /// The unit of the information window in this frame and in the last.
  std::int16_t STchr = kNoUnit;
  std::int16_t OldSTchr = kNoUnit;
  int mny;  ///< Of the unit menu and of the field menu.
};
inline constinit UnitSelection unitSelection{};

// A list's cursor holds its row and the first entry that it shows. A list that opens afresh starts
// at the top.

/// Whichever list is open. In a question, row 0 is yes.
struct ListCursor {
  int sy;   ///< The row.
  int sy_;  ///< The top row.
  bool operator==(const ListCursor&) const = default;
};
inline constinit ListCursor listCursor{};

/// The skill list and the bag.
struct SkillCursor {
  int mgy;   ///< The row.
  int mgy_;  ///< The top row.
  bool operator==(const SkillCursor&) const = default;
};
inline constinit SkillCursor skillCursor{};

/// The units that the selected one can attack.
struct AttackTargets {
  std::int16_t ATsel[64];  ///< `ATs` of them count.
  std::int16_t ATs;
  std::int16_t OldAtkTar = kNoUnit;  ///< Last.
};
inline constinit AttackTargets attackTargets{};

/// The skill or item being aimed.
struct AimedSkill {
  int MGno;  ///< In the unit's skill list, or in the bag.
  /// The shape of the area, and its quarter turns.
  int MGss;
  int MGrot;
  int MGlen;      ///< In cells. Below 1 the area is centred on the caster.
  int MGlentype;  ///< 1 and 2 keep to the caster's row and column.
  /// How far above and below the caster a cell may lie.
  int MGhu;
  int MGhd;
  int MGmvcnt;  ///< Until a caster that walks is refreshed for its new cell.
  /// Where a caster returns to from a cell on which it may not stay, in world units.
  int Ocpx;
  int Ocpz;
  int mukey;  ///< For which a direction has been held.
  /// Range panels are hidden from 0 to 2, while it counts up, and shown otherwise.
  std::int16_t AddPanelT = -1;
};
inline constinit AimedSkill aimedSkill{};

/// Clocks that several modes share, in frames.
struct SharedClocks {
  int MAPmove;  ///< Left of the cursor's jump to another unit.
  int Pcombt;   ///< For which an explosion still blocks the field commands.
  /// The game over, the floor banner and the cannon count by it.
  int Btime;
  /// The arrival on a floor, and the cannon's display of the time left.
  int JNtime;
  /// The victory's count-down, -1 before it starts; also the geo chain's and the results' clock.
  int CMtime;
};
inline constinit SharedClocks sharedClocks{};

/// The bonus gauge as the victory shows it.
struct VictoryGauge {
  int CMdtime;     ///< How far it has slid in, 0-300.
  int CMbn;        ///< The prizes lit.
  int GSpeed = 1;  ///< How fast the gauges fill and drain.
  int IGp;         ///< 100 x level + points.
  int IGlv;        ///< The level.
};
inline constinit VictoryGauge victoryGauge{};

/// comd.cameraDistance before an execution or a send changed it.
inline int old_defaultZ;

// Shots and sends.

struct Shots {
  std::int16_t ShotNum;  ///< In this frame.
  int MAHcombs;          ///< Of the running volley.
  /// The unit that aims the cannons, and the shots left.
  int Achr2;
  int SHn;        ///< Cannon shots left.
  int SendLevel;  ///< How many units the sent tower has.
};
inline constinit Shots shots{};

/// The equipment screen opened from the unit menu.
struct EquipmentFromMenu {
  std::uint8_t g_u8bInitItemMenu;  ///< 1 from opening it until it is closed.
  int EQUIPAcceleT;                ///< Cleared as it opens.
};
inline constinit EquipmentFromMenu equipmentFromMenu{};
