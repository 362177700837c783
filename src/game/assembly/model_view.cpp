/*
 * Shows class figures on the assembly's screens through the shared camera MCWadm. A figure is
 * loaded once into a scene actor, then placed, advanced and rendered by showFigure on each frame.
 * render_chr does all this for the first actor, while other screens call the parts themselves.
 */
#include "game/assembly/model_view.h"

#include "game/rules/world_camera.h"
#include "game/units/scene_objects.h"
#include "library/anim/play_manager_3d.h"

namespace assembly {
namespace {

constexpr float kPitchAngle = -0.52359f;
constexpr float kYawAngle = 0.43633f;
constexpr int kFacingPlayer = -90;
constexpr int kFigureDepth = 200;

}  // namespace

void placeCamera(float x, float y, float distance) {
  MCWadm.move(x, y, 0, 0);
  MCWadm.rot(kPitchAngle, kYawAngle, 0, 0);
  MCWadm.zoom(distance, 0);
}

void resetCamera() {
  MCWadm.set();
  placeCamera(0, 0, 750);
}

void bindMarker(AO& marker, int model) {
  marker.destroy_();
  marker.set_3dobjfile(model, &MCWadm);
  marker.moveto(0, 0, 0, 0);
  marker.shadowMode = kShadowNone;
  marker.velocity.x = marker.velocity.z = 0;
  marker.setview(0);
}

void attachToCamera(AO& actor) {
  // An actor without a player is left as it is.
  if (actor.player) actor.player->camera = &MCWadm.camera;
}

void loadFigure(AO& actor, int classId) {
  actor.destroy_();
  actor.set_anmfile2(classId);
  actor.setview2(1);
  attachToCamera(actor);
}

// Facing and velocity are set anew on each call, so nothing left over from earlier use turns the
// figure or makes it drift.
void showFigure(AO& actor, float x, float y, float z) {
  actor.facing = actor.shownFacing = kFacingPlayer;
  actor.velocity = {};
  actor.moveto(x, y, z, 0);
  actor.home();
  actor.job_(&MCWadm, 0);
  actor.render(&MCWadm, kFigureDepth);
}

void destroyFigures() {
  for (AO& actor : sceneObjects.Dchr) actor.destroy_();
}

}  // namespace assembly

void render_chr(int classId, int view) {
  MCWadm.zoom(700, 0);
  if (view == kViewCentred) MCWadm.move(0, -24, 0, 15);
  if (view == kViewBesideNameGrid) MCWadm.move(-26, -16, 26, 15);

  AO& figure = sceneObjects.Dchr[0];
  // Reloads only when the class differs from the one in the actor, so the animation runs on
  // between frames.
  if (figure.sourceId != classId) {
    assembly::loadFigure(figure, classId);
    figure.poseNo = kPoseIdle;
  }
  assembly::showFigure(figure, 0, 0, 0);
}
