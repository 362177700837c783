// An AO's display controls and its steps in each frame.
#include "game/units/objects/anim_object.h"

#include <algorithm>
#include <cstdlib>

#include "game/rules/campaign/campaign.h"
#include "game/units/effects/effect3d.h"
#include "game/units/grid/geometry.h"
#include "game/units/objects/model_slots.h"
#include "game/units/objects/sprite_player.h"
#include "library/legacy_pad.h"
#include "library/model/works.h"

namespace {

// World units a frame. As y points down, subtracting it from pos.y lifts the object.
constexpr float kClimbSpeed = 1.5f;
constexpr int kShadowDepthBias = 100;

// Gates the sprite calls by kind, so an object bound to a model or to motion alone gets null here
// and they do nothing.
Anm::clsPlayManager3D* spriteOf(const AO& object) {
  return object.kind == kBoundSprite ? object.player : nullptr;
}

// The slot is tested as well as the kind, because destroy_ clears modelSlot but leaves kind as it
// was.
stcEffectWork* modelOf(const AO& object) {
  return object.kind == kBoundModel && object.modelSlot ? object.modelSlot->instance : nullptr;
}

WorldPos worldPosOf(const Anm::clsPlayManager3D& player) {
  float xyz[3];
  player.GetWorldPos(xyz);
  return {xyz[0], xyz[1], xyz[2]};
}

// A positive vertical speed moves down. In steady mode gravity adds to the speed each frame; in
// the other modes gravity holds a base speed, and the speed is worked out afresh as that base
// times verticalMultiplier.
void fall(AO& object, bool climb) {
  if (object.verticalMode != kSpeedSteady) {
    object.velocity.y = object.verticalMultiplier * object.gravity;
  } else {
    object.velocity.y += object.gravity;
  }
  object.pos.y += object.velocity.y;
  // A rising object is let through even below groundY, so a jump that starts under the ground is
  // not cut off.
  if (object.pos.y <= object.groundY || object.velocity.y <= 0) return;

  if (climb) {
    object.velocity.y = 0;
    // Gravity has already pushed the object down in this frame, so the net rise is less than 1.5.
    // The next line stops it at groundY: with the ground at 0, an object that gets to -0.5 is put
    // back to 0.
    object.pos.y -= kClimbSpeed;
    if (object.groundY > object.pos.y && object.landsOnGround > 0) object.pos.y = object.groundY;
  } else if (object.landsOnGround > 0) {
    object.pos.y = object.groundY;
    object.velocity.y = 0;
  }
}

// The pose is tested together with the first mode, so kPoseFourWay overrides the other modes. With
// kFacingFixed and another pose nothing turns here.
void face(AO& object, WORLD_ADM* camera) {
  if (object.facingMode == kFacingFourWay || object.poseNo == kPoseFourWay) {
    object.muki(camera);
  } else if (object.facingMode == kFacingEightWay) {
    object.muki2(camera);
  } else if (object.facingMode == kFacingOwnBack) {
    object.muki3(camera);
  }
}

/// Poses that lie close together are variants of one movement, which runs on through the change.
bool continuesMovement(int wanted, int shown) {
  // Compares tens, without signs. 105 against 12 gives 10 - 1 = 9 and runs on; 110 against 12
  // gives 11 - 1 = 10 and starts afresh.
  return std::abs(std::abs(wanted) / 10 - std::abs(shown) / 10) <= 9;
}

// The sequence is settled before the early return for an unmoved object, so a standing object can
// still change its animation.
void updateSprite(AO& object, Anm::clsPlayManager3D& player) {
  if (object.wantedSequence != object.shownSequence) {
    showWantedSequence(object, continuesMovement(object.wantedSequence, object.shownSequence),
                       object.sequenceOption);
  }
  // The second comparison asks the player itself, so a player that was moved by other means is put
  // back even when the object stood still.
  if (object.lastPlaced == object.pos && object.lastPlaced == worldPosOf(player)) return;
  player.SetPos(object.pos.x, object.pos.y, object.pos.z, 0);
  object.shadowDirty = 1;
  object.lastPlaced = object.pos;
}

void refreshShadow(AO& object, Anm::clsPlayManager3D& player) {
  // The larger y is the lower place, so kShadowAtLowest follows an object that has sunk below its
  // ground.
  const float ground = object.shadowMode == kShadowAtLowest ? std::max(object.pos.y, object.groundY)
                                                            : object.groundY;
  // The hero's shadow has a height of its own, so that it does not flicker against another's.
  player.shadowHeight = ground - (object.bodyAnime == comd.heroAnime ? 0.4f : 0.5f);
  player.shadowWidth = object.shadowWidth;
  player.shadowDepth = object.shadowDepth;
  player.shadowDepthOffset = kShadowDepthBias;
  object.shadowDirty = 0;
}

}  // namespace

void AO::setview(int on) {
  if (Anm::clsPlayManager3D* sprite = spriteOf(*this)) {
    // Showing sets shadowMode to 1, which is kShadowOnGround. A caller that wants kShadowAtLowest
    // has to set it again afterwards.
    visible = shadowMode = on != 0;
    sprite->SetView(on != 0);
    if (on) {
      cachedSector = -1;
    } else {
      // render returns early for an invisible object and would not clear the shadow, so its size
      // is zeroed here.
      sprite->shadowWidth = sprite->shadowDepth = 0;
    }
  } else if (stcEffectWork* model = modelOf(*this); model && (on == 0 || on == 1)) {
    // A model takes 0 and 1 alone and ignores other values, whereas a sprite counts anything but 0
    // as on.
    visible = shadowMode = on;
    model->state = on ? kEffectPlaying : kEffectIdle;
  }
}

void AO::setview2(int on) {
  Anm::clsPlayManager3D* sprite = spriteOf(*this);
  // A restarted animation is hidden, so the restart comes first.
  if (sprite && on) {
    sprite->RenderPlay(0);
    // Hiding zeroed the shadow's size, and render writes it back only while this flag is set.
    shadowDirty = 1;
  }
  setview(on);
  if (sprite && !on) sprite->RenderStop();
}

// job_ counts the frames down, so with 3 the pose changes in its third run. With 0 the pose is
// never applied, and a pose still waiting is dropped.
void AO::delayplay(int pose, int frames) {
  delayedPose = pose;
  delayFrames = frames;
}

void AO::playspeed(float factor) {
  Anm::clsPlayManager3D* sprite = spriteOf(*this);
  if (!sprite) return;
  // Speed is a whole number in which Anm::kOneFrame stands for a factor of 1; 0.5 stores half of
  // it. It is kept in the player even when there is no task to tell.
  sprite->speed = static_cast<std::int32_t>(factor * Anm::kOneFrame);
  if (sprite->task) sprite->task->SetSpeed(sprite->speed);
}

void AO::zplus(int offset, int group) {
  if (Anm::clsPlayManager3D* sprite = spriteOf(*this)) {
    if (group != kWholeSprite) {
      sprite->SetDepthOffset(offset, group);
    } else {
      // Only stored: render adds it to its own depth in each frame, and job2d_ uses it as z. A
      // single layer's offset goes straight to the player instead.
      depthOffset = offset;
    }
  } else if (const stcEffectWork* model = modelOf(*this); model && group == kWholeSprite) {
    depthOffset = offset;
    Vel3dSetWorkDepthOffset(model->workId, offset);
  }
}

void AO::scale(float x, float y, int frames) {
  if (Anm::clsPlayManager3D* sprite = spriteOf(*this)) sprite->SetScreenScale(x, y, frames);
}

void AO::rotatez(float angle, float pivotX, float pivotY, int frames) {
  if (const Anm::clsPlayManager3D* sprite = spriteOf(*this)) {
    // Adds to the angle the sprite has now: at 30 degrees, a call with 15 turns it to 45.
    rotatez2(sprite->screenAngle + angle, pivotX, pivotY, frames);
  }
}

void AO::rotatez2(float angle, float pivotX, float pivotY, int frames) {
  if (Anm::clsPlayManager3D* sprite = spriteOf(*this)) {
    // The fraction of a degree is cut off, so 30.9 becomes 30.
    sprite->SetScreenRot(static_cast<int>(angle), pivotX, pivotY, frames);
  }
}

void AO::color(int r, int g, int b, int a, int frames) {
  if (Anm::clsPlayManager3D* sprite = spriteOf(*this)) {
    sprite->SetColor(Anm::packColour(r, g, b, a), frames);
  } else if (modelOf(*this)) {
    // Models count in percent: 128 becomes 100, 64 becomes 50 and 255 becomes 199.
    const auto percent = [](int channel) { return channel * 100 / 128; };
    modelSlot->colour.fade(percent(r), percent(g), percent(b), percent(a), frames);
    // The fader otherwise reaches the model only in set_3dinfo, so an immediate change is handed
    // over at once.
    if (frames == 0) applyModelColour(*modelSlot);
  }
}

void AO::setpal(int index) {
  if (const stcEffectWork* model = modelOf(*this)) Vel3dSetWorkPaletteIndex(model->workId, index);
}

void AO::GetPos(WorldPos* out) {
  const Anm::clsPlayManager3D* sprite = spriteOf(*this);
  *out = sprite && sprite->parent ? worldPosOf(*sprite) : pos;
}

int AO::GetClip() {
  const Anm::clsPlayManager3D* sprite = spriteOf(*this);
  return sprite ? sprite->culled : 0;
}

void AO::set_panelpos() {
  cellX = cellAt(pos.x);
  cellZ = cellAt(pos.z);
}

// Motion, pose and facing are settled before the visual is updated, so it shows this frame's
// state. A pause freezes all of it, the delayed pose included.
void AO::job_(WORLD_ADM* camera, int climb) {
  if (g_pause) return;
  pos.x += velocity.x;
  pos.z += velocity.z;
  fall(*this, climb != 0);
  // Comes before face, so the new pose already counts when this frame's view is picked.
  if (delayFrames != 0 && --delayFrames == 0) poseNo = delayedPose;
  face(*this, camera);
  set_WeponMuki();
  cmove();

  if (Anm::clsPlayManager3D* sprite = spriteOf(*this)) {
    updateSprite(*this, *sprite);
  } else if (kind == kBoundModel) {
    if (poseTime > 0) --poseTime;
    set_3dinfo();
  }
}

void AO::job2d_() {
  if (g_pause) return;
  cmove();
  // On the screen z carries the draw depth, so whatever z the motion gave is overwritten.
  pos.z = static_cast<float>(depthOffset);
  if (player) player->SetPos(pos.x, pos.y, pos.z, 0);
}

void AO::render(WORLD_ADM* /*camera*/, int depth) {
  Anm::clsPlayManager3D* sprite = spriteOf(*this);
  // An odd vanishFrames skips the whole step: of 6, 5 and 4, only 5 does.
  if (!sprite || g_pause || !active || !visible || vanishFrames % 2 != 0) return;
  if (!screenLayer) sprite->SetDepthOffset(depthOffset + depth, kWholeSprite);
  if (shadowMode == kShadowNone) {
    sprite->shadowWidth = sprite->shadowDepth = 0;
  } else if (shadowDirty) {
    refreshShadow(*this, *sprite);
  }
}

int AO::render2(float /*x*/, float /*y*/, float /*z*/, const int* /*rgba*/) {
  // Set to 3, the count makes the object inactive in the third call. Until then the sequence may
  // still change.
  if (vanishFrames > 0 && --vanishFrames == 0) {
    active = 0;
  } else if (wantedSequence != shownSequence) {
    showWantedSequence(*this, true, 0);
  }
  return 1;
}
