// The small vocabularies that units, items, table rows and action results share. They are plain
// enumerations because they index arrays and are stored in bytes.
#pragma once

/// The order of every array of eight stats.
enum Stat { kStatHp, kStatSp, kStatAtk, kStatDef, kStatInt, kStatSpd, kStatHit, kStatRes };
inline constexpr int kStatCount = 8;

/// Arrays by weapon type start with the fist, so their index is the type minus one.
enum WeaponType {
  kWeaponNone,
  kWeaponFist,
  kWeaponSword,
  kWeaponSpear,
  kWeaponBow,
  kWeaponGun,  ///< Fires along a row or a column only.
  kWeaponAxe,
  kWeaponStaff,
  kWeaponMonster,
};
inline constexpr int kWeaponTypeCount = 7;
/// Mastery arrays have room for the monster weapon too, which never grows.
inline constexpr int kMasterySlots = 8;

/// Elements are numbered from 1; 0 is none.
inline constexpr int kElementCount = 3;

/// Indices into a unit's conditions, and into the changes that an action makes to them.
enum Condition {
  kAilmentPoison = 1,
  kAilmentSleep = 2,      ///< Cannot act.
  kAilmentParalysis = 3,  ///< Cannot move.
  kAilmentAmnesia = 4,    ///< Cannot use skills.
  kAilmentDaze = 5,       ///< Loses a fifth of its stats, earns nothing, and turns its vote.
  kConditionHp = 6,       ///< From here: percentage changes of the stats, in the order of Stat.
  kConditionSp = 7,
  kConditionAtk = 8,
  kConditionDef = 9,
  kConditionInt = 10,
  kConditionSpd = 11,
  kConditionHit = 12,
  kConditionRes = 13,
  kConditionResistance = 14,  ///< Three entries, one for each element.
  kConditionCharge = 17,      ///< Three entries, results only: they set STATUS::elementCharge.
  kConditionExpBonus = 20,
  kConditionMoneyBonus = 21,
  kConditionManaBonus = 22,
};
inline constexpr int kAilmentCount = 5;

/// The condition that holds the percentage change of a stat.
constexpr Condition conditionOf(Stat stat) {
  return static_cast<Condition>(int{kConditionHp} + stat);
}
static_assert(conditionOf(kStatAtk) == kConditionAtk && conditionOf(kStatRes) == kConditionRes);

enum Side { kSidePlayer, kSideEnemy, kSideNeutral, kSideRival };
inline constexpr int kSideCount = 4;

enum Gender { kGenderNone, kGenderMale, kGenderFemale };

enum MoveKind { kMoveWalk, kMoveFloat, kMoveWarp };

/// How a class is drawn.
enum VisualKind { kVisualHumanoid, kVisualMonster, kVisualModel };

/// What an item is: the category field of its table row. Categories 1 to 8 are the weapon
/// types; 10 to 19 are worn in the three lower slots.
enum ItemCategory {
  kCategoryNone = 0,
  kCategoryFist = kWeaponFist,
  kCategorySword = kWeaponSword,
  kCategorySpear = kWeaponSpear,
  kCategoryBow = kWeaponBow,
  kCategoryGun = kWeaponGun,
  kCategoryAxe = kWeaponAxe,
  kCategoryStaff = kWeaponStaff,
  kCategoryMonster = kWeaponMonster,
  kCategoryUnworn = 9,  ///< Fits no slot.
  kCategoryArmour = 10,
  kCategoryShoes = 11,
  kCategoryGlasses = 12,
  kCategoryOrb = 13,
  kCategoryBelt = 14,
  kCategoryHeart = 15,
  kCategoryCharm = 16,
  kCategoryEmblem = 17,
  kCategoryTreasure = 18,  ///< Never a random prize.
  kCategoryKeepsake = 19,
  kCategoryUsable = 20,     ///< Supplies, used on a target in battle.
  kCategoryThiefTool = 21,  ///< Hooks: steal by their hit.
  kCategoryExit = 22,
  kCategoryBell = 23,
  kCategoryCertificate = 24,  ///< Never a random prize.
};
inline constexpr int kItemCategoryCount = 24;
/// Habits, pirate crews and rooms carry one weight for each category below this.
inline constexpr int kWeightedCategories = 20;

/// Item effects that act while the item is worn.
enum ItemEffect { kItemEffectHpCap = 17, kItemEffectSpCap = 18 };

enum RarityClass { kRarityCommon, kRarityRare, kRarityLegendary };

enum SkillCategory {
  kSkillPhysical = 2,
  kSkillSpell = 3,
  kSkillHeal = 4,
  kSkillBoost = 5,
  kSkillHex = 6,
};

enum MapKind {
  kMapTown = 0,
  kMapStory = 1,
  kMapOther = 2,
  kMapItemWorld = 3,
  kMapAssembly = 4,
};
