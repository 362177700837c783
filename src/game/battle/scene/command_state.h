// What the battle's menus and the modes that they open hand to each other, and the clocks that
// several modes share. Main thread only. A unit is an index into Bchr.
#pragma once

#include <cstdint>

#include "game/units/map_unit.h"

// The selection.

/// The units that the menus hand to each other.
struct UnitSelection {
  int underCursor = kNoUnit;  ///< In this frame.
  int commanded;              ///< Being given a command.
  /// The unit of the information window in this frame and in the last.
  std::int16_t shown = kNoUnit;
  std::int16_t shownBefore = kNoUnit;
  int menuRow;  ///< Of the unit menu and of the field menu.
};
inline constinit UnitSelection unitSelection{};

inline int& Achr = unitSelection.underCursor;
inline int& Schr = unitSelection.commanded;
inline std::int16_t& STchr = unitSelection.shown;
inline std::int16_t& OldSTchr = unitSelection.shownBefore;
inline int& mny = unitSelection.menuRow;

/// A list's row and the first entry that it shows. A list that opens afresh starts at the top.
struct MenuCursor {
  int row;
  int top;
  bool operator==(const MenuCursor&) const = default;
};
/// Whichever list is open. In a question, row 0 is yes.
inline constinit MenuCursor listCursor{};
/// The skill list and the bag.
inline constinit MenuCursor skillCursor{};

inline int& sy = listCursor.row;
inline int& sy_ = listCursor.top;
inline int& mgy = skillCursor.row;
inline int& mgy_ = skillCursor.top;

/// The units that the selected one can attack.
struct AttackTargets {
  std::int16_t units[64];  ///< `count` of them count.
  std::int16_t count;
  std::int16_t cameraWentTo = kNoUnit;  ///< Last.
};
inline constinit AttackTargets attackTargets{};

inline std::int16_t (&ATsel)[64] = attackTargets.units;
inline std::int16_t& ATs = attackTargets.count;
inline std::int16_t& OldAtkTar = attackTargets.cameraWentTo;

/// The skill or item being aimed.
struct AimedSkill {
  int slot;  ///< In the unit's skill list, or in the bag.
  /// The shape of the area, and its quarter turns.
  int shape;
  int turns;
  int range;      ///< In cells. Below 1 the area is centred on the caster.
  int rangeKind;  ///< 1 and 2 keep to the caster's row and column.
  /// How far above and below the caster a cell may lie.
  int reachUp;
  int reachDown;
  int refreshFrames;  ///< Until a caster that walks is refreshed for its new cell.
  /// Where a caster returns to from a cell on which it may not stay, in world units.
  int returnX;
  int returnZ;
  int heldFrames;  ///< For which a direction has been held.
  /// Range panels are hidden from 0 to 2, while it counts up, and shown otherwise.
  std::int16_t panelTime = -1;
};
inline constinit AimedSkill aimedSkill{};

inline int& MGno = aimedSkill.slot;
inline int& MGss = aimedSkill.shape;
inline int& MGrot = aimedSkill.turns;
inline int& MGlen = aimedSkill.range;
inline int& MGlentype = aimedSkill.rangeKind;
inline int& MGhu = aimedSkill.reachUp;
inline int& MGhd = aimedSkill.reachDown;
inline int& MGmvcnt = aimedSkill.refreshFrames;
inline int& Ocpx = aimedSkill.returnX;
inline int& Ocpz = aimedSkill.returnZ;
inline int& mukey = aimedSkill.heldFrames;
inline std::int16_t& AddPanelT = aimedSkill.panelTime;

/// Clocks that several modes share, in frames.
struct SharedClocks {
  int cursorJump;  ///< Left of the cursor's jump to another unit.
  int explosion;   ///< For which an explosion still blocks the field commands.
  /// The game over, the floor banner and the cannon count by it.
  int scene;
  /// The arrival on a floor, and the cannon's display of the time left.
  int arrival;
  /// The victory's count-down, -1 before it starts; also the geo chain's and the results' clock.
  int countDown;
};
inline constinit SharedClocks sharedClocks{};

inline int& MAPmove = sharedClocks.cursorJump;
inline int& Pcombt = sharedClocks.explosion;
inline int& Btime = sharedClocks.scene;
inline int& JNtime = sharedClocks.arrival;
inline int& CMtime = sharedClocks.countDown;

/// The bonus gauge as the victory shows it.
struct VictoryGauge {
  int slide;  ///< How far it has slid in, 0-300.
  int litPrizes;
  int speed = 1;  ///< How fast the gauges fill and drain.
  int points;     ///< 100 x level + points.
  int level;
};
inline constinit VictoryGauge victoryGauge{};

inline int& CMdtime = victoryGauge.slide;
inline int& CMbn = victoryGauge.litPrizes;
inline int& GSpeed = victoryGauge.speed;
inline int& IGp = victoryGauge.points;
inline int& IGlv = victoryGauge.level;
/// comd.cameraDistance before an execution or a send changed it.
inline int old_defaultZ;

// Shots and sends.

struct Shots {
  std::int16_t inFlight;  ///< In this frame.
  int volleyHits;         ///< Of the running volley.
  /// The unit that aims the cannons, and the shots left.
  int cannonAimer;
  int cannonShotsLeft;
  int sentTowerSize;  ///< How many units the sent tower has.
};
inline constinit Shots shots{};

inline std::int16_t& ShotNum = shots.inFlight;
inline int& MAHcombs = shots.volleyHits;
inline int& Achr2 = shots.cannonAimer;
inline int& SHn = shots.cannonShotsLeft;
inline int& SendLevel = shots.sentTowerSize;

/// The equipment screen opened from the unit menu.
struct EquipmentFromMenu {
  std::uint8_t open;  ///< 1 from opening it until it is closed.
  int acceleration;   ///< Cleared as it opens.
};
inline constinit EquipmentFromMenu equipmentFromMenu{};

inline std::uint8_t& g_u8bInitItemMenu = equipmentFromMenu.open;
inline int& EQUIPAcceleT = equipmentFromMenu.acceleration;
