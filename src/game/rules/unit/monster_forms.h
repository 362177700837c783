// Units that take a monster's form, and monsters that become another unit's weapon. The battle
// decides when, and counts the turns down. Main thread only.
#pragma once

#include "records/status.h"

struct CHARACTER;

/// Gives the unit the look and skills of a monster class. Returns 0 when it has a form already.
int change_UnitMonster(CHARACTER* unit, int form);
/// Returns 0 when it had no form.
int reset_UnitMonster(STATUS* unit);

/// Whether the unit may become a weapon.
int Judge_UnitTypeAmd(const CHARACTER* unit);
int Judge_UnitTypeAmd_(const STATUS* unit);
/// Whether it may join a weapon as the second monster.
int Judge_UnitTypeAmd2(const CHARACTER* unit);
int Judge_UnitTypeAmd2_(const STATUS* unit);
/// Whether an ITEM::anime is that of a monster weapon.
int Judge_WeaponTypeAmd(int anime);

/// The item that the monster becomes, or -1.
int GetMonsterWeaponNo(const CHARACTER* monster);
int GetMonsterWeaponNo2(const STATUS* monster);
/// The weapon type that enemies plan with; it is not always the item's.
int GetMonsterWeaponType(const CHARACTER* monster);
/// The id / 10 of the skills that the monster lends.
int GetMonsterWeaponMagicNo(const STATUS* monster);

/// The records of the monsters that the unit wields; null where there is none.
STATUS* firstPartnerOf(const STATUS* wielder);
STATUS* secondPartnerOf(const STATUS* wielder);

enum class Partner { kFirst, kSecond };
/// Whether the skill is one that the monster lends: the first partner gives the upper half of its
/// group, the second the lower half.
bool lendsSkill(const STATUS* monster, Partner place, int skillId);

/// Whether the monster last previewed takes over part of its wielder's weapon, and what percentage.
inline int amd_twp;
inline int amd_tper;

/// Previews the weapon that the monster would become.
void GetMonsterWeaponNoSt(CHARACTER* monster, ITEM* preview);
/// Adds a wielder's part to the preview just made.
void GetMonsterWeaponNoSt2(const CHARACTER* wielder, ITEM* preview);

/// Makes the monster the wielder's weapon and takes it off the map.
void SetMonsterWeapon(CHARACTER* monster, CHARACTER* wielder);
/// Adds a second monster to that weapon.
void SetMonsterWeapon2(CHARACTER* monster, CHARACTER* wielder);
/// Gives a player's unit its own weapon back. Its partners fall with it if it has fallen.
void ResetMonsterWeapon(STATUS* wielder);
/// The same, but the first partner stays marked as wielded.
void ResetMonsterWeapon_(STATUS* wielder);
