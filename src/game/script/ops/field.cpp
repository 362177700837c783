// The map's tint and layers, and the small field of cubes that a scene can raise.
#include "game/script/ops/field.h"

#include "game/map/extra_field.h"
#include "game/map/map_area.h"
#include "game/map/map_render.h"
#include "game/script/ops/actors/selection.h"
#include "game/script/ops/handlers.h"
#include "game/units/grid/geometry.h"
#include "game/units/map_unit.h"
#include "shell/draw/fade.h"

namespace {

constexpr float kFullChannel = 128;
// All four channels are 0, alpha included; showMap uses it to hide the objects.
constexpr float kInvisible[4] = {};

void tintMapObjects(const float (&channels)[4], int frames) {
  tintLike(sceneObjects.Base, channels, frames);
  for (AO* gate : kGates) tintLike(*gate, channels, frames);
  tintLike(sceneObjects.Ship, channels, frames);
}

// The fader expects percentages, so a channel of 50 is passed as 6400 and comes out as 64 of 128.
// Alpha always goes to full.
void fadeToPercent(FADECOL& fader, const float (&rgb)[3], float frames) {
  fader.fade(rgb[0] * kFullChannel, rgb[1] * kFullChannel, rgb[2] * kFullChannel,
             100 * kFullChannel, frames);
}

Flow tintMap(Instruction& op) {
  float rgb[] = {op.number("r"), op.number("g"), op.number("b")};
  // While the extra field is up, the gate fader and the map's objects keep their colours and only
  // the map itself is tinted.
  if (!g_aMapAr[kExtraFieldArea].made) {
    fadeToPercent(gatef, rgb, op.number("frames"));
    // The fader must be set first, as the objects take its target and run their own fade to it.
    tintMapObjects(gatef.target, op["frames"]);
  }
  // Works on rgb in place, so it comes after the objects have used the values as the script gave
  // them.
  FadeLimit(rgb);
  fadeToPercent(mapf, rgb, op.number("frames"));
  return Flow::kContinue;
}

Flow showMap(Instruction& op) {
  SetMapRender(op["field"] != 0, op["on"] != 0);
  // Shown objects return at once in the tint the gate fader has now, which may be partway through
  // a fade.
  if (op["field"] == 0) tintMapObjects(op["on"] ? gatef.current : kInvisible, 0);
  return Flow::kContinue;
}

void raiseField(AO& centre, const Instruction& op) {
  constexpr int kHalfField = kExtraFieldCells / 2;
  // The field is placed by its corner, so half its width is taken off to put the actor's cell in
  // the middle. It stands at the actor's height.
  TransField(kExtraFieldArea, cellAt(centre.pos.x) - kHalfField, cellAt(centre.pos.z) - kHalfField,
             centre.pos.y);
  MakeMaskField(kExtraFieldArea, op["mask"], op["texture"], op.number("lower"));
  // Set once the field is in place; from then on tintMap leaves the objects alone.
  g_aMapAr[kExtraFieldArea].made = 1;
}

Flow dropField(Instruction&) {
  g_aMapAr[kExtraFieldArea].made = 0;
  // Each active unit is put back at its home position, height included, since the cubes no longer
  // count as made.
  for (CHARACTER* unit : activeMapUnits()) {
    unit->moveto(unit->homePos.x, unit->homePos.y, unit->homePos.z, 0);
  }
  return Flow::kContinue;
}

constexpr Handler kHandlers[] = {
    {"tint_map", tintMap},
    {"show_map", showMap},
    {"raise_field", onActor<raiseField>},
    {"drop_field", dropField},
    {"reserved_174", ignoreOperation},
};

}  // namespace

void tintLike(AO& object, const float (&channels)[4], int frames) {
  object.color(static_cast<int>(channels[0]), static_cast<int>(channels[1]),
               static_cast<int>(channels[2]), static_cast<int>(channels[3]), frames);
}

Handlers fieldHandlers() { return kHandlers; }
