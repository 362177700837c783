// The state that the battle's modules share. One battle runs at a time, on the main thread. Each
// record says what begins it anew; the old short names refer to its fields. A unit is an index into
// Bchr.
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

/// Where the queue stands. Each queue is made afresh, so both start at 0 together; queued entries
/// are reset one by one as they are added.
struct ActionQueue {
  int count;
  int current;  ///< The action being executed.
  bool operator==(const ActionQueue&) const = default;
};
inline constinit ActionQueue actionQueue{};

inline int& actdats = actionQueue.count;
inline int& actdatn = actionQueue.current;
/// The blows of an attack's partners, and the results handed to the symbol's scripts.
extern RESULT Bres2[kMaxPartnerResults];

/// Appends a freshly reset action. Returns null when the queue is full.
RESULT* queueAction();

/// The action being executed. Each kind of action sets what it uses as it starts.
struct ActionInProgress {
  int frames;     ///< Left of a volley or a team attack.
  int aimFrames;  ///< Left before a volley's first shot.
  int side;       ///< Of the acting unit.
  /// The acting unit's combo and receive counts, for the damage of a tower attack.
  std::uint8_t towerCombo;
  std::uint8_t towerReceived;
  std::uint8_t subduedAnnounced;  ///< A subdued resident was announced already.
};
inline constinit ActionInProgress actionInProgress{};

inline int& ABtime = actionInProgress.frames;
inline int& ABtime2 = actionInProgress.aimFrames;
inline int& s32NowAtkChrNpc = actionInProgress.side;
inline std::uint8_t& tw_same_comb = actionInProgress.towerCombo;
inline std::uint8_t& tw_recive_comb = actionInProgress.towerReceived;
inline std::uint8_t& bSubduedInnocent = actionInProgress.subduedAnnounced;

// The combo.

/// The combo's total damage on screen, which ends with the combo.
struct ComboTotal {
  std::int64_t damage;
  std::int64_t shownFrom;  ///< The display counts from this to `damage`.
  int framesLeft;
  int frames = 1;  ///< Of the count; never 0.
  bool operator==(const ComboTotal&) const = default;
};

/// Which parts of the combo end is up to each caller, so none resets the whole.
struct Combo {
  int targets[kMaxTargets];  ///< Of the action before; `targetCount` of them count.
  int targetCount;
  int length;        ///< Actions in a row that shared a target with the one before.
  int earnsNoBonus;  ///< 1 while the combo earns no bonus points.
  int unpaidBonus;   ///< Bonus points not yet paid into the gauge.
  ComboTotal total;
};
inline constinit Combo combo{};

inline int (&ATcomb)[kMaxTargets] = combo.targets;
inline int& ATcomb_n = combo.targetCount;
inline int& ATcombs = combo.length;
inline int& ATcombH = combo.earnsNoBonus;
inline int& ATcomb_b = combo.unpaidBonus;
inline std::int64_t& Tdamage = combo.total.damage;
inline std::int64_t& Tdamage_old = combo.total.shownFrom;
inline int& Tdamage_t = combo.total.framesLeft;
inline int& Tdamage_tmax = combo.total.frames;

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
inline constinit StageStatistics stageStatistics{};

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
inline constinit PhoneCalls phoneCalls{};

inline std::uint8_t& StageCallHesk = phoneCalls.vesper;
inline std::uint8_t& StageCallPellow = phoneCalls.morel;
inline std::uint8_t& StageCallTivo = phoneCalls.tansy;
/// 1 when the last turn was closed by End Turn, 0 by Execute.
inline std::uint8_t JudgeMode;

// Units.

/// Counted anew from the units on the map.
struct SideCounts {
  std::int16_t living[kSideCount];
  std::int16_t byWeapon[kSideCount][12];  ///< By weapon category.
};
inline constinit SideCounts sideCounts{};

inline std::int16_t (&Npcs)[kSideCount] = sideCounts.living;
inline std::int16_t (&NpcsWp)[kSideCount][12] = sideCounts.byWeapon;

/// Who may come out of the base panel. The stage's start fills it from the roster and the stage.
struct BaseRoster {
  std::int16_t slots[kRosterSize];  ///< Roster slots in list order; `count` of them count.
  std::int16_t count;
  std::uint8_t sortKeys[kRosterSize];  ///< Of each roster slot.
  std::int16_t mayBeOut = 10;          ///< Units out of the base at once.
  int placed;                          ///< The stage has placed its base panel's units.
};
inline constinit BaseRoster baseRoster{};

inline std::int16_t (&Bch)[kRosterSize] = baseRoster.slots;
inline std::int16_t& Bcn = baseRoster.count;
inline std::uint8_t (&CommonBaseST)[kRosterSize] = baseRoster.sortKeys;
inline std::int16_t& BaseUnitMax = baseRoster.mayBeOut;
inline int& base_on = baseRoster.placed;

/// A unit as it stood when the stage began.
struct SavedUnit {
  std::uint8_t cellX;
  std::uint8_t cellZ;
  std::int16_t facing;
  std::int32_t eventNo;
  STATUS status;
};

inline constexpr int kMaxSavedUnits = 32;

/// Everybody but the party, the staff and the geo symbols; `count` of them count.
struct SavedUnits {
  SavedUnit units[kMaxSavedUnits];
  int count;
};
extern SavedUnits savedUnits;

inline SavedUnit (&save_tk_status)[kMaxSavedUnits] = savedUnits.units;
inline int& save_tks = savedUnits.count;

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
inline constinit StageScene stageScene{};

inline char (&MGname)[32] = stageScene.skillName;
inline int& ARno = stageScene.areaNumber;
inline int& CCHmode = stageScene.carryMode;
inline int& CCHtime = stageScene.carryTime;
inline int& SHmode = stageScene.cannonMode;
inline std::uint8_t& CmdImpossible = stageScene.forbiddenCommand;
inline std::uint8_t& itmess = stageScene.treasureMessages;

inline AO StageClaerAo[4];

/// Whether the panels' geo effects are shown. Every stage's entry shows them.
struct GeoEffectsShown {
  int now = 1;
  int chosen = 1;  ///< By the player; a scene that hid them shows them again as chosen.
  bool operator==(const GeoEffectsShown&) const = default;
};
/// Off until the frame driver first turns them on.
inline constinit GeoEffectsShown geoEffectsShown{0, 0};

inline int& EEF_on = geoEffectsShown.now;
inline int& EEF_on_old = geoEffectsShown.chosen;

/// What the guns fire until a gun is chosen; a battle entered afresh chooses none.
struct GunChoice {
  int kind;
  int explosionFrames = 30;  ///< The burst is held this long before it plays.
  bool operator==(const GunChoice&) const = default;
};
/// Nothing until the first battle.
inline constinit GunChoice gunChoice{0, 0};

inline int& SHkind = gunChoice.kind;
inline int& SHeftime = gunChoice.explosionFrames;
/// The shot of the volley or salvo being fired; set as each one starts.
inline int SHtype;

/// What the stage's scenes mark, cleared as each stage starts.
struct SceneMarks {
  /// By row of the skill table: the skills that no longer harm the boss who learns from them.
  std::uint8_t shieldedSkills[512];
  std::int16_t bonusUnit = kNoUnit;  ///< Whose bonus prize is shown.
  bool operator==(const SceneMarks&) const = default;
};
inline constinit SceneMarks sceneMarks{};

inline std::uint8_t (&invincible_magic)[512] = sceneMarks.shieldedSkills;
inline std::int16_t& BonusPosChr = sceneMarks.bonusUnit;

/// Which backdrop lies behind the map; 0 on a story map.
struct MapBackdrop {
  int now;
  int atStageStart;  ///< What a scene that changed it returns to.
};
inline constinit MapBackdrop mapBackdrop{};

inline int& BGmode = mapBackdrop.now;
inline int& oldBGmode = mapBackdrop.atStageStart;
/// The music volume as a stage continued from the area before began.
inline int old_bgm_vol;

// The item world.

/// The item's residents on the floor. Arriving empties the list and finds the one to show.
struct FloorResidents {
  int slots[kMaxHabits];  ///< Habit slots that stand as units; `count` of them count.
  int count;
  int shown = kNoUnit;  ///< The unit that stands for one of them.
};
inline constinit FloorResidents floorResidents{};

inline int (&AddHb)[kMaxHabits] = floorResidents.slots;
inline int& AddHbs = floorResidents.count;
inline int& HBno = floorResidents.shown;

/// The gate by which the party left the floor. Every arrival begins with none.
struct GateTaken {
  std::uint8_t secondRoom;
  std::uint8_t skipToBoss;
  bool operator==(const GateTaken&) const = default;
};
inline constinit GateTaken gateTaken{};

inline std::uint8_t& MgateMode = gateTaken.secondRoom;
inline std::uint8_t& MgateSkip = gateTaken.skipToBoss;
/// The step of the hidden stage's presentation.
inline std::uint8_t HideStageStep;

/// The camera, carried from one floor to the next. A visit begins with this view.
struct FloorCamera {
  float distance = 750;
  float pitch = -0.5235988f;
  float yaw = 0.7853982f;
  float roll = 0;
  bool operator==(const FloorCamera&) const = default;
};
/// Nothing until the first visit.
inline constinit FloorCamera floorCamera{0, 0, 0, 0};

inline float& old_IW_defaultZ = floorCamera.distance;
inline float& old_IW_rotX = floorCamera.pitch;
inline float& old_IW_rotY = floorCamera.yaw;
inline float& old_IW_rotZ = floorCamera.roll;

/// 1 has the unit panel build its texts anew.
inline std::uint8_t g_RenderNameItemNameFlg;
