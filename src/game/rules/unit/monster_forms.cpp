/*
 * Handles two links between units and monsters: a unit taking a monster's form, and a monster
 * turning into a weapon in another unit's hands. A form only adds skills and a look, which are
 * taken away again later. For a weapon, the wielder's own one is saved, an item is built from the
 * monster's record, and the wielder stores the partner's slot, passive and turn count. A second
 * monster can then be added to that weapon. While turns remain, the partner's record is found
 * again through the stored slot, and the reset uses it to undo what was lent.
 */
#include "game/rules/unit/monster_forms.h"

#include <algorithm>
#include <array>
#include <optional>

#include "game/rules/campaign/campaign.h"
#include "game/rules/campaign/flags.h"
#include "game/rules/combat/modifiers.h"
#include "game/rules/item/collection.h"
#include "game/rules/item/creation.h"
#include "game/rules/tables.h"
#include "game/rules/unit/creation.h"
#include "game/rules/unit/joining.h"
#include "game/rules/unit/skills.h"
#include "game/rules/unit/stats.h"
#include "game/units/map_unit.h"
#include "records/ids/classes.h"
#include "records/ids/flags.h"
#include "records/ids/habits.h"
#include "records/ids/items.h"
#include "records/ids/monster_weapons.h"
#include "records/ids/skills.h"
#include "shell/text/format_text.h"

namespace {

constexpr int kAllAilments = 31;
constexpr int kBaseWeaponTurns = 2;
constexpr int kSwiftWeaponMove = 2;
constexpr int kNightmouseSkillGroup = 171;

template <std::size_t N>
std::optional<int> lookUp(const form::ByFamily (&table)[N], int family) {
  // A linear search, so the first row of a family wins; a family without a row gives no value
  // instead of 0.
  const form::ByFamily* row = std::ranges::find(table, family, &form::ByFamily::family);
  return row == std::end(table) ? std::nullopt : std::optional(row->value);
}

constexpr std::array kFormSkillLevels{5, 20, 35, 50};

/// What a form teaches at each of kFormSkillLevels; 0 for nothing.
std::array<int, kFormSkillLevels.size()> formSkills(int form) {
  // The missing fourth entry becomes 0: the special stands at levels 5 and 20, the finale at 35
  // and nothing at 50. Adding the special twice does no harm, as add_magic leaves a known skill's
  // level alone.
  if (form == cls::kTansy) return {skill::kTansySpecial, skill::kTansySpecial, skill::kTansyFinale};
  const int first = form == cls::kBramble ? skill::kBrambleFirst : form + 1;
  return {first, first + 1, first + 2, first + 3};
}

bool isEnemy(const STATUS* unit) { return unit->side != kSidePlayer; }

STATUS* partnerAt(const STATUS* wielder, int slot) {
  // Slots count within the wielder's own side, enemy records or roster, so the same number means
  // different units. Must agree with slotOf.
  if (slot < 0 || slot >= (isEnemy(wielder) ? kMaxEnemyRecords : kRosterSize)) return nullptr;
  return isEnemy(wielder) ? &tk_status[slot] : &comd.roster[slot];
}

/// The percentage of its wielder's own weapon that the monster takes over, if its gear lets it.
std::optional<int> inheritedPercent(const STATUS& monster) {
  std::optional<int> percent;
  for (const ITEM& worn : monster.equipment) {
    if (worn.id != 0 && worn.masteryKind == kWeaponMonster) {
      // Level 40 gives 50 percent, and from level 140 on it stays at 100. If several such pieces
      // are worn, the last one counts.
      percent = std::min(worn.level / 2 + 30, 100);
    }
  }
  return percent;
}

bool isKeyStat(int weaponType, int stat) {
  switch (weaponType) {
    case kWeaponBow: return stat == kStatAtk || stat == kStatHit;
    case kWeaponGun: return stat == kStatSpd || stat == kStatHit;
    case kWeaponFist: return stat == kStatSpd || stat == kStatAtk;
    default: return stat == kStatAtk;
  }
}

int cappedStat(std::int64_t value) {
  return static_cast<int>(std::min<std::int64_t>(value, kMaxCombatStat));
}

void setEnemyWeaponStats(const STATUS& monster, ITEM& weapon) {
  // Below kUncappedEnemyStep the weapon gets half of the monster's base stats, from there on all
  // of them.
  const int divisor = comd.enemyStep >= kUncappedEnemyStep ? 1 : 2;
  for (int stat = 0; stat < kStatCount; ++stat) {
    weapon.stats[stat] = cappedStat(monster.baseStats[stat] / divisor);
  }
}

void setPlayerWeaponStats(const STATUS& monster, ITEM& weapon, int classBoost) {
  // A class boost of 10 gives 50 percent, so a base stat of 200 becomes 100 on the weapon. The
  // 64-bit type keeps the product below from overflowing before it is capped.
  const std::int64_t percent = 2 * classBoost + 30;
  const bool charmed = std::ranges::count(monster.equipment, item::kBestStatCharm, &ITEM::id) > 0;
  // The search starts at kStatAtk, so stats with a lower index never serve as the best one.
  const int best = *std::max_element(monster.baseStats + kStatAtk, monster.baseStats + kStatCount);
  for (int stat = 0; stat < kStatCount; ++stat) {
    const int base = charmed && isKeyStat(weapon.category, stat) ? best : monster.baseStats[stat];
    weapon.stats[stat] = cappedStat(base * percent / 100);
  }
}

void inheritStats(ITEM& weapon, const ITEM& ownWeapon, std::int64_t percent) {
  if (ownWeapon.id == 0) return;
  for (int stat = 0; stat < kStatCount; ++stat) {
    // Adds to what the weapon already has: 100 plus 50 percent of 80 makes 140. It must therefore
    // run once, after the stats were set.
    weapon.stats[stat] = cappedStat(weapon.stats[stat] + ownWeapon.stats[stat] * percent / 100);
  }
}

void buildWeapon(const CHARACTER& monster, ITEM& weapon, bool forEnemy, int classBoost) {
  const STATUS& status = *monster.status;
  const ITEM& claws = status.equipment[kWeaponSlot];
  MakeItem(&weapon, GetMonsterWeaponNo(&monster), 0, 0);
  // Rarity comes from the monster's own weapon slot, or is 0 when that slot is empty.
  weapon.rarity = claws.id != 0 ? claws.rarity + claws.rarityShift : 0;
  weapon.habitSlots = 0;
  weapon.monsterPalette = static_cast<std::uint8_t>(monster.palette);
  forEnemy ? setEnemyWeaponStats(status, weapon) : setPlayerWeaponStats(status, weapon, classBoost);
  formatText(weapon.name, "%s", status.name);
  formatText(weapon.ownerName, "%s", status.name);
  weapon.nameLanguage = weapon.ownerNameLanguage = status.nameLanguage;
  weapon.keepsName = 1;
}

int slotOf(const CHARACTER& monster, const STATUS& wielder) {
  // The wielder's side decides which number is stored, because partnerAt later picks the table by
  // that side.
  return isEnemy(&wielder) ? monster.recordIndex : monster.status->rosterSlot;
}

void lendTraits(STATUS& monster, STATUS& wielder, int passiveSlot) {
  monster.wielded = 1;
  // Entry 0 stays the wielder's own passive; the first partner fills entry 1 and the second entry
  // 2.
  wielder.passives[passiveSlot] = monster.passives[0];
  if (cls::family(monster.classId) == cls::kWaxling && wielder.immunities < kAllAilments) {
    wielder.immunities = kAllAilments;
  }
}

int extraTurns(STATUS& monster) { return tst_skill_val(&monster, skill::kLongerMonsterWeapon, 0); }

void takeUpWeapon(CHARACTER* monster, CHARACTER* wielder) {
  STATUS* status = wielder->status;
  // The boost has to be known first, since makestatus takes it in. The map unit's weapon, look and
  // hit points are then brought in line with the record.
  wielder->statBoost = get_status_boost(wielder);
  makestatus(status, wielder->statBoost, 1);
  get_status_mvboost(wielder);
  wielder->set_RenderWepon();
  wielder->weaponType = status->weaponType;
  wielder->weaponLook = status->weaponLook;
  wielder->set_RenderHp(status->hp, 0);
  wielder->poseTime = 0;
  wielder->color(128, 128, 128, 128, 0);
  // Only the map unit is given up here. The monster's record is still needed, as firstPartnerOf
  // and secondPartnerOf look it up by slot.
  monster->destroy();
}

void returnSkills(STATUS* wielder, const STATUS* monster, Partner place) {
  // Walks the monster's list rather than the wielder's, so removals do not disturb the loop.
  // Skills the wielder lacks are simply passed over by sub_magic.
  for (int index = 0; index < monster->skillCount; ++index) {
    if (!lendsSkill(monster, place, monster->skillIds[index])) continue;
    sub_magic(wielder, monster->skillIds[index]);
    // Each removal shifts later indices, so the display order and its snapshot are renewed at
    // once.
    sort_pc_magic(wielder);
  }
}

}  // namespace

int change_UnitMonster(CHARACTER* unit, int form) {
  STATUS* status = unit->status;
  // Forms do not stack; the present one must be reset first.
  if (status->monsterForm != 0) return 0;
  unit->set_anmfile4(form);
  status->monsterForm = form;
  const auto skills = formSkills(form);
  for (std::size_t i = 0; i < skills.size(); ++i) {
    // Grants only what the unit's level has reached: at level 22 that is the first two entries,
    // each at skill level 1.
    if (skills[i] != 0 && status->level >= kFormSkillLevels[i]) add_magic(status, skills[i], 1);
  }
  return 1;
}

int reset_UnitMonster(STATUS* unit) {
  if (unit->monsterForm == 0) return 0;
  // sub_magic removes the same index from list and snapshot, so the two must match before the
  // first removal.
  snapshotSkills(unit);
  // Tries all entries, whatever the unit's level, and reads monsterForm before it is cleared
  // below.
  for (const int skillId : formSkills(unit->monsterForm)) {
    if (skillId != 0) sub_magic(unit, skillId);
  }
  unit->monsterForm = 0;
  return 1;
}

int Judge_UnitTypeAmd(const CHARACTER* unit) {
  return unit->visualKind != kVisualHumanoid && Judge_UnitTypeAmd_(unit->status);
}

int Judge_UnitTypeAmd_(const STATUS* unit) {
  return f_get(flag::kMonsterWeaponsEnabled) && unit->monsterForm == 0;
}

int Judge_UnitTypeAmd2(const CHARACTER* unit) {
  return unit->visualKind != kVisualHumanoid &&
         (f_get(flag::kAllMonstersChange) || unit->status->monsterChange);
}

int Judge_UnitTypeAmd2_(const STATUS* unit) { return unit->monsterChange; }

int Judge_WeaponTypeAmd(int anime) {
  return anime % 10 == 0 && inAnyRange(form::kWeaponLooks, anime);
}

int GetMonsterWeaponNo(const CHARACTER* monster) { return GetMonsterWeaponNo2(monster->status); }

int GetMonsterWeaponNo2(const STATUS* monster) {
  return lookUp(form::kWeaponItems, monster->anime).value_or(-1);
}

int GetMonsterWeaponType(const CHARACTER* monster) {
  const int family = monster->status->anime;
  // An exact family entry takes precedence over the ranges. After that the first limit above the
  // family decides, so the order of the limits matters.
  if (const std::optional<int> type = lookUp(form::kPlannedTypes, family)) return *type;
  for (const form::ByFamily& limit : form::kPlannedTypesBelow) {
    if (family < limit.family) return limit.value;
  }
  return kWeaponNone;
}

int GetMonsterWeaponMagicNo(const STATUS* monster) {
  const int classId = monster->classId;
  // Class ids become skill groups by whole division, with an offset for the lowest ids. The result
  // is comparable with skillId / 10 in lendsSkill.
  if (classId <= cls::kMonsterFirst) return (classId + skill::kMonsterSkillFirst) / 10;
  if (classId < cls::kNightmouse) return classId / 10;
  return classId <= cls::kMonsterFamilyLast ? kNightmouseSkillGroup : monster->anime / 10;
}

STATUS* firstPartnerOf(const STATUS* wielder) {
  // A stored slot means something only while turns remain. Once weaponTurns is 0 it is ignored,
  // even though the number is still there.
  return wielder->weaponTurns ? partnerAt(wielder, wielder->partnerSlot) : nullptr;
}

STATUS* secondPartnerOf(const STATUS* wielder) {
  const bool linked = wielder->weaponTurns && wielder->hasSecondPartner;
  return linked ? partnerAt(wielder, wielder->secondPartnerSlot) : nullptr;
}

bool lendsSkill(const STATUS* monster, Partner place, int skillId) {
  // The last digit decides: in group 123, skills 1235 to 1239 come from the first partner and 1230
  // to 1234 from the second.
  const Partner lender = skillId % 10 >= 5 ? Partner::kFirst : Partner::kSecond;
  return place == lender && skillId / 10 == GetMonsterWeaponMagicNo(monster);
}

void GetMonsterWeaponNoSt(CHARACTER* monster, ITEM* preview) {
  STATUS* status = monster->status;
  const std::optional<int> percent = inheritedPercent(*status);
  // Kept for GetMonsterWeaponNoSt2, which must follow before another monster is previewed.
  amd_twp = percent.has_value();
  amd_tper = percent.value_or(0);
  buildWeapon(*monster, *preview, isEnemy(status), getHB_Job_boost(status));
  // Shown on the item only in the preview; SetMonsterWeapon hands the wielder the passive itself.
  if (status->passives[0] == skill::kMoveUp) preview->moveBonus += kSwiftWeaponMove;
}

void GetMonsterWeaponNoSt2(const CHARACTER* wielder, ITEM* preview) {
  if (amd_twp) inheritStats(*preview, wielder->status->equipment[kWeaponSlot], amd_tper);
}

void SetMonsterWeapon(CHARACTER* monster, CHARACTER* wielder) {
  STATUS& partner = *monster->status;
  STATUS& status = *wielder->status;
  ITEM& weapon = status.equipment[kWeaponSlot];
  // Must come first: weapon refers to the slot that buildWeapon overwrites, and both inheritStats
  // and the later reset need the old contents.
  status.savedWeapon = weapon;
  // An enemy on either side of the pair is enough for the enemy's stat rule.
  buildWeapon(*monster, weapon, isEnemy(&partner) || isEnemy(&status), getHB_Job_boost2(&partner));
  inheritStats(weapon, status.savedWeapon, inheritedPercent(partner).value_or(0));
  if (!isEnemy(&status)) gSetItemCollectionData(&weapon);

  status.partnerSlot = slotOf(*monster, status);
  status.partnerClass = partner.classId;
  lendTraits(partner, status, 1);
  // One extra turn from the skill and a bonus of 1 make 2 + 1 + 1 = 4 turns.
  wielder->weaponTurns = kBaseWeaponTurns + extraTurns(partner) + partner.weaponTurnBonus;
  status.weaponTurns = wielder->weaponTurns;
  takeUpWeapon(monster, wielder);
}

void SetMonsterWeapon2(CHARACTER* monster, CHARACTER* wielder) {
  STATUS& partner = *monster->status;
  STATUS& status = *wielder->status;
  status.secondPartnerSlot = slotOf(*monster, status);
  status.secondPartnerClass = partner.classId;
  status.hasSecondPartner = 1;
  lendTraits(partner, status, 2);

  ITEM& weapon = status.equipment[kWeaponSlot];
  // The item keeps the stats of the first monster. The second shows only in its habit entry and
  // slot number, and savedWeapon is left alone so that it still holds the wielder's own weapon.
  std::ranges::fill(weapon.habits, HABIT{});
  weapon.habits[0] = {kSubduedBonus + 1, habit::kSecondPartner, 1, 0};
  weapon.habitSlots = 1;
  weapon.secondPartner = static_cast<std::uint8_t>(status.secondPartnerSlot);

  wielder->weaponTurns += extraTurns(partner);
  // Joining costs a turn but never the last one: 3 turns become 2, while 1 stays 1.
  if (wielder->weaponTurns > 1) --wielder->weaponTurns;
  status.weaponTurns = wielder->weaponTurns;
  takeUpWeapon(monster, wielder);
}

void ResetMonsterWeapon(STATUS* wielder) {
  STATUS* first = firstPartnerOf(wielder);
  // Has to happen before the reset, which clears the turns that firstPartnerOf depends on.
  if (first && !isEnemy(wielder)) first->wielded = 0;
  ResetMonsterWeapon_(wielder);
}

void ResetMonsterWeapon_(STATUS* wielder) {
  // Both partners are fetched before weaponTurns is cleared, as neither could be found afterwards.
  STATUS* first = firstPartnerOf(wielder);
  STATUS* second = secondPartnerOf(wielder);
  // Does nothing for enemies or for a unit without a weapon partner.
  if (!first || isEnemy(wielder)) return;
  wielder->weaponTurns = 0;
  wielder->partnerClass = 0;
  wielder->equipment[kWeaponSlot] = wielder->savedWeapon;
  wielder->passives[1] = wielder->passives[2] = 0;
  // A lent trait may have replaced the immunities, so they are read from the class row again.
  wielder->immunities = classRowAt(wielder->classRow).immunities;

  const bool fallen = wielder->hp <= 0;
  if (fallen) first->hp = 0;
  // Lines the snapshot up with the list before returnSkills starts removing entries.
  snapshotSkills(wielder);
  returnSkills(wielder, first, Partner::kFirst);
  if (!second) return;
  if (fallen) second->hp = 0;
  // A form of the same class teaches the same skills, and those stay.
  if (wielder->monsterForm != second->classId) returnSkills(wielder, second, Partner::kSecond);
  wielder->hasSecondPartner = 0;
  wielder->secondPartnerClass = 0;
}
