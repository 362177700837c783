// The layers of a sprite: its body, and the seven weapon types that it may hold.
#include <algorithm>
#include <iterator>
#include <span>

#include "game/rules/campaign/progress.h"
#include "game/rules/tables.h"
#include "game/rules/unit/monster_forms.h"
#include "game/units/objects/anim_object.h"
#include "game/units/objects/sprite_player.h"
#include "records/ids/classes.h"
#include "records/status.h"
#include "ui/anime_number.h"

namespace {

// A weapon's slot is its WeaponType.
constexpr int kNoWeaponSlot = -1;

/// Modes of set_RenderGroup.
enum LayerMode { kWeaponAlone = 1, kWeaponWithBody = 2 };

// Guards the lookups in groupid, whose 11 entries allow slots 0 to 10; kNoWeaponSlot fails here.
bool isSlot(int slot) { return slot >= 0 && slot < std::ssize(groupid); }

// Without a player the view call does nothing, but groupHidden is still recorded. set_WeponMuki
// reads it later to restore what was hidden. The slot must be valid, as it indexes groupHidden
// unchecked.
void showSlot(AO& object, int slot, bool shown) {
  object.set_groupview(slot, shown);
  object.groupHidden[slot] = !shown;
}

/// Shows one weapon slot, or none, and hides the others.
void showOnlyWeapon(AO& object, int shownSlot) {
  for (int slot = kWeaponFist; slot <= kWeaponStaff; ++slot) {
    showSlot(object, slot, slot == shownSlot);
  }
}

void showWeaponLayer(AO& object, int slot, int mode, int anime, int palette) {
  // This has to come before the hiding below, because set_group makes its slot visible whatever
  // the mode is.
  if (slot != kNoWeaponSlot) object.set_group(slot, anime, palette);
  showOnlyWeapon(object, mode == kWeaponAlone || mode == kWeaponWithBody ? slot : kNoWeaponSlot);
  showSlot(object, kBodySlot, mode != kWeaponAlone);
}

void holdWeapon(AO& object, int slot, const ITEM& weapon, int anime) {
  object.set_group_wep(slot, anime, heldWeaponPalette(weapon), 0);
  if (weapon.refreshGroups && object.player) object.player->UpdateGroup();
}

/// The four-way sector, also for an object that has eight views or a scripted sequence.
int weaponSector(const AO& object) {
  // The results follow the order of kFourViews. The remainder keeps its sign, so sequence -27
  // gives -7 and sector 2, while views without a case of their own count as sector 0.
  if (object.facingMode == kFacingFourWay) return object.facingSector;
  switch (object.wantedSequence % 10) {
    case 7: return 1;
    case -7: return 2;
    case -1: return 3;
    default: return 0;
  }
}

// Each grip row holds one bit per weapon slot, with one mask for sectors 0 and 3 and another for 1
// and 2. Mirrored sectors invert the answer: with mask 4, slot 2 uses the second sprite in sector
// 1 but not in sector 2. A body without a row uses it in the mirrored sectors only.
bool usesSecondSprite(int slot, int body, int sector) {
  if (slot == kWeaponGun) return false;
  const auto grips = gameTables().GRIPdat;
  const auto grip = std::ranges::find(grips, body, &GripRow::body);
  const int kinds = grip == grips.end() ? 0 : sector == 0 || sector == 3 ? grip->front : grip->side;
  const bool listed = (kinds >> slot & 1) != 0;
  const bool mirrored = sector >= 2;
  return listed != mirrored;
}

}  // namespace

void AO::set_group(int slot, int anime, int groupPalette) {
  if (!player || !isSlot(slot)) return;
  const int converted = CHECK_ANIME::ConvertAnimeNo(anime, groupPalette);
  player->SetGroupData(slot, groupid[slot], converted);
  player->SetGroupView(groupid[slot], true);
  applyPalette(*this, groupPalette, groupid[slot]);
  // The converted number is kept, and usesSecondSprite looks the body up by it.
  if (slot == kBodySlot) bodyAnime = converted;
}

// Unlike set_group, this takes the animation number unconverted. For the body slot it ignores the
// palette arguments and colours the whole sprite with the object's own palette.
void AO::set_group_wep(int slot, int anime, int groupPalette, int paletteOffset) {
  if (!player || !isSlot(slot)) return;
  player->SetGroupData(slot, groupid[slot], anime);
  player->SetGroupView(groupid[slot], true);
  if (slot == kBodySlot) {
    applyPalette(*this, palette);
    bodyAnime = anime;
  } else {
    applyPalette(*this, groupPalette + paletteOffset, groupid[slot]);
  }
}

void AO::set_groupview(int slot, int on) {
  if (!player || !isSlot(slot)) return;
  player->SetGroupView(groupid[slot], on == 1);
  player->UpdateGroup();
}

void AO::set_RenderWepon() {
  if (!status) return;
  const ITEM& weapon = status->equipment[kWeaponSlot];
  int slot = kNoWeaponSlot;
  if (weapon.id != 0) {
    // No sector has this value, so the next set_WeponMuki cannot take the new weapon for one
    // already turned.
    cachedWeaponFacing = UINT8_MAX;
    if (weapon.category >= kWeaponFist && weapon.category <= kWeaponStaff) {
      slot = weapon.category;
      holdWeapon(*this, slot, weapon, weapon.anime);
    }
  }
  // With no weapon, or a category outside the seven types, the slot is still kNoWeaponSlot and
  // every weapon layer is hidden.
  showOnlyWeapon(*this, slot);
}

void AO::set_WeponMuki() {
  if (!status) return;
  const ITEM& weapon = status->equipment[kWeaponSlot];
  // The special weapon of each type is number 60 of that type's hundred.
  if (weapon.id % 100 != 60 || weapon.id / 100 > kWeaponStaff) return;
  const int sector = weaponSector(*this);
  if (sector == cachedWeaponFacing) return;
  cachedWeaponFacing = sector;

  // Weapon 60 divides to 0 and is raised to the first type; 260 gives 2.
  const int heldSlot = std::max<int>(weapon.id / 100, kWeaponFist);
  const bool second =
      !Judge_WeaponTypeAmd(weapon.anime) && usesSecondSprite(heldSlot, bodyAnime, sector);
  holdWeapon(*this, heldSlot, weapon, weapon.anime + second);
  // holdWeapon has just made its group visible, so the recorded hidden flags are applied again.
  // Otherwise a weapon hidden by a layer mode would reappear when the object turns.
  for (int slot = kWeaponFist; slot <= kWeaponStaff; ++slot) {
    set_groupview(slot, !groupHidden[slot]);
  }
}

void AO::set_RenderGroup(int mode, int anime) {
  // Each weapon type has 400 animations, and the staves the rest.
  constexpr int kFirstWeaponAnime = 3000;
  constexpr int kWeaponAnimeEnd = 6000;
  int slot = kNoWeaponSlot;
  if (anime >= kFirstWeaponAnime && anime < kWeaponAnimeEnd) {
    // Animation 3850 gives 850 / 400 = 2, the second type after the fist. 5900 would give 7 steps
    // and is capped at the staff. Numbers outside the range leave no slot, so only the body can
    // show.
    slot = std::min<int>(kWeaponFist + (anime - kFirstWeaponAnime) / 400, kWeaponStaff);
  }
  showWeaponLayer(*this, slot, mode, anime, -1);
}

void AO::set_RenderGroup2(int mode, int anime, int groupPalette, int group) {
  // The subtraction works because the weapon groups in groupid are consecutive numbers in slot
  // order. For another group the weapons are hidden and the body keeps its visibility.
  const int slot = group - groupid[kWeaponFist] + kWeaponFist;
  if (slot >= kWeaponFist && slot <= kWeaponStaff) {
    showWeaponLayer(*this, slot, mode, anime, groupPalette);
  } else {
    showOnlyWeapon(*this, kNoWeaponSlot);
  }
}

void AO::set_MukiMode3() {
  if (!status) return;
  if (status->classId == cls::kRestrictedGuestA || status->classId == cls::kRestrictedGuestB) {
    facingMode = kFacingOwnBack;
  }
}

int heldWeaponPalette(const ITEM& weapon) {
  if (Judge_WeaponTypeAmd(weapon.anime)) return weapon.monsterPalette + weapon.palette;
  return weapon.palette + (gJudge_WeaponTypeSpecial(weapon.id) ? 0 : weapon.rarityClass);
}
