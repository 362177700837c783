// Bringing actors into being, giving them a look, and releasing them.
#include "game/script/ops/actors/life.h"

#include <algorithm>
#include <cstdlib>
#include <span>

#include "game/rules/campaign/campaign.h"
#include "game/rules/campaign/flags.h"
#include "game/rules/campaign/progress.h"
#include "game/rules/combat/result.h"
#include "game/rules/tables.h"
#include "game/rules/unit/creation.h"
#include "game/rules/unit/enemy_outfit.h"
#include "game/rules/unit/monster_forms.h"
#include "game/rules/unit/stats.h"
#include "game/script/ops/actors/selection.h"
#include "game/script/ops/handlers.h"
#include "game/script/services.h"
#include "game/units/map_unit.h"
#include "game/units/objects/sprite_player.h"
#include "game/units/placement.h"
#include "game/units/scene_objects.h"
#include "records/ids/animations.h"
#include "records/ids/classes.h"
#include "records/ids/flags.h"
#include "records/ids/skills.h"
#include "shell/game_config.h"
#include "ui/anime_number.h"

namespace {

// Looks are numbered in bands of this width. Dividing a code by it finds the band, and the band's
// first number serves as the kind.
constexpr int kLookBand = look::kUnit;
constexpr int kOwnPalette = -1;
/// Animations below this dress the shared humanoid.
constexpr int kFirstOwnAnimation = 2000;
// A look above this is bound as an ordinary animation, even if it ends in 3 while cut-ins are on.
constexpr int kLastCutInAnimation = 2999;
/// Where the operations without a variant put a body's second layer.
constexpr int kPlainExtraLayerSlot = 8;
/// Added to the class of a placed unit.
constexpr int kAsInRoster = 10'000;
constexpr int kUsualWeaponLook = 3;

struct Look {
  int kind;
  int value;
  int offset;  ///< Added to the animation's number.
  // True whenever the operation has a variant operand, also for a variant above kLastVariant,
  // where the offset is 0.
  bool takesVariant;
  bool hidden;
};

// The sign means hidden and the rest is band plus value, so -(kUnit + 7) is unit 7, hidden.
// Variants count from 0 but offsets from 1: variant 2 adds 3 to the animation's number, and
// variant 9 adds nothing.
Look lookOf(const Instruction& op, int lastKind) {
  const int code = std::abs(op["look"]);
  // A code beyond the last band stays in that band with a larger value, so a high number is not
  // taken for a kind that the operation doesn't know.
  const int kind = std::min(code / kLookBand * kLookBand, lastKind);
  const bool takesVariant = op.has("variant");
  const int offset = takesVariant && op["variant"] <= kLastVariant ? op["variant"] + 1 : 0;
  return {kind, code - kind, offset, takesVariant, op["look"] < 0};
}

// A unit without a record counts as missing, so callers may read its status without a check of
// their own.
const CHARACTER* modelOf(const Look& wanted, const EVWK& event) {
  const CHARACTER* unit = get_Bchar(wanted.value, &event);
  return unit && unit->status ? unit : nullptr;
}

/// Some classes are coloured by the map unit, not by its record. False for any other class.
bool copyUnitPalette(AO& object, const CHARACTER& model) {
  const int classId = model.status->classId;
  if (classId == cls::kBramble || cls::isGeoSymbol(classId)) {
    recolour(object, model.palette);
    return true;
  }
  if (!cls::isChest(classId)) return false;
  // A chest gets 0 as its first palette and its own colour as the second, and object.palette holds
  // the second one. setSecondPalette keeps to the same rule.
  object.palette = model.palette;
  if (object.player) {
    object.player->SetPal(0, object.palette, kWholeSprite);
    object.player->UpdateGroup();
  }
  return true;
}

// Goes by address, because a scene actor dressed as a unit shares that unit's record and can't be
// told apart by it.
bool isMapUnit(const AO& object) {
  return std::ranges::any_of(Bchr, [&](const CHARACTER& unit) { return &unit == &object; });
}

// The record is shared, not copied, so later changes to the model's record show in the object too.
// The weapon's type and look are copied after set_RenderWepon, so the model's values stand
// whatever that call leaves there.
void standInFor(AO& object, const CHARACTER& model) {
  object.status = model.status;
  object.shownFacing = object.facing = object.modelFacing = model.shownFacing;
  object.set_RenderWepon();
  object.weaponType = model.weaponType;
  object.weaponLook = model.weaponLook;
}

void dressBody(AO& object, int classRow, int offset, int palette) {
  object.set_group(kBodySlot, classRowAt(classRow).anime + offset, palette);
  recolour(object, palette);
}

/// Some of the doubles in Tansy's finale each have a colour of their own; the look files say which.
int finalePalette(int sceneActor) {
  // The key is the scene index that createActor puts in chrNo before it binds the look. A double
  // without a row gets palette 0.
  const auto doubles = gameTables().FINALEdat;
  const auto found = std::ranges::find(doubles, sceneActor, &FinaleDoubleRow::sceneActor);
  return found == doubles.end() ? 0 : found->palette;
}

void bindUnitBody(AO& object, const CHARACTER& model, const Look& wanted, const RESULT* result) {
  const int offset = wanted.offset;
  const STATUS& record = *model.status;
  // Both the finale's colours and Bramble's special case apply just to a cut-in offset with the
  // new skin on. Otherwise the file is bound with kOwnPalette and the record's palette is applied
  // below.
  const bool newCutIn = offset == kCutInOffset && isNewSkin();
  const bool finale = newCutIn && result && result->skillId == skill::kTansyFinale;
  const int palette = finale ? finalePalette(object.chrNo) : record.palette;
  if (newCutIn && record.classId == cls::kBramble) {
    object.set_anmfile2_ex(record.classId, offset, model.palette);
  } else {
    object.set_anmfile2_ex(record.classId, offset, finale ? palette : kOwnPalette);
  }
  // Classes coloured by the map unit are finished here. Going on would paint the record's palette
  // over the unit's.
  if (copyUnitPalette(object, model)) return;
  // Offset 0 with a variant operand means a variant such as 9. Without the operand the offset is 0
  // as well, but then dressBody recolours the object through applyPalette.
  if (wanted.takesVariant && offset == 0) {
    // A variant above 8 recolours only the body.
    object.palette = static_cast<std::int16_t>(palette);
    object.set_group(kBodySlot, classRowAt(model.classRow).anime, palette);
    if (object.player) object.player->UpdateGroup();
    return;
  }
  dressBody(object, model.classRow, offset, palette);
}

bool bindUnit(AO& object, const Look& wanted, const EVWK& event) {
  const CHARACTER* model = modelOf(wanted, event);
  if (!model) return false;
  // A monster form replaces the class's animation entirely, so the class palettes in bindUnitBody
  // are passed over.
  if (const int form = model->status->monsterForm) {
    object.set_anmfile2_ex(form, wanted.offset, kOwnPalette);
  } else {
    bindUnitBody(object, *model, wanted, event.result);
  }
  standInFor(object, *model);
  return true;
}

// Rare and legendary weapons have their colour counted on from the base palette by their rarity
// class, unless they are special. Without a variant operand, the types picked by
// Judge_WeaponTypeAmd use the monster palette instead.
int looseWeaponPalette(const ITEM& weapon, const Look& wanted) {
  if (!wanted.takesVariant && Judge_WeaponTypeAmd(weapon.anime)) return weapon.monsterPalette;
  const bool rare = weapon.rarityClass == kRarityRare || weapon.rarityClass == kRarityLegendary;
  return weapon.palette + (rare && !gJudge_WeaponTypeSpecial(weapon.id) ? weapon.rarityClass : 0);
}

bool bindWeapon(AO& object, const Look& wanted, const EVWK& event) {
  const CHARACTER* model = modelOf(wanted, event);
  if (!model) return false;
  const ITEM& weapon = model->status->equipment[kWeaponSlot];
  // Id 0 is an empty weapon slot. Nothing has been bound yet, so createActor skips the view and
  // the depth as well.
  if (weapon.id == 0) return false;
  object.set_anmfile(weapon.anime, 0, 0);
  object.mapLayer = kNoMapLayer;
  recolour(object, looseWeaponPalette(weapon, wanted));
  return true;
}

/// False, binding nothing, unless the look is a cut-in and a script has asked for those.
bool bindCutIn(AO& object, const Look& wanted) {
  if (wanted.takesVariant || !sIsCutInAnimeFlag) return false;
  // The number is split into family and offset: 2013 is bound as family 2010 with offset 3, while
  // 2014 is refused and left to the caller to bind as it is.
  if (wanted.value % 10 != kCutInOffset || wanted.value > kLastCutInAnimation) return false;
  object.set_anmfile2_ex(wanted.value - kCutInOffset, kCutInOffset, CHECK_ANIME::getAnimeCol());
  return true;
}

void dressHumanoid(AO& object, const Look& wanted) {
  object.set_group(kBodySlot, wanted.value + wanted.offset, kOwnPalette);
  // Isolde has a second layer here. It takes the number without the offset, so a variant changes
  // the body alone.
  if (wanted.value != cls::kIsolde) return;
  const int slot = wanted.takesVariant ? kExtraLayerSlot : kPlainExtraLayerSlot;
  object.set_group(slot, wanted.value, kOwnPalette);
}

void bindAnimation(AO& object, const Look& wanted) {
  // A number below 2000 is a group laid over the shared humanoid, whose file must be bound first.
  // With variant 1, look 1500 puts group 1502 on the body.
  if (wanted.value < kFirstOwnAnimation) {
    object.set_anmfile(anm::kSharedHumanoid, 0, 0);
    dressHumanoid(object, wanted);
  } else if (!bindCutIn(object, wanted)) {
    object.set_anmfile(wanted.value + wanted.offset, 0, 0);
  }
  object.mapLayer = kNoMapLayer;
}

/// False when the unit or weapon to be copied is missing.
bool bindLook(AO& object, const Look& wanted, const EVWK& event) {
  switch (wanted.kind) {
    case look::kUnit: return bindUnit(object, wanted, event);
    case look::kWeaponOf: return bindWeapon(object, wanted, event);
    case look::kClass:
      if (!bindCutIn(object, wanted)) {
        object.set_anmfile2_ex(wanted.value, wanted.offset, kOwnPalette);
      }
      break;
    case look::kItem: object.set_anmfile3(wanted.value); break;
    case look::kAnimation: bindAnimation(object, wanted); break;
    case look::kUnseen:
      object.set_noanmfile(wanted.value, 0, 0);
      object.mapLayer = kNoMapLayer;
      break;
    // A kind without a case binds nothing but still counts as success, so createActor goes on to
    // set the view and the depth.
    default: break;
  }
  return true;
}

Flow createActor(Instruction& op) {
  const int index = op["actor"] - actor::kSceneFirst;
  // An active scene actor is left as it is. To give its number to a new one, a script has to
  // release it first; to dress it anew, change_look will do.
  if (index < 0 || index >= kMaxActorsInScene || sceneObjects.Dchr[index].active)
    return Flow::kContinue;
  AO& object = sceneObjects.Dchr[index];
  // The slot may still point to the record of the unit its last user copied. Of the looks, only
  // that of a unit sets a record again.
  object.status = nullptr;
  object.chrNo = static_cast<std::uint8_t>(index);

  // The form with a variant ends at the animation band, so its higher codes are read as animation
  // numbers and not as unseen actors.
  const Look wanted = lookOf(op, op.has("variant") ? look::kAnimation : look::kUnseen);
  if (bindLook(object, wanted, op.event)) {
    if (wanted.hidden) object.setview(0);
    gUpdateCharDepthOffset(&object);
  }
  return Flow::kContinue;
}

// The counterpart of bindUnit for an actor that already exists. It passes no palette from the
// record, and colours just the classes that copyUnitPalette knows.
void rebindUnit(AO& object, const CHARACTER& model, int offset) {
  const int form = model.status->monsterForm;
  object.set_anmfile4_ex(form ? form : model.status->classId, offset);
  if (!form) copyUnitPalette(object, model);
  standInFor(object, model);
}

// Cut-ins are not looked for here: 2013 stays animation 2013 even while sIsCutInAnimeFlag is on.
void rebindAnimation(AO& object, const Look& wanted) {
  if (wanted.value < kFirstOwnAnimation) {
    object.set_anmfile4(anm::kSharedHumanoid);
    dressHumanoid(object, wanted);
  } else {
    object.set_anmfile4_ex(wanted.value, wanted.offset);
  }
  object.mapLayer = kNoMapLayer;
}

void changeLook(AO& object, const Instruction& op) {
  const Look wanted = lookOf(op, look::kUnseen);
  if (wanted.kind == look::kUnit) {
    const CHARACTER* model = modelOf(wanted, op.event);
    // A missing unit ends the operation before the sign is looked at, so the actor is not hidden
    // either.
    if (!model) return;
    rebindUnit(object, *model, wanted.offset);
  } else if (wanted.kind == look::kClass) {
    object.set_anmfile4_ex(wanted.value, wanted.offset);
    // A scene actor lets go of the unit whose look it wore; a map unit keeps its own record, which
    // the battle reads every frame.
    if (!isMapUnit(object)) object.status = nullptr;
  } else if (wanted.kind == look::kAnimation) {
    rebindAnimation(object, wanted);
  }
  // The kinds without a branch above leave the look alone, but a negative code still hides the
  // actor. A positive one does not bring a hidden actor back.
  if (wanted.hidden) object.setview(0);
}

// The roster is searched by class, so the town forms of Tobin and Pip are turned into the classes
// that the search uses.
int rosterClassOf(int classId) {
  if (classId == cls::kTobinInTown) return cls::kTobin;
  return classId == cls::kPipInTown ? cls::kPip : classId;
}

/// These have a record from the start, which must not show before the story brings them in.
bool hasJoined(int classId) {
  switch (classId) {
    case cls::kVesper: return f_get(flag::kVesperJoined);
    case cls::kLinnet: return f_get(flag::kLinnetJoined);
    case cls::kTobin: return f_get(flag::kTobinJoined);
    case cls::kPip: return f_get(flag::kPipJoined);
    case cls::kMorel: return f_get(flag::kMorelJoined);
    default: return true;
  }
}

void dressAsInRoster(CHARACTER& unit, int classId) {
  const STATUS* member = std::ranges::find(comd.roster, classId, &STATUS::classId);
  // Someone who is not in the roster, or has not joined, stays the fresh unit that char_addTK_
  // made, with the level from the operation.
  if (member == std::end(comd.roster) || !hasJoined(classId)) return;
  // The side marks the record as one of tk_status, to be freed with the unit.
  const std::uint8_t side = unit.status->side;
  *unit.status = *member;
  unit.status->side = side;
  dressBody(unit, unit.classRow, 0, member->palette);
}

Flow placeUnit(Instruction& op) {
  CHARACTER* unit = get_Achar2(op["slot"]);
  if (!unit) return Flow::kContinue;
  // Sign and size carry separate meanings: -10042 places class 42 as it is in the roster, and
  // hides it.
  const int code = std::abs(op["class"]);
  const bool asInRoster = code >= kAsInRoster;
  const int classId = asInRoster ? rosterClassOf(code - kAsInRoster) : code;

  unit->chrNo = static_cast<std::uint8_t>(op["slot"]);
  // The new unit takes over the position and facing that the slot holds now, so these have to be
  // right before the operation runs. A negative result means that no unit was made, and the steps
  // that need one are skipped.
  const bool placed = char_addTK_(unit, classId, op["side"], op["level"], unit->pos.x, unit->pos.y,
                                  unit->pos.z, unit->shownFacing, 0, 0) >= 0;
  if (placed) unit->set_MukiMode3();
  if (placed && asInRoster) dressAsInRoster(*unit, classId);
  if (op["class"] < 0) unit->setview(0);
  return Flow::kContinue;
}

void release(AO& object, const Instruction&) { object.destroy_(); }

Flow removeUnit(Instruction& op) {
  if (CHARACTER* unit = op.unit()) unit->destroy();
  return Flow::kContinue;
}

Flow releaseAll(Instruction&) {
  // Scene actors go before the map units, whose records they may be sharing through standInFor.
  for (AO& object : sceneObjects.Dchr) object.destroy_();
  for (CHARACTER& unit : Bchr) unit.destroy();
  return Flow::kContinue;
}

void setPalette(AO& object, const Instruction& op) {
  // The object remembers the number even when the group operand limits the colour to a part of the
  // sprite.
  object.palette = static_cast<std::int16_t>(op["palette"]);
  applyPalette(object, object.palette, op["group"]);
}

void setSecondPalette(AO& object, const Instruction& op) {
  if (object.player) {
    object.player->SetPal(object.palette, op["palette"], op["group"]);
    object.player->UpdateGroup();
  }
  // For a chest, object.palette stands for the second palette. It changes after SetPal, which
  // still needs the old value as the first palette.
  if (object.status && cls::isChest(object.status->classId)) {
    object.palette = static_cast<std::int16_t>(op["palette"]);
  }
}

void showWeapon(AO& object, const Instruction& op) {
  // Numbers from kItem up name a row of the item table, so kItem + 12 is item 12. Anything lower
  // means the weapon that the actor holds.
  const bool own = op["weapon"] < look::kItem;
  const stcItemDat* row = own ? nullptr : MITEMgetAD(op["weapon"] - look::kItem);
  if (!own && !row) return;
  if (op["mode"] == kUsualWeaponLook) {
    object.set_RenderWepon();
    object.set_groupview(kBodySlot, 1);
  } else if (row) {
    object.set_RenderGroup2(op["mode"], row->anime, row->palette, op["group"]);
  } else if (object.status && object.status->equipment[kWeaponSlot].id != 0) {
    const ITEM& weapon = object.status->equipment[kWeaponSlot];
    object.set_RenderGroup2(op["mode"], weapon.anime, heldWeaponPalette(weapon), op["group"]);
  }
}

Flow setFloorLevel(Instruction& op) {
  const CHARACTER* unit = op.unit();
  if (unit && unit->status) raiseToFloorLevel(*unit->status, op["percent"]);
  return Flow::kContinue;
}

Flow setTalk(Instruction& op) {
  if (CHARACTER* unit = get_Achar2(op["unit"])) {
    unit->eventNo = op["talk"];
    unit->eventArgs[0] = static_cast<std::int16_t>(op["argument"]);
  }
  return Flow::kContinue;
}

// Fills the argument next to the one setTalk fills, so the two operations can come in either
// order.
Flow setTalkFlag(Instruction& op) {
  if (CHARACTER* unit = get_Achar2(op["unit"])) {
    unit->eventArgs[1] = static_cast<std::int16_t>(op["flag"]);
  }
  return Flow::kContinue;
}

void removeMarker(CHARACTER& unit) {
  if (!unit.stateOverlay.player) return;
  unit.stateOverlay.sequence = 0;
  // These calls use the player, so they come before end_obj_destroy.
  unit.stateOverlay.player->RenderStop();
  unit.stateOverlay.player->SetView(false);
  unit.end_obj_destroy();
}

Flow setMarker(Instruction& op) {
  CHARACTER* unit = op.unit();
  if (!unit || !unit->active) return Flow::kContinue;
  // Sequence 0 stands for no marker, so the operation can't show the animation's own sequence 0.
  if (op["sequence"] == 0) {
    removeMarker(*unit);
  } else {
    showResidentMarker(*unit, op["sequence"]);
    // showResidentMarker may end without a player. The level is set here, which leaves it alone
    // for other callers of that function.
    if (unit->stateOverlay.player) unit->stateOverlay.player->SetDrawLevel(kUnitDrawLevel);
  }
  return Flow::kContinue;
}

// The forms with and without a variant share a handler, which tells them apart by whether the
// operand is there.
constexpr Handler kHandlers[] = {
    {"create_actor", createActor},
    {"create_actor_variant", createActor},
    {"change_look", onActor<changeLook>},
    {"change_look_variant", onActor<changeLook>},
    {"place_unit", placeUnit},
    {"release_actor", onActor<release>},
    {"remove_unit", removeUnit},
    {"release_all_actors", releaseAll},
    {"set_palette", onActor<setPalette>},
    {"set_second_palette", onActor<setSecondPalette>},
    {"show_weapon", onActor<showWeapon>},
    {"set_floor_level", setFloorLevel},
    {"set_talk", setTalk},
    {"set_talk_flag", setTalkFlag},
    {"set_marker", setMarker},
    {"reserved_114", ignoreOperation},
    {"reserved_165", ignoreOperation},
};

}  // namespace

void recolour(AO& object, int palette) {
  object.palette = static_cast<std::int16_t>(palette);
  applyPalette(object, palette);
}

void raiseToFloorLevel(STATUS& unit, int percent) {
  // Multiplying before dividing keeps the percentage exact until the last step: 150 percent of
  // level 7 is 1050 / 100, so 10. A small percentage can give 0, as only the upper end is limited.
  const int level = percent * RNKtoLV(&comd.exploredItem, comd.floor) / 100;
  raiseToLevel(&unit, std::min(level, kMaxLevel));
}

void showResidentMarker(CHARACTER& unit, int sequence) {
  unit.end_obj_set();
  unit.stateOverlay.sequence = static_cast<std::uint8_t>(sequence);
  Anm::clsPlayManager3D* marker = unit.stateOverlay.player;
  if (!marker) return;
  marker->animeNo = anm::kResidentMarker;
  marker->sequenceNo = 0;
  marker->palette = marker->palette2 = Anm::kCellPalette;
  // Playing starts on sequence 0, and SetSeq then switches to the one asked for, so the marker is
  // shown after both.
  marker->RenderPlay(0);
  marker->SetSeq(sequence, false, 0);
  marker->SetView(true);
  marker->UpdateGroup();
}

Handlers actorLifeHandlers() { return kHandlers; }
