// The ceremony of the item world's court: the accused are shown, convicted and rewarded.
#include <algorithm>
#include <vector>

#include "game/battle/stage/gates.h"
#include "game/map/ground.h"
#include "game/rules/campaign/campaign.h"
#include "game/rules/item/creation.h"
#include "game/rules/tables.h"
#include "game/rules/unit/monster_forms.h"
#include "game/script/extended/gifts.h"
#include "game/script/extended/kinds.h"
#include "game/script/ops/actors/life.h"
#include "game/units/objects/sprite_player.h"
#include "game/units/scene_objects.h"
#include "records/ids/animations.h"
#include "shell/draw/windows.h"
#include "texts/script_events.h"

namespace {

enum Step { kShowAccused, kConvict, kReward, kConvictHarshly };
enum Reparation { kItemReparation = 1, kMoneyReparation, kManaReparation };

constexpr GroundPoint kDock{294, 258};
constexpr GroundPoint kWeaponRack{305, 254};
constexpr float kTowerStorey = 14;
constexpr int kWeaponSequence = 11;
constexpr int kMaxConvictions = 300;
constexpr int kMaxAwardedMana = 99'999;

/// How a weapon lies on the rack, by its type.
struct RackPose {
  float tilt;
  float height;  ///< Negative, as y points down.
};

// Indexed by the weapon's category, so the rows must keep that order. Row 0 also serves categories
// beyond the table.
constexpr RackPose kRackPoses[] = {{0, 0},   {110, -10}, {-45, -6}, {-45, -6},
                                   {90, -8}, {0, -10},   {0, -14},  {-45, -6}};

// Turns roster numbers into pointers into the roster itself, so that what convict writes is kept.
// The count is held to the array's size, and numbers outside the roster are skipped, so the result
// can be shorter than `count`.
template <class Slots>
std::vector<STATUS*> rosterUnits(const Slots& slots, int count) {
  std::vector<STATUS*> units;
  for (int i = 0; i < count && i < std::ssize(slots); ++i) {
    const int slot = slots[i];
    if (slot >= 0 && slot < kRosterSize) units.push_back(&comd.roster[slot]);
  }
  return units;
}

std::vector<STATUS*> tower() {
  return rosterUnits(courtStack.JudgeStatusId, courtStack.JudgeStatusIds);
}
std::vector<STATUS*> wieldedMonsters() {
  return rosterUnits(courtStack.JudgeStatusId2, courtStack.JudgeStatusId2s);
}

// Removes the shadow, turns the object to 0 in all three facing fields so that no turn is left to
// play, and stops its fall before it is put in place.
void holdStill(AO& object, WorldPos point) {
  object.shadowMode = kShadowNone;
  object.turnStart = object.shownFacing = object.facing = 0;
  object.gravity = 0;
  object.velocity.y = 0;
  object.moveto(point.x, point.y, point.z, 0);
  object.home();
}

// Clears the object before loading the unit's sprites, as it may still hold someone from an
// earlier scene.
void showInDock(AO& object, const STATUS& unit, int pose, float y) {
  object.destroy_();
  object.set_anmfile2(unit.classId);
  object.facingMode = kFacingFourWay;
  object.poseNo = static_cast<std::int16_t>(pose);
  holdStill(object, {kDock.x, y, kDock.z});
}

/// Returns the height on which the next weapon lies.
float showOnRack(AO& object, const STATUS& monster, float y) {
  // A throwaway item, made only to learn the category and the animation of the monster's weapon
  // form.
  ITEM weapon;
  MakeItem(&weapon, GetMonsterWeaponNo2(&monster), 0, 0);
  const RackPose pose = kRackPoses[weapon.category < std::size(kRackPoses) ? weapon.category : 0];
  object.destroy_();
  object.set_anmfile(weapon.anime, 0, 0);
  // The weapon takes the monster's own palette, so it has to be recoloured after the animation is
  // set.
  recolour(object, monster.palette);
  object.facingMode = weapon.category == kWeaponGun ? kFacingFourWay : kFacingFixed;
  object.wantedSequence = kWeaponSequence;
  showWantedSequence(object, false, 0);
  if (pose.tilt != 0) object.rotatez(pose.tilt, 0, 0, 0);
  object.zplus(200, 1);
  // A fist weapon is drawn 2 lower, but the height returned is still counted from `y`, so the rest
  // of the pile does not shift.
  holdStill(object, {kWeaponRack.x, weapon.category == kWeaponFist ? y + 2 : y, kWeaponRack.z});
  return y + pose.height;
}

// Stacks the accused and the tower on the dock and piles the wielded monsters' weapons on the
// rack. Both share the objects of Dchr, the tower first, so the weapons get what is left and any
// excess is not shown.
void showAccused(const STATUS& accused) {
  const float ground = get_hy(kDock.x, kDock.z, kAnyLayer);
  const auto units = tower();
  // The accused always takes the lowest place, and carries when the tower has more than one unit.
  // The loop below therefore starts at the tower's second entry.
  showInDock(sceneObjects.Dchr[0], accused, units.size() > 1 ? action::kCarry : action::kStand,
             ground);

  std::size_t next = 1;
  for (; next < units.size() && next < std::size(sceneObjects.Dchr); ++next) {
    // Only the topmost unit is carried without carrying. In a tower of three, the heights are
    // ground, ground - 14 and ground - 28, with the last one as kCarried.
    const int pose = next + 1 == units.size() ? action::kCarried : action::kCarry;
    showInDock(sceneObjects.Dchr[next], *units[next], pose,
               ground - kTowerStorey * static_cast<float>(next));
  }
  // The pile starts 3 above the ground, and each weapon returns the height for the next: after one
  // with a height of -10, the next lies at ground - 13.
  float y = ground - 3;
  for (const STATUS* monster : wieldedMonsters()) {
    if (next < std::size(sceneObjects.Dchr)) y = showOnRack(sceneObjects.Dchr[next++], *monster, y);
  }
}

// Charges everyone in the court's two lists, the tower and the wielded monsters, with the same
// number of crimes.
void convict(int crimes) {
  for (const auto& units : {tower(), wieldedMonsters()}) {
    for (STATUS* unit : units) {
      // The sum is made as an int and limited before it is narrowed, so it cannot wrap round in
      // the smaller field.
      unit->crimes = static_cast<std::uint8_t>(std::min(unit->crimes + crimes, kMaxCrimes));
      unit->convictions =
          static_cast<std::int16_t>(std::min(unit->convictions + crimes, kMaxConvictions));
    }
  }
}

void awardItem(int itemId) {
  ITEM gift;
  MakeItem(&gift, itemId, 3, 0);
  // Tells only whether the bag or the warehouse took it; an item left to the shop is announced as
  // having no room.
  if (storeItemOrShelve(gift) == Stored::kNowhere) {
    showItem(kPresentation, MjColr, text::kNoRoomForReparation, gift);
  } else {
    showItem(kPresentation, MjColb, text::kReparationGranted, gift);
  }
}

void reward(STATUS& accused, const stcJudgmentDat& verdict) {
  // The meaning of this field depends on the reparation: an item's id, a sum of money or an amount
  // of mana.
  const int amount = verdict.threshold;
  if (verdict.reparation == kItemReparation) {
    awardItem(amount);
  } else if (verdict.reparation == kMoneyReparation) {
    gainMoney(amount);
    showAmount(kPresentation, MjColb, amount, text::kMoneyUnit, text::kReparationGranted);
  } else if (verdict.reparation == kManaReparation) {
    // The limit is on what the court gives: it takes nothing from a unit that has more.
    const auto raised =
        std::min<std::int64_t>(std::int64_t{accused.mana} + amount, kMaxAwardedMana);
    // With 99,990 mana, a grant of 50 ends at 99,999. A unit that already has 120,000 keeps it,
    // because the larger value wins.
    accused.mana = std::max(accused.mana, static_cast<std::int32_t>(raised));
    showAmount(kPresentation, MjColb, amount, text::kManaUnit, text::kReparationGranted);
  }
}

void judgment(ExtendedCall call) {
  if (comd.judgedSlot >= kRosterSize) return;
  STATUS& accused = comd.roster[comd.judgedSlot];
  // Returns before the verdict is looked up, so the accused can be shown without a valid judgment
  // row.
  if (call.sub == kShowAccused) return showAccused(accused);
  if (comd.judgmentRow >= std::ssize(gameTables().JUDGMENTdat)) return;
  const stcJudgmentDat& verdict = gameTables().JUDGMENTdat[comd.judgmentRow];
  if (call.sub == kConvict) convict(verdict.crimes);
  // Multiplied before it is halved, so that less is lost to rounding: 5 crimes become 15 / 2 = 7,
  // where 3 * (5 / 2) would give 6.
  if (call.sub == kConvictHarshly) convict(3 * verdict.crimes / 2);
  if (call.sub == kReward) reward(accused, verdict);
}

constexpr ExtendedHandler kKinds[] = {{"judgment", judgment}};

}  // namespace

ExtendedHandlers judgmentKinds() { return kKinds; }
