// The state that the battle's modules share. One battle runs at a time, on the main thread, and the
// battle entries reset all of this. A unit is an index into Bchr.
#pragma once

#include <cstdint>

#include "game/rules/combat/result.h"
#include "game/units/map_unit.h"
#include "game/units/scene_objects.h"
#include "records/campaign.h"

// The queue of actions.

inline constexpr int kMaxQueuedActions = 64;
inline constexpr int kMaxPartnerResults = 12;

extern RESULT Bres[kMaxQueuedActions];
/// How many actions are queued.
inline int actdats;
/// The action being executed.
inline int actdatn;
/// The blows of an attack's partners, and the results handed to the symbol's scripts.
extern RESULT Bres2[kMaxPartnerResults];

/// Appends a freshly reset action. Returns null when the queue is full.
RESULT* queueAction();

/// Frame timers of the action being executed.
inline int ABtime;
inline int ABtime2;
/// The side of the unit whose action is being executed.
inline int s32NowAtkChrNpc;
/// The acting unit's combo and receive counts, for the damage of a tower attack.
inline std::uint8_t tw_same_comb;
inline std::uint8_t tw_recive_comb;
/// This action has announced a subdued resident already.
inline std::uint8_t bSubduedInnocent;

// The combo.

/// The targets of the action before.
inline int ATcomb[kMaxTargets];
inline int ATcomb_n;
/// How many actions in a row shared a target with the one before.
inline int ATcombs;
/// 1 while the combo earns no bonus points.
inline int ATcombH;
/// Bonus points not yet paid into the gauge.
inline int ATcomb_b;
/// The display counts from the old total to the new one over Tdamage_tmax frames, which is never 0.
inline std::int64_t Tdamage;
inline std::int64_t Tdamage_old;
inline int Tdamage_t;
inline int Tdamage_tmax = 1;

// What happened on this stage, for the conditions of hidden stages.

inline constexpr int kMaxDamageTotals = 32;

/// Every stage's entry begins a new one.
struct StageStatistics {
  /// The total of each player action that hit no ally; `damageTotalCount` of them count.
  std::int64_t damageTotals[kMaxDamageTotals];
  std::uint8_t damageTotalCount;
  std::uint8_t attacks;
  std::uint8_t spells;
  std::uint8_t throws;
  std::int8_t unitsSent;  ///< From the base panel.
  std::uint8_t onlyTowerAttacks = 1;
  std::int16_t panelsMoved;
  /// Geo panels destroyed, and the running chain's working copy.
  std::int16_t geoPanels;
  std::int16_t chainGeoPanels;
  std::int64_t damageTaken;  ///< By the player's units.
  float lastHeight;          ///< Of the last panel that a player unit stopped on.
  std::uint8_t defeated;
  std::uint8_t fusions;
  std::uint8_t towerFusions;
  bool operator==(const StageStatistics&) const = default;
};
inline StageStatistics stageStatistics;

inline std::int64_t (&LastDamage)[kMaxDamageTotals] = stageStatistics.damageTotals;
inline std::uint8_t& LastDamages = stageStatistics.damageTotalCount;
inline std::uint8_t& StageAtks = stageStatistics.attacks;
inline std::uint8_t& StageMagics = stageStatistics.spells;
inline std::uint8_t& StageThrows = stageStatistics.throws;
inline std::int8_t& StageUnitUess = stageStatistics.unitsSent;
inline std::uint8_t& StageTowerAtkCont = stageStatistics.onlyTowerAttacks;
inline std::int16_t& StageMovePanels = stageStatistics.panelsMoved;
inline std::int16_t& StageGeoPanels = stageStatistics.geoPanels;
inline std::int16_t& StageGeoPanels_ = stageStatistics.chainGeoPanels;
inline std::int64_t& StatgeDamaged = stageStatistics.damageTaken;
inline float& StageLastHeight = stageStatistics.lastHeight;
inline std::uint8_t& StageKilleds = stageStatistics.defeated;
inline std::uint8_t& StageFusions = stageStatistics.fusions;
inline std::uint8_t& StageTFusions = stageStatistics.towerFusions;

/// How often each special character was called by phone. An entry that keeps the party on from
/// the area before keeps these too.
struct PhoneCalls {
  std::uint8_t vesper;
  std::uint8_t morel;
  std::uint8_t tansy;
  bool operator==(const PhoneCalls&) const = default;
};
inline PhoneCalls phoneCalls;

inline std::uint8_t& StageCallHesk = phoneCalls.vesper;
inline std::uint8_t& StageCallPellow = phoneCalls.morel;
inline std::uint8_t& StageCallTivo = phoneCalls.tansy;
/// 1 when the last turn was closed by End Turn, 0 by Execute.
inline std::uint8_t JudgeMode;

// Units.

/// Living units of each side.
inline std::int16_t Npcs[kSideCount];
/// Units of each side, by weapon type.
inline std::int16_t NpcsWp[kSideCount][12];
/// The roster slots that the base panel offers, in list order.
inline std::int16_t Bch[kRosterSize];
inline std::int16_t Bcn;
/// The base list's sort key of each roster slot.
inline std::uint8_t CommonBaseST[kRosterSize];
/// How many units may be out of the base at once.
inline std::int16_t BaseUnitMax = 10;
/// The stage has placed its base panel's units.
inline int base_on;

/// A unit as it stood when the stage began.
struct SavedUnit {
  std::uint8_t cellX;
  std::uint8_t cellZ;
  std::int16_t facing;
  std::int32_t eventNo;
  STATUS status;
};

inline constexpr int kMaxSavedUnits = 32;
extern SavedUnit save_tk_status[kMaxSavedUnits];
inline int save_tks;

// The scene.

/// What every stage's entry clears of the scene.
struct StageScene {
  char skillName[32];  ///< Of the skill being executed; empty when there is none.
  int areaNumber;      ///< On the stage banner.
  /// How carried units are shown: 1 while a queue executes, 2 once it is finished.
  int carryMode;
  int carryTime;
  int cannonMode;
  std::uint8_t forbiddenCommand;  ///< By the stage rule; 0 for none.
  std::uint8_t treasureMessages;  ///< Waiting to be shown, in the item world.
  bool operator==(const StageScene&) const = default;
};
inline StageScene stageScene;

inline char (&MGname)[32] = stageScene.skillName;
inline int& ARno = stageScene.areaNumber;
inline int& CCHmode = stageScene.carryMode;
inline int& CCHtime = stageScene.carryTime;
inline int& SHmode = stageScene.cannonMode;
inline std::uint8_t& CmdImpossible = stageScene.forbiddenCommand;
inline std::uint8_t& itmess = stageScene.treasureMessages;

inline AO StageClaerAo[4];
/// Whether the panels' geo effects are shown.
inline int EEF_on;
inline int EEF_on_old;
/// The shooting units.
inline int SHkind;
inline int SHeftime;
inline int SHtype;
/// By row of the skill table: the skills that no longer harm the boss who learns from them.
inline std::uint8_t invincible_magic[512];
/// The unit whose bonus prize is shown, or kNoUnit.
inline std::int16_t BonusPosChr = kNoUnit;
/// As they were when the stage began.
inline int oldBGmode;
/// Which backdrop lies behind the map; 0 on a story map.
inline int BGmode;
inline int old_bgm_vol;

// The item world.

/// The item's habit slots that stand on the floor as units.
inline int AddHb[kMaxHabits];
inline int AddHbs;
/// The unit that stands for one of the item's residents, or kNoUnit.
inline int HBno = kNoUnit;
/// Steps of the gate's and the hidden stage's presentations.
inline std::uint8_t MgateMode;
inline std::uint8_t MgateSkip;
inline std::uint8_t HideStageStep;
/// Floors cleared on this visit.
inline int ITstFloorS;
/// The camera, carried from one floor to the next.
inline float old_IW_defaultZ;
inline float old_IW_rotX;
inline float old_IW_rotY;
inline float old_IW_rotZ;

/// 1 has the unit panel build its texts anew.
inline std::uint8_t g_RenderNameItemNameFlg;
