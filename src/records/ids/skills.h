// The skills that the rules single out. Passive skills are numbered apart from the skills a unit
// uses, but the ids named here do not overlap.
#pragma once

#include "records/id_range.h"
#include "records/kinds.h"

namespace skill {

// Passive skills, named for their effect. First, more damage dealt:
inline constexpr int kBoostVsHigherLevel = 1;
inline constexpr int kBoostVsHumans = 2;
inline constexpr int kBoostVsMonsters = 3;
inline constexpr int kBoostVsMales = 4;
inline constexpr int kBoostVsFemales = 5;
inline constexpr int kBoostPhysical = 6;
inline constexpr int kBoostSpells = 7;
inline constexpr int kBoostHealing = 8;
inline constexpr int kBoostElemental = 9;
inline constexpr int kBoostElement1 = 10;
inline constexpr int kBoostElement2 = 11;
inline constexpr int kBoostElement3 = 12;

// Less damage taken.
inline constexpr int kGuardVsHigherLevel = 21;
inline constexpr int kGuardVsHumans = 22;
inline constexpr int kGuardVsMonsters = 23;
inline constexpr int kGuardVsMales = 24;
inline constexpr int kGuardVsFemales = 25;
inline constexpr int kGuardPhysical = 26;
inline constexpr int kGuardSpells = 27;
inline constexpr int kGuardHealing = 28;
inline constexpr int kGuardElemental = 29;
inline constexpr int kGuardElement1 = 30;
inline constexpr int kGuardElement2 = 31;
inline constexpr int kGuardElement3 = 32;

// Reach and movement.
inline constexpr int kWeaponReachBase = 40;  ///< Plus the weapon type.
inline constexpr int kWeaponReachFirst = 41;
inline constexpr int kWeaponReachLast = 46;
inline constexpr int kMoveUp = 47;

// Auras: stat boosts that depend on who stands where.
inline constexpr int kInspireMales = 51;
inline constexpr int kInspireMonsters = 52;
inline constexpr int kInspirePuffcaps = 53;
inline constexpr int kBoostBesideFemales = 54;
inline constexpr int kLastOneStanding = 55;
inline constexpr int kDauntFoes = 56;

// In force at a quarter of the maximum HP or less.
inline constexpr int kLowHpAtk = 61;
inline constexpr int kLowHpDef = 62;
inline constexpr int kLowHpInt = 63;
inline constexpr int kLowHpSpd = 64;
inline constexpr int kLowHpHit = 65;
inline constexpr int kLowHpRes = 66;
inline constexpr int kLowHpAtkInt = 67;
inline constexpr int kLowHpDefRes = 68;
inline constexpr int kLowHpMove = 69;
inline constexpr int kDesperateAtk = 71;
inline constexpr int kDesperateDef = 72;
inline constexpr int kDesperateInt = 73;
inline constexpr int kDesperateSpd = 74;
inline constexpr int kDesperateHit = 75;
inline constexpr int kDesperateRes = 76;
inline constexpr int kDesperateAtkInt = 77;
inline constexpr int kDesperateDefRes = 78;
inline constexpr int kDesperateMove = 79;

// Weapon attacks.
inline constexpr int kInflictAilmentFirst = 81;  ///< Plus the ailment, 0 to 4.
inline constexpr int kInflictAilmentLast = 85;
inline constexpr int kBoostCounter = 86;
inline constexpr int kMarkedBlow = 87;  ///< A damaging blow is marked for its script.
inline constexpr int kSureHit = 88;
inline constexpr int kRestoreOnKill = 89;
inline constexpr int kExtraAttackUnmoved = 90;

// Damage turned into healing.
inline constexpr int kAbsorbNonElemental = 91;
inline constexpr int kAbsorbElement1 = 92;
inline constexpr int kAbsorbElement2 = 93;
inline constexpr int kAbsorbElement3 = 94;
inline constexpr int kAbsorbPhysical = 95;
inline constexpr int kAbsorbSpells = 96;

// More that need low HP.
inline constexpr int kLowHpCriticalDamage = 101;
inline constexpr int kLowHpCriticalRate = 102;
inline constexpr int kLowHpCounter = 103;
inline constexpr int kLowHpInstantKill = 104;
inline constexpr int kLowHpEvade = 105;
inline constexpr int kLowHpActTwice = 106;

// Gains and costs.
inline constexpr int kMoreMoney = 111;
inline constexpr int kMoreSpellExperience = 114;
inline constexpr int kCheaperSpells = 116;
inline constexpr int kBetterStealing = 117;
inline constexpr int kRegenerateHp = 121;
inline constexpr int kRegenerateSp = 122;
inline constexpr int kBlinkReach = 134;  ///< Lengthens kBlink.
inline constexpr int kBoostTeamAttack = 141;

// The special ones.
inline constexpr int kBoostPerFoe = 151;
inline constexpr int kSpellReach = 152;  ///< Spells also cost half as much again.
inline constexpr int kCounterWithDamageTaken = 153;
inline constexpr int kBoostOneOnOne = 154;
inline constexpr int kAtkPerCount = 155;  ///< Times a counter of the unit.
inline constexpr int kGuardNeighbours = 156;
inline constexpr int kBoostPerStep = 157;
inline constexpr int kBoostNonElemental = 158;
inline constexpr int kNeighbourSpellReach = 159;
inline constexpr int kIgnoreElements = 160;
inline constexpr int kLongerMonsterWeapon = 161;
inline constexpr int kBoostWithMonsterWeapon = 162;
inline constexpr int kIntPerCount = 163;  ///< Times a counter of the unit.
inline constexpr int kInspireSide = 164;
/// Boosts allied males beside it and weakens hostile ones.
inline constexpr int kCharmMales = 165;
inline constexpr int kMoveAfterSteps = 166;  ///< Once the unit's step counter has reached 2.
inline constexpr int kImmuneToSeenSkills = 167;
inline constexpr int kBoostPerFoxfire = 168;
inline constexpr int kBoostPerEmptyPanel = 169;
inline constexpr int kBoostPerMale = 170;
inline constexpr int kActAgainOnMiss = 171;
inline constexpr int kBoostPerCount = 172;  ///< Times a counter of the unit.

// Skills that a unit uses. Attack spells are kSpellFirst + 10 * element + tier.
inline constexpr int kPlainAttack = 0;
inline constexpr int kSteepleDrop = 305;
inline constexpr int kBowSkillFirst = 400;  ///< The bow's own skills run to kBowSkillLast.
inline constexpr int kBowSkillLast = 499;
inline constexpr int kSpellFirst = 701;
inline constexpr int kElement1Spell = 701;
inline constexpr int kElement2Spell = 711;
inline constexpr int kElement3Spell = 721;
inline constexpr int kElementSpellLast = 729;
inline constexpr int kPlainSpell = 731;
inline constexpr int kHardFrost = 724;
inline constexpr int kGreatestElement1Spell = 706;
inline constexpr int kGreatestElement2Spell = 716;
inline constexpr int kGreatestElement3Spell = 726;
inline constexpr int kGreatestPlainSpell = 736;
inline constexpr int kHealFirst = 801;
inline constexpr int kHealLast = 804;
inline constexpr int kCure = 805;
inline constexpr int kSpellLast = 900;
inline constexpr int kGeoReshuffle = 901;  ///< Lays the floor's geo panels anew, once a battle.
/// Works on the bonus prizes; never listed for enemies.
inline constexpr int kPlayerPrizeSkill = 903;
inline constexpr int kEnemyPrizeSkill = 904;  ///< Never listed for the player's units.
inline constexpr int kShatterSymbol = 905;    ///< Destroys a geo symbol.
inline constexpr int kBlink = 906;            ///< The caster jumps to a panel.
inline constexpr int kTrickFirst = 911;
inline constexpr int kTrickLast = 917;
inline constexpr int kBladeCharmFirst = 921;  ///< Cast on oneself.
inline constexpr int kBladeCharmLast = 923;
inline constexpr int kUnplannedFirst = 924;  ///< Enemies never use these.
inline constexpr int kUnplannedLast = 929;
inline constexpr int kThiefSkillFirst = 930;
inline constexpr int kThiefTrickFirst = 931;
inline constexpr int kThiefTrickLast = 934;
inline constexpr int kThiefSkillLast = 939;
inline constexpr int kMonsterSupportFirst = 940;  ///< These work on monsters only.
inline constexpr int kMonsterSupportLast = 949;
inline constexpr int kBecomeWeapon = 951;
inline constexpr int kMonsterSkillFirst = 1000;  ///< From here on, grouped by id / 10.
inline constexpr int kVesperThirdSkill = 1033;
inline constexpr int kLateStory = 1053;  ///< Needs flag::kLateStorySkillKnown.
inline constexpr int kMimicFirst = 1071;
inline constexpr int kMimicLast = 1073;
inline constexpr int kBrambleFirst = 1121;  ///< Bramble's alone, in his own form.
inline constexpr int kBrambleLast = 1124;
inline constexpr int kUsurperMasked = 1141;
inline constexpr int kUsurperUnmasked = 1142;
inline constexpr int kTansySpecial = 1251;
inline constexpr int kTansyFinale = 1252;  ///< Needs flag::kTansyStoryStarted.
inline constexpr int kDuelSkill = 2225;    ///< The only one listed under flag::kSecondStoryDuel.

// The rule symbol's skills.
inline constexpr int kSymbolStrike = 4001;
inline constexpr int kSymbolBless = 4002;
inline constexpr int kSymbolCurse = 4003;
inline constexpr int kSymbolChange = 4004;
inline constexpr int kSymbolSummon = 4005;

// In a class row: the attack spell of that tier in the unit's best element.
inline constexpr int kBestElementSpellFirst = 5001;
inline constexpr int kBestElementSpellLast = 5005;

/// The first spell of each element, which an Emberblade starts without.
inline constexpr int kFirstSpellOfEachElement[] = {kElement1Spell, kElement2Spell, kElement3Spell};

inline constexpr IdRange kBowSkills = {kBowSkillFirst, kBowSkillLast};

/// Enemies never plan these.
inline constexpr IdRange kNeverPlanned[] = {{kGeoReshuffle, kPlayerPrizeSkill},
                                            {kShatterSymbol, kBlink},
                                            {kUnplannedFirst, kUnplannedLast}};

/// A staff does not strengthen these, nor any skill of a monster.
inline constexpr IdRange kUnaffectedByStaff[] = {{kGeoReshuffle, kBlink},
                                                 {kTrickFirst, kTrickLast},
                                                 {kBladeCharmFirst, kBladeCharmLast},
                                                 {kThiefTrickFirst, kThiefTrickLast}};

/// Their presentations cover the screen, so their name banner is drawn above them.
inline constexpr int kScreenCoveringSkills[] = {kVesperThirdSkill, kSteepleDrop, kHardFrost};

struct StatPassive {
  int skillId;
  Stat stat;
};

/// The passives that raise a stat by a percentage, with the stat that each raises, in the order
/// in which they apply; each one truncates.
inline constexpr StatPassive kStatPassives[] = {
    {kLowHpAtk, kStatAtk},        {kLowHpDef, kStatDef},        {kLowHpInt, kStatInt},
    {kLowHpSpd, kStatSpd},        {kLowHpHit, kStatHit},        {kLowHpRes, kStatRes},
    {kLowHpAtkInt, kStatAtk},     {kLowHpAtkInt, kStatInt},     {kLowHpDefRes, kStatDef},
    {kLowHpDefRes, kStatRes},     {kDesperateAtk, kStatAtk},    {kDesperateDef, kStatDef},
    {kDesperateInt, kStatInt},    {kDesperateSpd, kStatSpd},    {kDesperateHit, kStatHit},
    {kDesperateRes, kStatRes},    {kDesperateAtkInt, kStatAtk}, {kDesperateAtkInt, kStatInt},
    {kDesperateDefRes, kStatDef}, {kDesperateDefRes, kStatRes},
};

/// The passive skills of `ids` are worth base + boost * times / per, where the boost comes from
/// the wearer's class habit.
struct PassiveValue {
  IdRange ids;
  int base;
  int times = 1;
  int per = 1;
};
inline constexpr PassiveValue kPassiveValues[] = {
    {{kBoostVsHigherLevel, kBoostVsHigherLevel}, 25},
    {{kBoostVsHumans, kBoostVsHumans}, 50},
    {{kBoostVsMonsters, kBoostVsMales}, 25},
    {{kBoostVsFemales, kBoostHealing}, 50},
    {{kBoostElemental, kBoostElemental}, 25},
    {{kBoostElement1, kBoostElement3}, 50},
    {{kGuardVsHigherLevel, kGuardElement3}, 50, -1},
    {{kWeaponReachFirst, kWeaponReachLast}, 1, 1, 10},
    {{kMoveUp, kMoveUp}, 2, 1, 10},
    {{kInspireMales, kInspireMonsters}, 20},
    {{kInspirePuffcaps, kInspirePuffcaps}, 50},
    {{kBoostBesideFemales, kBoostBesideFemales}, 20},
    {{kLastOneStanding, kLastOneStanding}, 100, 2},
    {{kDauntFoes, kDauntFoes}, 20},
    {{kLowHpAtk, kLowHpAtk}, 25},
    {{kLowHpDef, kLowHpDefRes}, 20},
    {{kLowHpMove, kLowHpMove}, 1, 1, 10},
    {{kDesperateAtk, kDesperateDefRes}, 50},
    {{kDesperateMove, kDesperateMove}, 4, 1, 10},
    {{kInflictAilmentFirst, kInflictAilmentFirst + 2}, 20},
    {{kInflictAilmentFirst + 3, kInflictAilmentFirst + 3}, 40},
    {{kInflictAilmentLast, kInflictAilmentLast}, 20},
    {{kBoostCounter, kBoostCounter}, 25},
    {{kMarkedBlow, kMarkedBlow}, 100, 0},
    {{kExtraAttackUnmoved, kExtraAttackUnmoved}, 1, 0},
    {{kAbsorbNonElemental, kAbsorbSpells}, 0},
    {{kLowHpCriticalDamage, kLowHpCriticalDamage}, 50, 2},
    {{kLowHpCriticalRate, kLowHpCounter}, 50},
    {{kLowHpInstantKill, kLowHpInstantKill}, 20, 1, 2},
    {{kLowHpEvade, kLowHpEvade}, 25, 1, 2},
    {{kLowHpActTwice, kLowHpActTwice}, 50, 1, 2},
    {{kMoreMoney, kMoreMoney + 2}, 100, 5},
    {{kMoreSpellExperience, kMoreSpellExperience}, 50, 5},
    {{kMoreSpellExperience + 1, kMoreSpellExperience + 1}, 100, 5},
    {{kCheaperSpells, kCheaperSpells}, 75, -1},
    {{kBetterStealing, kBetterStealing}, 100, 2},
    {{kRegenerateHp, kRegenerateHp}, 20},
    {{kRegenerateSp, kRegenerateSp}, 10},
    {{kBlinkReach, kBlinkReach}, 0, 1, 5},
    {{kBoostTeamAttack, kBoostTeamAttack + 3}, 20},
    {{kBoostPerFoe, kBoostPerFoe}, 5, 1, 5},
    {{kSpellReach, kSpellReach}, 2, 1, 10},
    {{kCounterWithDamageTaken, kCounterWithDamageTaken}, 100},
    {{kBoostOneOnOne, kBoostOneOnOne}, 30, 1, 2},
    {{kAtkPerCount, kAtkPerCount}, 10, 1, 2},
    {{kGuardNeighbours, kGuardNeighbours}, 50},
    {{kBoostPerStep, kBoostPerStep}, 10, 1, 10},
    {{kBoostNonElemental, kBoostNonElemental}, 25},
    {{kNeighbourSpellReach, kNeighbourSpellReach}, 1, 1, 10},
    {{kLongerMonsterWeapon, kLongerMonsterWeapon}, 2, 1, 10},
    {{kBoostWithMonsterWeapon, kBoostWithMonsterWeapon}, 100},
    {{kIntPerCount, kInspireSide}, 5, 1, 5},
    {{kCharmMales, kCharmMales}, 20},
    {{kMoveAfterSteps, kMoveAfterSteps}, 3, 1, 10},
    {{kBoostPerFoxfire, kBoostPerMale}, 10, 1, 5},
    {{kBoostPerCount, kBoostPerCount}, 10, 1, 5},
};

}  // namespace skill
