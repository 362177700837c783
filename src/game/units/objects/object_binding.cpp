// Giving an AO its visual, and taking it away.
#include <algorithm>

#include "game/rules/campaign/flags.h"
#include "game/rules/tables.h"
#include "game/units/objects/anim_object.h"
#include "game/units/objects/model_slots.h"
#include "game/units/objects/sprite_player.h"
#include "records/ids/animations.h"
#include "records/ids/classes.h"
#include "records/ids/flags.h"
#include "shell/game_config.h"

namespace {

constexpr float kStandardShadow = 5.0f;
/// The body that has a second layer.
constexpr int kLayeredBody = cls::kIsolde;
constexpr int kMaskGroup = groupid[10];

// Leaves the object at rest, falling under standard gravity and landing on its ground. The facing
// mode goes back to four views, so a class that needs another must be given it after the binding.
void resetMotion(AO& object) {
  object.landsOnGround = 1;
  object.velocity = {};
  object.gravity = kStandardGravity;
  object.moveFrames = 0;
  object.acceleratedFrames = 0;
  object.speedMode = kSpeedSteady;
  object.verticalMode = kSpeedSteady;
  object.apexCountdown = 0;
  object.curveKind = kCurveNone;
  object.curveSlot = kNoCurveSlot;
  object.spinFrames = 0;
  object.facingMode = kFacingFourWay;
  object.mapLayer = kNoMapLayer;
}

void resetTurret(AO& object) {
  object.objectKind = kObjectNone;
  object.aimedUnit = -1;
  object.turretPitch = object.turretTargetPitch = 0;
  object.turretYaw = object.turretTargetYaw = 0;
}

// Stores values meant to match no real state, so the next frame works everything out again. A
// nonzero shadowDirty makes render refresh the shadow.
void forgetCaches(AO& object) {
  object.lastPlaced = {-1, -1, -1};
  object.shadowDirty = UINT8_MAX;
  object.cachedSector = -1;
  object.cachedPose = UINT16_MAX;
  object.cachedWeaponFacing = UINT8_MAX;
}

/// Notes where the look comes from. Null for a class that the table lacks.
const stcCharacterDat* takeClassRow(AO& object, int classId) {
  // Noted before the lookup, so it is set even for a class without a row.
  object.sourceId = classId;
  const int index = JOBgetIndex(classId);
  // The row, visual kind and palette then keep their earlier values.
  if (index < 0) return nullptr;
  const stcCharacterDat& row = gameTables().jobdat[index];
  object.classRow = index;
  object.visualKind = row.visualKind;
  object.palette = row.palette;
  return &row;
}

void showLayer(const AO& object, int slot, int group, int anime) {
  if (!object.player) return;
  object.player->SetGroupData(slot, group, anime);
  object.player->SetGroupView(group, true);
}

void wearMask(const AO& object, int anime) {
  // Read only while binding, so a change of the flag shows the next time the look is set.
  if (f_get(flag::kUsurperUnmasked)) return;
  // Carries the offset over to the mask's animations: kUsurper + 2 gives kUsurperMask + 2.
  showLayer(object, kExtraLayerSlot, kMaskGroup, anime + anm::kUsurperMask - anm::kUsurper);
}

// The shared animation has to be bound first, since that supplies the player and resets the
// object; the class's own animation then goes in as the body layer.
void dressSharedHumanoid(AO& object, int anime) {
  object.set_anmfile(anm::kSharedHumanoid, object.palette, 0);
  object.set_group(kBodySlot, anime, object.palette);
}

// The counterpart of bindClassSprite for an object that keeps its player: it goes through
// set_anmfile_, which takes no new one from the pool.
void rebindClassSprite(AO& object, const stcCharacterDat& row, int offset) {
  const int anime = row.anime + offset;
  if (row.visualKind != kVisualHumanoid) {
    object.set_anmfile_(anime, row.palette, 0);
    if (row.anime == anm::kUsurper) wearMask(object, anime);
    return;
  }
  object.set_anmfile_(anm::kSharedHumanoid, row.palette, 0);
  showLayer(object, kBodySlot, groupid[kBodySlot], anime);
  if (row.anime == kLayeredBody) {
    showLayer(object, kExtraLayerSlot, groupid[kExtraLayerSlot], anime);
  } else {
    // The player may still show this layer from the class it had before.
    object.set_groupview(kExtraLayerSlot, 0);
  }
}

}  // namespace

// The common end of each successful binding. Depth, shadow, pose, weapon and motion settings are
// overwritten, so callers make theirs afterwards. pos, homePos, groundY and the facing angles are
// left alone, so an object can change its look where it stands.
void resetBinding(AO& object, BoundVisual kind, int anime, int palette, int sequence) {
  object.kind = kind;
  object.active = 1;
  object.visible = 1;
  object.screenLayer = 0;
  object.depthOffset = 0;
  object.animeNo = anime;
  object.palette = palette;
  // Both are set alike, so updateSprite sees no change to act on.
  object.shownSequence = object.wantedSequence = sequence;
  object.shadowWidth = object.shadowDepth = kStandardShadow;
  object.shadowMode = kShadowOnGround;
  object.poseNo = 0;
  object.poseTime = 0;
  object.vanishFrames = 0;
  std::ranges::fill(object.groupHidden, 1);
  object.weaponType = 0;
  object.weaponLook = 0;
  object.moveKind = 0;
  resetMotion(object);
  resetTurret(object);
  forgetCaches(object);
}

void bindClassSprite(AO& object, int anime, bool ownAnimation, int offset) {
  if (ownAnimation) {
    // resetBinding does not touch bodyAnime, so it can be set ahead of the call.
    object.bodyAnime = anime + offset;
    object.set_anmfile(anime + offset, object.palette, 0);
    if (anime == anm::kUsurper + offset) wearMask(object, anime + offset);
    return;
  }
  dressSharedHumanoid(object, anime + offset);
  if (object.bodyAnime == kLayeredBody + offset) {
    object.set_group(kExtraLayerSlot, anime + offset, -1);
  } else {
    object.set_groupview(kExtraLayerSlot, 0);
  }
}

void AO::set_anmfile(int anime, int palette, int sequence) {
  // The old pointer is overwritten without being released, hence the rule that destroy_ comes
  // first.
  player = startWorldPlayer(anime, sequence);
  modelSlot = nullptr;
  resetBinding(*this, kBoundSprite, anime, palette, sequence);
}

void AO::set_anmfile_(int anime, int palette, int sequence) {
  // With the same animation the player runs on without a restart. The test must precede
  // resetBinding, which overwrites animeNo.
  if (player && anime != animeNo) {
    player->animeNo = anime;
    player->sequenceNo = wantedSequence;
    player->palette = player->palette2 = Anm::kCellPalette;
    player->RenderPlay(0);
  }
  resetBinding(*this, kBoundSprite, anime, palette, sequence);
}

void AO::set_anmfile2(int classId) { set_anmfile2_ex(classId, 0, -1); }

void AO::set_anmfile2_ex(int classId, int offset, int chosenPalette) {
  const stcCharacterDat* row = takeClassRow(*this, classId);
  if (!row) {
    // A class without a row uses its id as the animation number, with palette 0.
    set_anmfile(classId, 0, 0);
  } else {
    // Stored in the object first, because the binding functions below take the palette from there.
    // 0 is a valid choice.
    if (chosenPalette >= 0) palette = chosenPalette;
    const bool ownAnimation = row->visualKind != kVisualHumanoid;
    // In the new skin, cut-ins of classes with an animation of their own are also built on the
    // shared humanoid, with the extra layer hidden.
    if (ownAnimation && offset == kCutInOffset && isNewSkin()) {
      dressSharedHumanoid(*this, row->anime + offset);
      set_groupview(kExtraLayerSlot, 0);
    } else {
      bindClassSprite(*this, row->anime, ownAnimation, offset);
    }
  }
  if (player && offset == kCutInOffset) player->depthWrite2d = 0;
  // Comes last, when the player and its layers are in place.
  applyPalette(*this, palette);
}

void AO::set_anmfile3(int itemId) {
  sourceId = itemId;
  const stcItemDat* row = MITEMgetAD(itemId);
  // An unknown item leaves the visual as it is; only sourceId has changed.
  if (!row) return;
  // The index is the distance from the table's start, so the row must point into mitemdat itself.
  classRow = row - gameTables().mitemdat.data();
  visualKind = kVisualMonster;
  set_anmfile(row->anime, row->palette, 0);
}

void AO::set_anmfile4(int classId) { set_anmfile4_ex(classId, 0); }

void AO::set_anmfile4_ex(int classId, int offset) {
  if (const stcCharacterDat* row = takeClassRow(*this, classId)) {
    rebindClassSprite(*this, *row, offset);
  } else {
    set_anmfile_(classId, 0, 0);
  }
  if (!player) return;
  player->SetView(true);
  player->SetDrawLevel(kUnitDrawLevel);
  applyPalette(*this, palette);
}

// job_ still moves and turns such an object, but spriteOf and modelOf give null for it, so the
// display calls have no effect.
void AO::set_noanmfile(int anime, int palette, int sequence) {
  player = nullptr;
  modelSlot = nullptr;
  resetBinding(*this, kBoundMotionOnly, anime, palette, sequence);
}

void AO::destroy_() {
  sourceId = animeNo = bodyAnime = 0;
  active = 0;
  acceleratedFrames = 0;
  speedMode = kSpeedSteady;
  verticalMode = kSpeedSteady;
  if (kind == kBoundSprite) releasePlayer(player);
  if (kind == kBoundModel && modelSlot) {
    // The slot is found by its job, and its effect is told to end. The pointer is cleared because
    // the slot may next serve another object; a second call then does nothing to it.
    off_Char3dObject2(modelSlot->job);
    modelSlot = nullptr;
  }
}
