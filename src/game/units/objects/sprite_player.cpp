/*
 * Creates, starts, recolours and releases the animation players that objects and shots share. A
 * new player comes from a pool that may be empty, so a null result is passed on to the caller.
 */
#include "game/units/objects/sprite_player.h"

#include "game/rules/world_camera.h"

Anm::clsPlayManager3D* newWorldPlayer(int anime, int sequence) {
  Anm::clsPlayManager3D* player = VelAnm_NewObject();
  if (!player) return nullptr;
  player->animeNo = anime;
  player->sequenceNo = sequence;
  player->palette = player->palette2 = Anm::kCellPalette;
  player->camera = &BWadm.camera;
  return player;
}

Anm::clsPlayManager3D* startWorldPlayer(int anime, int sequence) {
  Anm::clsPlayManager3D* player = newWorldPlayer(anime, sequence);
  if (!player) return nullptr;
  player->SetDrawLevel(kUnitDrawLevel);
  player->RenderPlay(0);
  player->SetView(true);
  player->UpdateGroup();
  return player;
}

// Clearing the caller's pointer makes later tests for a player fail, so the released one is not
// used again.
void releasePlayer(Anm::clsPlayManager3D*& player) {
  VelAnm_DelObject(player);
  player = nullptr;
}

void applyPalette(const AO& object, int palette, int group) {
  if (!object.player) return;
  object.player->SetPal(palette, -1, group);
  object.player->UpdateGroup();
}

void showWantedSequence(AO& object, bool keepFrame, int delay) {
  if (!object.player) return;
  object.player->SetSeq(object.wantedSequence, keepFrame, delay);
  // Without a player this is not reached, and the old shown sequence stays recorded.
  object.shownSequence = object.wantedSequence;
}
