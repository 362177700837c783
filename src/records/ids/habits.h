// The kinds of resident that live in items: HABIT::type, the ids of the habit table.
#pragma once

#include "records/id_range.h"
#include "records/ids/classes.h"
#include "records/kinds.h"

namespace habit {

inline constexpr int kNone = 0;

// Each level adds a point to the item's stats.
inline constexpr int kHp = 1;
inline constexpr int kSp = 2;
inline constexpr int kAtk = 3;
inline constexpr int kDef = 4;
inline constexpr int kInt = 5;
inline constexpr int kSpd = 6;
inline constexpr int kHit = 7;
inline constexpr int kRes = 8;
inline constexpr int kAtkHp = 11;
inline constexpr int kAtkSpd = 12;
inline constexpr int kIntSp = 13;
inline constexpr int kAtkInt = 14;
inline constexpr int kDefRes = 15;
inline constexpr int kAtkHit = 16;

/// The two stats to which each level of these adds a point.
struct PairedStats {
  int type;
  Stat first;
  Stat second;
};
inline constexpr PairedStats kPairedStats[] = {
    {kAtkHp, kStatAtk, kStatHp},   {kAtkSpd, kStatAtk, kStatSpd}, {kIntSp, kStatInt, kStatSp},
    {kAtkInt, kStatAtk, kStatInt}, {kDefRes, kStatDef, kStatRes}, {kAtkHit, kStatAtk, kStatHit},
};

// These are summed over a unit's equipment; total n belongs to kind n + kTotalFirst.
inline constexpr int kTotalFirst = 21;
inline constexpr int kInflictAilmentFirst = 21;
inline constexpr int kInflictAilmentLast = 25;
inline constexpr int kCritical = 26;
inline constexpr int kSetGroupFirst = 30;  ///< Any two of this group can be combined.
inline constexpr int kSetKeyFirst = 31;    ///< Once subdued, these shift the item's set key.
inline constexpr int kSetKeyLast = 34;
inline constexpr IdRange kSetKeys = {kSetKeyFirst, kSetKeyLast};
inline constexpr int kNewcomer = 34;  ///< The kind that an item-world event adds.
inline constexpr int kSetGroupLast = 39;
inline constexpr int kResistAilmentFirst = 41;
inline constexpr int kResistAilmentLast = 45;
inline constexpr int kResistElementFirst = 46;
inline constexpr int kResistElementLast = 48;
inline constexpr int kGainFirst = 61;  ///< Three percentages on what a defeated foe is worth.
inline constexpr int kGainLast = 63;
inline constexpr int kMasteryGain = 64;
inline constexpr int kSkillGain = 65;
inline constexpr int kTotalLast = 84;

// Specialists.
inline constexpr int kLegendaryOnly = 101;
inline constexpr int kMatchmaker = 111;
inline constexpr int kTeacher = 112;

// The roles of an item's bosses, which are never removed.
inline constexpr int kBossBase = 130;  ///< Plus the boss type.
inline constexpr int kItemGeneral = 131;
inline constexpr int kItemKing = 132;
inline constexpr int kItemSovereign = 133;
inline constexpr int kItemHighSovereign = 134;
inline constexpr int kBossLast = 139;
/// Carries a certificate's award and name; at most one an item.
inline constexpr int kWitness = 141;
inline constexpr int kSecondPartner = 151;  ///< Stands for the second monster in a monster weapon.

// Class habits strengthen the wielders of one family.
inline constexpr int kClassBase = 1000;  ///< Plus class / 10.
inline constexpr int kClover = 1300;
inline constexpr int kSable = 1303;
inline constexpr int kLark = 1304;
inline constexpr int kFourthCompanion = 1305;
inline constexpr int kFifthCompanion = 1306;

constexpr bool isInSetGroup(int type) { return type >= kSetGroupFirst && type <= kSetGroupLast; }
/// The habit of a class's family.
constexpr int ofClass(int classId) { return kClassBase + classId / 10; }

// Residents that only better items draw.
inline constexpr IdRange kNeedRareItem[] = {
    {kAtkHp, kIntSp}, {kCritical, kCritical}, {kGainFirst, kGainFirst}, {kGainLast, kGainLast}};
inline constexpr IdRange kNeedLegendaryItem[] = {{kGainFirst + 1, kGainFirst + 1},
                                                 {kMasteryGain, kSkillGain},
                                                 {kLegendaryOnly, kLegendaryOnly},
                                                 {kMatchmaker, kMatchmaker}};

// The levels that residents stop growing at; any other stops at 19998 (kMasteryGain at 1900).
inline constexpr IdRange kCappedAt100[] = {{kInflictAilmentFirst, kCritical},
                                           kSetKeys,
                                           {kResistAilmentFirst, kResistElementLast},
                                           {kMatchmaker, kTeacher}};
inline constexpr IdRange kCappedAt300[] = {{kGainFirst, kGainLast}, {kSkillGain, kSkillGain}};
inline constexpr IdRange kCappedAt25[] = {
    {ofClass(cls::kWren), ofClass(cls::kBramble)},
    {ofClass(cls::kSorrel), ofClass(cls::kWick)},
    {ofClass(cls::kSorrelUnmasked), ofClass(cls::kSorrelUnmasked)},
    {ofClass(cls::kWatchman), ofClass(cls::kSkydancer)},
    {ofClass(cls::kDormouse), ofClass(cls::kNightmouse)},
    {kClover, kClover},
    {kSable, kLark}};

/// How far a resident's level may rise: a level above keptUpTo becomes `beyond`.
struct LevelCap {
  IdRange types;
  int keptUpTo;
  int beyond;
};
inline constexpr LevelCap kLevelCaps[] = {
    {{kInflictAilmentFirst, kCritical}, 50, 100},
    {kSetKeys, 50, 100},
    {{kResistAilmentFirst, kResistAilmentLast}, 50, 100},
    {{kResistElementFirst, kResistElementLast}, 100, 100},
    {{kMatchmaker, kTeacher}, 100, 100},
    {{kGainFirst, kGainLast}, 300, 300},
    {{kSkillGain, kSkillGain}, 300, 300},
    {{kMasteryGain, kMasteryGain}, 1900, 1900},
    {kCappedAt25[0], 25, 25},
    {kCappedAt25[1], 25, 25},
    {kCappedAt25[2], 25, 25},
    {kCappedAt25[3], 25, 25},
    {kCappedAt25[4], 25, 25},
    {kCappedAt25[5], 25, 25},
    {kCappedAt25[6], 25, 25},
};

/// A class that does not share the habit of its family.
struct OwnHabit {
  int classId;
  int type;
};
inline constexpr OwnHabit kOwnHabits[] = {{cls::kClover, kClover},
                                          {cls::kSable, kSable},
                                          {cls::kLark, kLark},
                                          {cls::kFourthCompanion, kFourthCompanion},
                                          {cls::kFifthCompanion, kFifthCompanion}};

}  // namespace habit
