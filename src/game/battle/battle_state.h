// The state that the battle's modules share. One battle runs at a time, on the main thread. Each
// record says what begins it anew, and its fields bear the names that the rest of the game knows
// them by. A unit is an index into Bchr.
#pragma once

#include <cstdint>

#include "game/rules/combat/battle_records.h"
#include "game/rules/combat/result.h"
#include "game/units/map_unit.h"
#include "game/units/scene_objects.h"
#include "records/campaign.h"

// The queue of actions.

inline constexpr int kMaxQueuedActions = 64;
inline constexpr int kMaxPartnerResults = 12;

extern RESULT Bres[kMaxQueuedActions];

/// Where the queue stands. Each queue is made afresh, so both start at 0 together; queued entries
/// are reset one by one as they are added.
struct ActionQueue {
  int actdats;  ///< How many are queued.
  int actdatn;  ///< The action being executed.
  bool operator==(const ActionQueue&) const = default;
};
inline constinit ActionQueue actionQueue{};

/// The blows of an attack's partners, and the results handed to the symbol's scripts.
extern RESULT Bres2[kMaxPartnerResults];

/// Appends a freshly reset action. Returns null when the queue is full.
RESULT* queueAction();

// The combo.

/// The combo's total damage on screen, which ends with the combo.
struct ComboTotal {
  std::int64_t Tdamage;      ///< The total so far.
  std::int64_t Tdamage_old;  ///< The display counts from this to `Tdamage`.
  int Tdamage_t;             ///< Frames left to show it.
  int Tdamage_tmax = 1;      ///< Of the count; never 0.
  bool operator==(const ComboTotal&) const = default;
};

/// Which parts of the combo end is up to each caller, so none resets the whole.
struct Combo {
  int ATcomb[kMaxTargets];  ///< Of the action before; `ATcomb_n` of them count.
  int ATcomb_n;
  int ATcombs;   ///< Actions in a row that shared a target with the one before.
  int ATcombH;   ///< 1 while the combo earns no bonus points.
  int ATcomb_b;  ///< Bonus points not yet paid into the gauge.
  ComboTotal total;
};
inline constinit Combo combo{};

// What happened on this stage, for the conditions of hidden stages.

inline constexpr int kMaxDamageTotals = 32;

/// Every stage's entry begins a new one.
struct StageStatistics {
  /// The total of each player action that hit no ally; `LastDamages` of them count.
  std::int64_t LastDamage[kMaxDamageTotals];
  std::uint8_t LastDamages;
  std::uint8_t StageAtks;              ///< Attacks.
  std::uint8_t StageMagics;            ///< Spells cast.
  std::uint8_t StageThrows;            ///< Throws.
  std::int8_t StageUnitUess;           ///< Units sent out from the base panel.
  std::uint8_t StageTowerAtkCont = 1;  ///< 1 while every attack has been a tower attack.
  std::int16_t StageMovePanels;        ///< Panels moved.
  /// Geo panels destroyed, and the running chain's working copy.
  std::int16_t StageGeoPanels;
  std::int16_t StageGeoPanels_;
  std::int64_t StatgeDamaged;  ///< By the player's units.
  float StageLastHeight;       ///< Of the last panel that a player unit stopped on.
  std::uint8_t StageKilleds;   ///< The party's units lost.
  std::uint8_t StageFusions;   ///< Fusions.
  std::uint8_t StageTFusions;  ///< Fusions in a tower.
  bool operator==(const StageStatistics&) const = default;
};
inline constinit StageStatistics stageStatistics{};

/// How often each special character was called by phone. An entry that keeps the party on from
/// the area before keeps these too.
struct PhoneCalls {
  std::uint8_t StageCallHesk;    ///< Vesper.
  std::uint8_t StageCallPellow;  ///< Morel.
  std::uint8_t StageCallTivo;    ///< Tansy.
  bool operator==(const PhoneCalls&) const = default;
};
inline constinit PhoneCalls phoneCalls{};

/// 1 when the last turn was closed by End Turn, 0 by Execute.
inline std::uint8_t JudgeMode;

// Units.

/// A unit as it stood when the stage began.
struct SavedUnit {
  std::uint8_t cellX;
  std::uint8_t cellZ;
  std::int16_t facing;
  std::int32_t eventNo;
  STATUS status;
};

inline constexpr int kMaxSavedUnits = 32;

/// Everybody but the party, the staff and the geo symbols; `save_tks` of them count.
struct SavedUnits {
  SavedUnit save_tk_status[kMaxSavedUnits];
  int save_tks;
};
extern SavedUnits savedUnits;

// The scene.

/// What every stage's entry clears of the scene.
struct StageScene {
  char MGname[32];  ///< Of the skill being executed; empty when there is none.
  int ARno;         ///< On the stage banner.
  /// How carried units are shown: 1 while a queue executes, 2 once it is finished.
  int CCHmode;
  int CCHtime;                 ///< Frames of the carry display.
  int SHmode;                  ///< The step of the cannon.
  std::uint8_t CmdImpossible;  ///< By the stage rule; 0 for none.
  std::uint8_t itmess;         ///< Waiting to be shown, in the item world.
  bool operator==(const StageScene&) const = default;
};
inline constinit StageScene stageScene{};

inline AO StageClaerAo[4];

/// Whether the panels' geo effects are shown. Every stage's entry shows them.
struct GeoEffectsShown {
  int EEF_on = 1;      ///< Whether they are shown now.
  int EEF_on_old = 1;  ///< By the player; a scene that hid them shows them again as chosen.
  bool operator==(const GeoEffectsShown&) const = default;
};
/// Off until the frame driver first turns them on.
inline constinit GeoEffectsShown geoEffectsShown{0, 0};

/// What the guns fire until a gun is chosen; a battle entered afresh chooses none.
struct GunChoice {
  int SHkind;         ///< The shot's kind.
  int SHeftime = 30;  ///< The burst is held this long before it plays.
  bool operator==(const GunChoice&) const = default;
};
/// Nothing until the first battle.
inline constinit GunChoice gunChoice{0, 0};

/// The skills that work once a battle. Every stage's entry begins them anew.
struct SkillsUsedOnce {
  int MG901;  ///< The geo panels have been laid anew by a skill.
  int MG902;  ///< The cannon has been used.
};
inline constinit SkillsUsedOnce skillsUsedOnce{};

/// The shot of the volley or salvo being fired; set as each one starts.
inline int SHtype;

/// Which backdrop lies behind the map; 0 on a story map.
struct MapBackdrop {
  int BGmode;     ///< The backdrop now.
  int oldBGmode;  ///< What a scene that changed it returns to.
};
inline constinit MapBackdrop mapBackdrop{};

/// The music volume as a stage continued from the area before began.
inline int old_bgm_vol;

// The item world.

/// The item's residents on the floor. Arriving empties the list and finds the one to show.
struct FloorResidents {
  int AddHb[kMaxHabits];  ///< Habit slots that stand as units; `AddHbs` of them count.
  int AddHbs;
  int HBno = kNoUnit;  ///< The unit that stands for one of them.
};
inline constinit FloorResidents floorResidents{};

/// The gate by which the party left the floor. Every arrival begins with none.
struct GateTaken {
  std::uint8_t MgateMode;  ///< 1 when it was the gate to the second room.
  std::uint8_t MgateSkip;  ///< 1 when it skips to the boss.
  bool operator==(const GateTaken&) const = default;
};
inline constinit GateTaken gateTaken{};

/// The step of the hidden stage's presentation.
inline std::uint8_t HideStageStep;

/// The camera, carried from one floor to the next. A visit begins with this view.
struct FloorCamera {
  float old_IW_defaultZ = 750;      ///< The distance.
  float old_IW_rotX = -0.5235988f;  ///< Pitch, in radians.
  float old_IW_rotY = 0.7853982f;   ///< Yaw, in radians.
  float old_IW_rotZ = 0;            ///< Roll, in radians.
  bool operator==(const FloorCamera&) const = default;
};
/// Nothing until the first visit.
inline constinit FloorCamera floorCamera{0, 0, 0, 0};

/// 1 has the unit panel build its texts anew.
inline std::uint8_t g_RenderNameItemNameFlg;
