// The extended operations on the scene's switches, the camera, the leader, the gates and the
// system.
#include "game/battle/ai/attack_maps.h"
#include "game/battle/battle_state.h"
#include "game/map/ground.h"
#include "game/rules/campaign/campaign.h"
#include "game/rules/campaign/flags.h"
#include "game/rules/world_camera.h"
#include "game/script/effect_slots.h"
#include "game/script/extended/kinds.h"
#include "game/script/ops/actors/life.h"
#include "game/script/ops/field.h"
#include "game/script/script.h"
#include "game/script/services.h"
#include "game/town/stage_gate.h"
#include "game/units/base_and_gates.h"
#include "game/units/grid/geometry.h"
#include "game/units/portraits.h"
#include "library/anim/play_manager_3d.h"
#include "library/pack/volatile_region.h"
#include "library/sound/sound_object.h"
#include "records/ids/flags.h"
#include "shell/curve_path.h"
#include "shell/draw/background.h"
#include "ui/anime_number.h"
#include "ui/screens/movie_screen.h"

namespace {

/// Bmuki2, while a script has the event's facing suspended.
float BmukiOld;

// Sub 0 brings back the mode kept in oldBGmode, so it can't also mean mode 0; 6 stands for that
// instead. Other values are the mode itself: 2 gives 2, 6 gives 0.
void setBackdrop(ExtendedCall call) {
  constexpr int kNone = 6;
  mapBackdrop.BGmode = call.sub == 0 ? mapBackdrop.oldBGmode : call.sub == kNone ? 0 : call.sub;
}

// The fixed pitch of -0.5235899 radians is about -30 degrees. The heading comes from the event's
// startRotY, and sub goes unchanged to rot as its last argument.
void levelCamera(ExtendedCall call) {
  BWadm.rot(-0.5235899f, call.event.startRotY, 0, static_cast<float>(call.sub));
}

void hideInterface(ExtendedCall call) { sceneObjects.CSmode = call.sub; }

// Showing and tinting go together here, so that what showGates brings back takes its tint from
// gatef.target at that moment.
void reveal(AO& object) {
  object.setview2(1);
  tintLike(object, gatef.target, 0);
}

// Hiding takes the base and the gates without asking whether they are in play. Showing is
// stricter: the base needs base_on, and the gates need an item world map.
void showGates(ExtendedCall call) {
  if (call.sub == 0) {
    sceneObjects.Base.setview2(0);
    for (AO* gate : kGates) gate->setview2(0);
    return;
  }
  if (baseRoster.base_on) reveal(sceneObjects.Base);
  if (comd.mapKind != kMapItemWorld) return;
  for (AO* gate : kGates) reveal(*gate);
}

// A nonzero sub restores EEF_on_old instead of forcing the panels on, so panels that were off by
// that setting stay off.
void showGeoPanels(ExtendedCall call) {
  geoEffectsShown.EEF_on = call.sub ? geoEffectsShown.EEF_on_old : 0;
}

// Sub counts quarter turns: 1 gives 90 and 2 gives 180, but 3 gives -90 instead of 270. The shown
// facing is set together with the real one, so the two agree at once.
void faceCursor(ExtendedCall call) {
  sceneObjects.Bcp.shownFacing = sceneObjects.Bcp.facing =
      static_cast<std::int16_t>(call.sub == 3 ? -90 : call.sub * 90);
}

// The height is not stored, because restoreLeader looks it up from the ground again. x and z are
// narrowed to 16 bits on the way.
void storeLeader(TownCamera& place) {
  place.leaderX = static_cast<std::int16_t>(sceneObjects.Bcp.pos.x);
  place.leaderZ = static_cast<std::int16_t>(sceneObjects.Bcp.pos.z);
  place.leaderFacing = sceneObjects.Bcp.shownFacing;
}

void restoreLeader(const TownCamera& place) {
  sceneObjects.Bcp.pos.x = place.leaderX;
  sceneObjects.Bcp.pos.z = place.leaderZ;
  // This must follow the writes to x and z, since the ground height is looked up at the restored
  // spot. homePos.y gets the same height.
  sceneObjects.Bcp.pos.y = sceneObjects.Bcp.homePos.y =
      get_hy(sceneObjects.Bcp.pos.x, sceneObjects.Bcp.pos.z, kAnyLayer);
  sceneObjects.Bcp.shownFacing = sceneObjects.Bcp.facing = place.leaderFacing;
}

void resetItemTownPlace() {
  constexpr auto kMiddle = static_cast<std::int16_t>(middleOfCell(24));
  TownCamera& place = comd.townCameras[1];
  // The right side is built in full before it is assigned, so the entry keeps its own leaderFacing
  // while the other values are replaced.
  place = {-45, comd.cameraDistance, kMiddle, kMiddle, place.leaderFacing};
}

void leaderPlace(ExtendedCall call) {
  enum { kStore, kRestore, kReset };
  // The flag's value serves as the index, so the item world's town and the ordinary one keep
  // separate places. The reset ignores this choice and writes entry 1 whatever the flag says.
  TownCamera& place = comd.townCameras[f_get(flag::kItemWorldTown)];
  if (call.sub == kStore) storeLeader(place);
  if (call.sub == kRestore) restoreLeader(place);
  if (call.sub == kReset) resetItemTownPlace();
}

// Bmuki2 holds the heading in radians and the event's facing holds it in degrees, so both are
// changed together. Calls come in pairs, 0 and then 1: a second 0 in between would replace the
// saved heading with zero. Other values of sub do nothing.
void suspendFacing(ExtendedCall call) {
  if (call.sub == 0) {
    BmukiOld = Bmuki2;
    Bmuki2 = 0;
    call.event.facing = 0;
  } else if (call.sub == 1) {
    Bmuki2 = BmukiOld;
    call.event.facing = static_cast<int>(BmukiOld / kDegreesToRadians);
  }
}

// Presence, point and panel are set from the same actor, and without an actor all three keep what
// they had. The two callers differ only in the fields and the panel function they pass.
void placeGate(const AO* at, std::uint8_t& present, GroundPoint& point,
               void (*setPanel)(int, int)) {
  constexpr float kHalfCell = kCellSize / 2;
  if (!at) return;
  present = 1;
  point = {at->pos.x, at->pos.z};
  // The stored point is the actor's own position, while the panel function gets the point half a
  // cell lower on both axes, cut to whole numbers.
  setPanel(static_cast<int>(point.x - kHalfCell), static_cast<int>(point.z - kHalfCell));
}

void placeGate3(ExtendedCall call) {
  placeGate(call.actor(), comd.gate3Present, comd.gate3Pos, SetGate3Panel);
}

void placeGate4(ExtendedCall call) {
  placeGate(call.actor(), comd.gate4Present, comd.gate4Pos, SetGate4Panel);
}

void removeBase(ExtendedCall) {
  comd.basePresent = 0;
  baseRoster.base_on = 0;
}

// A template parameter tells the two operations apart, so sub plays no part. An actor without a
// player is passed over.
template <bool masked>
void setDepthMask(ExtendedCall call) {
  const AO* object = call.actor();
  if (object && object->player) object->player->depthWrite2d = masked;
}

void beginAction(ExtendedCall call) {
  Bmuki2 = static_cast<float>(call.event.facing) * kDegreesToRadians;
  Reset_BSpline();
  // The flag is cleared first and set again only for a monster form or a forced monster animation.
  // Without this, the answer for an earlier action would hold for this one too.
  f_off(flag::kActorHasSpecialAnimation);
  const CHARACTER* acting = call.unit(actor::kActing);
  if (acting && (acting->status->monsterForm || f_get(flag::kForceMonsterAnimation))) {
    f_on(flag::kActorHasSpecialAnimation);
  }
}

// The number goes to the movie task that exists now; without one it is dropped, not kept for
// later.
void chooseMovie(ExtendedCall call) {
  if (auto* task = UI_MOVIE::clsMovieTask::s_singleton) task->movieNo = call.sub;
}

void stopLoopingSound(ExtendedCall) {
  if (gpcSound) gpcSound->mStopLoopSe();
}

void releaseSoundBank(ExtendedCall call) {
  if (gpcSound) gpcSound->mReleaseLoopSe(1);
  // Below 1 only the looping sound is released. From 1 up the volatile region is also unlocked,
  // locked again and waited for, in that order.
  if (call.sub < 1) return;
  VolatileMem_UnlockMutex();
  VolatileMem_LockMutex();
  VolatileMem_SleapResumeWait();
}

// Handlers of one call stand here as lambdas. reserved_205 has an empty one, so the operation is
// accepted and changes nothing.
constexpr ExtendedHandler kKinds[] = {
    {"backdrop", setBackdrop},
    {"level_camera", levelCamera},
    {"hide_interface", hideInterface},
    {"show_gates", showGates},
    {"show_geo_panels", showGeoPanels},
    {"face_cursor", faceCursor},
    {"leader_place", leaderPlace},
    {"suspend_facing", suspendFacing},
    {"place_gate3", placeGate3},
    {"place_gate4", placeGate4},
    {"remove_base", removeBase},
    {"mask_depth", setDepthMask<true>},
    {"unmask_depth", setDepthMask<false>},
    {"begin_action", beginAction},
    {"choose_movie", chooseMovie},
    {"stop_looping_sound", stopLoopingSound},
    {"release_sound_bank", releaseSoundBank},
    {"special_background", [](ExtendedCall call) { spBGon = call.sub; }},
    {"stagger_facings", [](ExtendedCall call) { AnmObj_Mode(call.sub); }},
    {"set_hostility", [](ExtendedCall call) { set_AInpc(call.sub); }},
    {"cut_in_palette", [](ExtendedCall call) { CHECK_ANIME::setAnimeCol(call.sub); }},
    {"cut_in", [](ExtendedCall call) { sIsCutInAnimeFlag = call.sub == 1; }},
    {"choose_gate", [](ExtendedCall call) { Dungeon_type(call.sub); }},
    {"text_x", [](ExtendedCall call) { gs32WindowX = call.sub; }},
    {"reset_game", [](ExtendedCall) { all_reset(); }},
    {"cancel_events", [](ExtendedCall) { ev_cancel(); }},
    {"reserved_205", [](ExtendedCall) {}},
};

}  // namespace

ExtendedHandlers sceneKinds() { return kKinds; }
