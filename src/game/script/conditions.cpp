// The values that a script can test: game flags, and queries about the pad, the action and its
// units.
#include <algorithm>
#include <cstdlib>
#include <optional>

#include "game/rules/campaign/campaign.h"
#include "game/rules/campaign/flags.h"
#include "game/rules/campaign/progress.h"
#include "game/rules/combat/result.h"
#include "game/rules/tables.h"
#include "game/rules/unit/monster_forms.h"
#include "game/rules/world_camera.h"
#include "game/script/operands.h"
#include "game/script/script.h"
#include "game/units/grid/cells.h"
#include "game/units/grid/geometry.h"
#include "game/units/map_unit.h"
#include "library/anim/bank.h"
#include "records/ids/animations.h"
#include "records/ids/classes.h"
#include "records/ids/pad.h"
#include "shell/input/pad.h"
#include "shell/script_operands.h"

namespace {

constexpr int kBlockSize = 100;
constexpr int kStandardCameraDistance = 750;
constexpr int kBannerTable = 16;
// The button queries compare with exactly this value, so another non-zero answer of isPadPush
// reads as not pressed.
constexpr int kRepeatPulse = 1;
// Indexed by the distance from kButtonFirst, so the order must follow the query numbers.
constexpr pad::Bits kQueriedButtons[] = {pad::kMenu, pad::kConfirm, pad::kCancel, pad::kSquare,
                                         pad::kUp,   pad::kRight,   pad::kDown,   pad::kLeft};

// Quarter turns: 0 around zero, 1 around 90, 3 around -90, and 2 for all the rest. Expects -180 to
// 180: an angle of 270 would give 2, though -90 gives 3.
int quadrantOf(int degrees) {
  if (degrees >= -44 && degrees <= 45) return 0;
  if (degrees >= 46 && degrees <= 135) return 1;
  return degrees >= -135 && degrees <= -45 ? 3 : 2;
}

// The mask wraps negative differences: quadrant 0 seen from quadrant 3 is -3, which becomes 1.
int quadrantFrom(int degrees, int quadrant) { return (quadrantOf(degrees) - quadrant) & 3; }

/// A map unit, or the event's own actor whatever that is.
const AO* subjectOf(const EVWK& event, int operand) {
  return operand == actor::kOwn ? event.ownActor : get_Bchar(operand, &event);
}

// What can be asked about an actor with a unit record.

const ITEM& weaponOf(const AO& unit) { return unit.status->equipment[0]; }

// Needs only the class row, not a unit record, so askBlock can ask it directly. A row outside the
// table counts as kind 0.
int visualKindOf(const AO& unit) {
  return unit.classRow >= 0 && unit.classRow < std::ssize(gameTables().jobdat)
             ? gameTables().jobdat[unit.classRow].visualKind
             : 0;
}

// The type is the hundreds of the weapon's id, so 312 is type 3 and an empty slot is type 0.
// Whatever is not humanoid has the monster type, whatever it holds.
int weaponTypeOf(const AO& unit) {
  return visualKindOf(unit) != kVisualHumanoid ? kWeaponMonster : weaponOf(unit).id / 100;
}

// Used for kActorWeaponType. The block query kWeaponTypeOf goes to weaponTypeOf instead, without
// this exception.
int shownWeaponTypeOf(const AO& unit) {
  return unit.status->classId == cls::kMaskedKnight ? kWeaponMonster : weaponTypeOf(unit);
}

// An id of 0 is an empty slot, whose category is not looked at.
int holdsAxe(const AO& unit) { return weaponOf(unit).id && weaponOf(unit).category == kWeaponAxe; }
int isMarked(const AO& unit) { return unit.status->bossMark >= 0; }
int isHero(const AO& unit) { return unit.status->classId == comd.heroClass; }
int familyOf(const AO& unit) { return cls::family(unit.status->classId); }
int weaponIdOf(const AO& unit) { return weaponOf(unit).id; }

// Read as a signed byte, so 255 comes out as -1, the value that kMonsterWeaponPalette also gives
// for a missing record.
int monsterPaletteOf(const AO& unit) {
  return static_cast<std::int8_t>(weaponOf(unit).monsterPalette);
}

// A unit in a monster form answers with the animation of that form's row, or 0 if the form has no
// row.
int animationOf(const AO& unit) {
  const int form = unit.status->monsterForm;
  if (form == 0) return unit.status->anime;
  const stcCharacterDat* row = JOBgetAD(form);
  return row ? row->anime : 0;
}

// The order of the tests matters: monster weapons have a palette field of their own, special ones
// use their palette as it is, and the rest add their rarity, so palette 4 with rarity 2 gives 6.
// The sum is an int and doesn't wrap at 256.
int weaponPaletteOf(const AO& unit) {
  const ITEM& weapon = weaponOf(unit);
  if (weapon.id == 0) return 0;
  if (Judge_WeaponTypeAmd(weapon.anime)) return monsterPaletteOf(unit);
  const auto palette = static_cast<std::uint8_t>(weapon.palette);
  if (gJudge_WeaponTypeSpecial(weapon.id)) return palette;
  return palette + static_cast<std::uint8_t>(weapon.rarityClass);
}

// The questions read unit.status without a test, so they must be asked through here. An actor
// without a record gets `missing`.
int askRecord(const EVWK& event, int operand, int (*question)(const AO&), int missing = 0) {
  const AO* unit = subjectOf(event, operand);
  return unit && unit->status ? question(*unit) : missing;
}

int secondPartnerPalette(const EVWK& event) {
  const CHARACTER* unit = get_Bchar(actor::kActing, &event);
  if (!unit || !unit->status || !unit->status->hasSecondPartner) return 0;
  const auto records = unit->side ? std::span<STATUS>(tk_status) : std::span<STATUS>(comd.roster);
  // A negative slot turns into a huge unsigned number, so the one comparison below rejects both
  // ends.
  const auto slot = static_cast<std::size_t>(unit->status->secondPartnerSlot);
  return slot < records.size() ? static_cast<std::int8_t>(records[slot].palette) : 0;
}

// Steps along x plus steps along z, between home positions: from cell (2, 3) to (5, 1) it is 3 + 2
// = 5. A missing unit gives 0, the same as a shared cell.
int cellDistance(const AO* from, const AO* to) {
  if (!from || !to) return 0;
  return std::abs(cellAt(from->homePos.x) - cellAt(to->homePos.x)) +
         std::abs(cellAt(from->homePos.z) - cellAt(to->homePos.z));
}

// The two ways in which the hundred numbers of a block name actors.

int actorInRange(int place, int last) {
  // Place 99 stands for `last`, the others for area cells.
  return place == kBlockSize - 1 ? last : actor::kAreaCellFirst + place;
}

// Places 0 to 50 are area cells and 51 to 97 count up from kActing, so 53 is kActing + 2. The last
// two are the first target and the acting unit.
int actorInFamily(int place) {
  constexpr int kActingFirst = 51;
  if (place < kActingFirst) return actor::kAreaCellFirst + place;
  if (place == kBlockSize - 2) return actor::kFirstTarget;
  return place == kBlockSize - 1 ? actor::kActing : actor::kActing + place - kActingFirst;
}

// Splits the number into a question and a place: 1234 is place 34 of block 1200. The block
// constants must therefore be multiples of 100.
std::optional<int> askBlock(const EVWK& event, int number) {
  const int place = number % kBlockSize;
  const int inRange = actorInRange(place, actor::kActing);
  const int inFamily = actorInFamily(place);
  const AO* member = subjectOf(event, inFamily);
  switch (number - place) {
    // Missing actors give -1, because 0 is a kind that visualKindOf can return.
    case query::kVisualKindOf: return member ? visualKindOf(*member) : -1;
    case query::kOnGroundOf: return get_Bland(get_Achar(inRange, &event));
    case query::kHoldsAxeOf:
      // Place 99 is the first target here, not the acting unit as in the other range queries.
      return askRecord(event, actorInRange(place, actor::kFirstTarget), holdsAxe);
    case query::kDistanceOf:
      // Takes each place as an offset from the first area cell, 99 included.
      return cellDistance(get_Achar(actor::kActing, &event),
                          get_Achar(actor::kAreaCellFirst + place, &event));
    case query::kWeaponTypeOf: return askRecord(event, inRange, weaponTypeOf);
    case query::kIsMarkedOf: return askRecord(event, inRange, isMarked);
    case query::kIsHeroOf: return askRecord(event, inRange, isHero);
    case query::kFamilyOf:
      // Mixes both schemes: place 98 is the first target, the others follow actorInRange.
      return askRecord(event, place == kBlockSize - 2 ? actor::kFirstTarget : inRange, familyOf);
    case query::kPaletteOf: return member ? member->palette : 0;
    case query::kAnimationOf: return askRecord(event, inFamily, animationOf);
    case query::kWeaponOf: return askRecord(event, inFamily, weaponIdOf);
    case query::kWeaponPaletteOf: return askRecord(event, inFamily, weaponPaletteOf);
    default: return std::nullopt;
  }
}

// An event may run without a result; the queries about it then answer 0. An empty optional means
// that the number is no query of this group, which differs from an answer of 0.
std::optional<int> askAction(const EVWK& event, int number) {
  const RESULT* result = event.result;
  if (number >= query::kAreaCellTakenFirst && number <= query::kAreaCellTakenLast) {
    return result && result->cellUnit[number - query::kAreaCellTakenFirst] >= 0;
  }
  switch (number) {
    // Gives the hit value itself, not just yes or no.
    case query::kFirstTargetHit: return result ? result->hit[0] : 0;
    case query::kMessagesShown: return result && result->messagesShown != 0;
    case query::kAnyTargetHit:
      return result && std::any_of(result->hit, result->hit + targetsOf(event).size(),
                                   [](int hit) { return hit > 0; });
    case query::kFacing: return quadrantOf(event.facing);
    // Taking off the camera's quadrant makes the answer relative to the view.
    case query::kFacingOnScreen: return quadrantFrom(event.facing, getWr(&BWadm));
    case query::kFacingFromStart:
      return quadrantFrom(event.facing, static_cast<int>(event.startRotY));
    case query::kActorFacingOnScreen: {
      const AO* unit = subjectOf(event, actor::kActing);
      return unit ? quadrantFrom(unit->facing, getWr(&BWadm)) : 0;
    }
    case query::kActorWeaponType: return askRecord(event, actor::kActing, shownWeaponTypeOf);
    case query::kMonsterWeaponPalette:
      return askRecord(event, actor::kActing, monsterPaletteOf, -1);
    case query::kSecondPartnerPalette: return secondPartnerPalette(event);
    default: return std::nullopt;
  }
}

// Needs no event, so get_flag can ask it first.
std::optional<int> askGame(int number) {
  if (number >= query::kButtonFirst && number <= query::kButtonLast) {
    return PAD::isPadPush(kQueriedButtons[number - query::kButtonFirst], true) == kRepeatPulse;
  }
  switch (number) {
    case query::kChoice: return script.talk.selection;
    case query::kDevilLevel: return comd.devilLevel;
    case query::kCameraZoomed: return comd.cameraDistance != kStandardCameraDistance;
    case query::kStage: return comd.currentStage.id;
    case query::kStageRuleValue: {
      const RuleScheduleRow* row = DKTABLEgetAD(comd.currentStage.id);
      return row ? row->scriptValue : 0;
    }
    case query::kMapWeight: return gGetMapWeightLevel();
    case query::kMapKind: return static_cast<std::int8_t>(comd.mapKind);
    case query::kBannersLoaded:
      return g_AnmAdmTbl[kBannerTable].mGetVa1ByFileId(anm::kBanners) != nullptr;
    case query::kAlways: return 1;
    default: return std::nullopt;
  }
}

}  // namespace

// The first byte tells how to read the number after it. An immediate is cut to 16 signed bits, so
// 65535 becomes -1. A lookup goes through the three groups of queries, and the first answer wins;
// a game flag is read only when its number belongs to none of them. Other kinds give 0.
int get_flag(const EVWK* evwk, const std::uint8_t* p) {
  const int number = read_s(p + 1);
  if (p[0] == bytecode::kImmediate) return static_cast<std::int16_t>(number);
  if (p[0] != bytecode::kLookup) return 0;
  if (const auto answer = askGame(number)) return *answer;
  if (const auto answer = askAction(*evwk, number)) return *answer;
  return askBlock(*evwk, number).value_or(f_get(number));
}
