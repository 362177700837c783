// Rows of the tables that describe classes.
#pragma once

#include <cstddef>
#include <cstdint>

#include "records/kinds.h"

inline constexpr int kMaxClassSkills = 32;
inline constexpr int kHelpLineSize = 92;
inline constexpr int kClassActionCount = 16;
inline constexpr int kMaxPairedClasses = 127;
inline constexpr int kCastItems = 4;  ///< As many as a unit wears.

// Name kinds of a class row beyond those that are a Gender: the name is drawn from a list. A unit
// of a neutral class is made male. A unit's gender byte may hold these too.
inline constexpr int kDrawnNameOffset = 10;
inline constexpr int kDrawnMaleName = kGenderMale + kDrawnNameOffset;
inline constexpr int kDrawnFemaleName = kGenderFemale + kDrawnNameOffset;
inline constexpr int kDrawnNeutralName = 13;

/// char.dat.
struct stcCharacterDat {
  char name[52];
  char title[69];
  std::uint8_t nameKind;  ///< 0-2: a fixed name, and that Gender. Otherwise a name is drawn.
  std::uint8_t skillCount;
  std::uint8_t palette;
  std::uint8_t spellGrowth;
  std::uint8_t jump;
  std::uint8_t masteryGrowth[kMasterySlots];
  std::uint8_t passive;
  std::uint8_t aptitudes[kStatCount];  ///< Tenths: how much it gets out of equipment.
  std::uint8_t reservedAptitude;
  std::uint8_t visualKind;  ///< Any class that is not humanoid counts as a monster.
  std::uint8_t throwRange;
  std::uint8_t counters;
  std::uint8_t padding;
  std::int16_t immunities;
  std::int16_t id;
  std::int16_t anime;  ///< Shared by the classes of one family; also the face id.
  std::int16_t reservedIds[2];
  std::int16_t helpId;
  std::int16_t statGrowth[kStatCount];
  std::int16_t expFactor;  ///< The steepness of its level curve.
  std::int16_t move;
  std::int16_t moveKind;
  std::int16_t reach;  ///< Of a class that holds no weapon.
  std::int16_t defeatMana;
  std::int16_t defeatExp;
  std::int16_t reservedReward;
  std::int16_t creationCost;
  std::int16_t skillIds[kMaxClassSkills];
  std::int16_t skillLevels[kMaxClassSkills];  ///< The unit level at which each is learned.
  /// A weapon kind whose trait it lends to the weapons that have no trait of their own, or 0.
  std::uint8_t lentTrait;
  std::uint8_t reserved[31];
};
static_assert(sizeof(stcCharacterDat) == 352 && offsetof(stcCharacterDat, visualKind) == 144);
static_assert(offsetof(stcCharacterDat, id) == 150 && offsetof(stcCharacterDat, skillIds) == 192);

/// grip.dat: a body that holds some kinds of weapon the other way round, and so shows their second
/// sprite. Seen from the other side, it is the bodies that are not listed that do.
struct GripRow {
  std::int16_t body;   ///< Its body animation.
  std::uint8_t front;  ///< Bit 1 << kind for each weapon kind, in the front view.
  std::uint8_t side;   ///< The same in the side view.
};
static_assert(sizeof(GripRow) == 4);

inline constexpr int kMaxActorsInScene = 64;

/// finale.dat: a scene actor that, as a double in Tansy's finale, wears a palette of its own on
/// its cut-in in the new skin. The other actors wear palette 0 there.
struct FinaleDoubleRow {
  std::uint8_t sceneActor;  ///< Below kMaxActorsInScene.
  std::uint8_t palette;
};
static_assert(sizeof(FinaleDoubleRow) == 2);

/// charhelp.dat.
struct stcCharacterHelpDat {
  char lines[3][kHelpLineSize];
  std::int16_t id;
  std::uint8_t reserved[10];
};
static_assert(sizeof(stcCharacterHelpDat) == 288 && offsetof(stcCharacterHelpDat, id) == 276);

/// zukan.dat: one family in the class encyclopedia.
struct stcZukanDat {
  std::int16_t id;  ///< From 1; also picks the height at which the model is shown.
  std::int16_t classId;
  char name[68];
  char lines[8][kHelpLineSize];
  std::uint8_t reserved[24];
};
static_assert(sizeof(stcZukanDat) == 832 && offsetof(stcZukanDat, lines) == 72);

/// humanaction.dat and monaction.dat: the poses that scripts ask of a class.
struct ActionRow {
  std::int16_t id;  ///< The class.
  std::int16_t sequences[kClassActionCount];
  std::int8_t startFrames[kClassActionCount];
  std::uint8_t reserved[4];
};
static_assert(sizeof(ActionRow) == 54 && offsetof(ActionRow, startFrames) == 34);

/// The only row of comb.dat: how readily one class joins another's attack.
struct ClassPairRow {
  std::uint16_t classIds[kMaxPairedClasses];
  std::uint16_t count;
  std::uint8_t rates[kMaxPairedClasses + 1][kMaxPairedClasses + 1];  ///< By places in classIds.
};
static_assert(offsetof(ClassPairRow, rates) == 256);

/// tower.dat. The game looks its rows up but reads nothing else in them.
struct TowerRow {
  std::uint8_t id;
  std::uint8_t reserved[87];
};
static_assert(sizeof(TowerRow) == 88);

/// The scenarios of a campaign, as the cast table names them.
enum CastScenario : std::uint8_t {
  kCastEitherScenario,  ///< For `scenario`: a unit of both; for `party`: of neither's party.
  kCastFirstScenario,   ///< The main story.
  kCastSecondScenario,  ///< Vesper's.
};

/// cast.dat: a unit of the story's cast. A new campaign makes the rows of its scenario in order;
/// those not in its party then wait in the reserve, in the same order.
struct CastRow {
  std::int16_t classId;
  std::int16_t level;
  std::int16_t items[kCastItems];  ///< From the weapon on; 0 ends them.
  std::uint8_t masteryLevels[kWeaponTypeCount];
  std::uint8_t scenario;  ///< The CastScenario that makes it.
  std::uint8_t party;     ///< The CastScenario in whose starting party it is.
  std::uint8_t reserved;
  std::int16_t mana;
};
static_assert(sizeof(CastRow) == 24 && offsetof(CastRow, mana) == 22);
