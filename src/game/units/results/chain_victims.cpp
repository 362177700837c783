/*
 * Queues a unit whose geo effect is to recolour the panel under it. addGEOchr turns away units
 * that cannot start a change, appends an entry to geoChainQueue, and then either shatters a geo
 * symbol or strips the effect from another kind of unit. The entry's place in the queue also
 * staggers the symbol's burst.
 */
#include <algorithm>
#include <span>

#include "game/battle/battle_state.h"
#include "game/battle/stage/hidden_stages.h"
#include "game/map/ground.h"
#include "game/map/map_area.h"
#include "game/rules/campaign/campaign.h"
#include "game/units/apply_result.h"
#include "game/units/effects/starters.h"
#include "game/units/grid/geo_panels.h"
#include "game/units/grid/geometry.h"
#include "game/units/map_unit.h"
#include "records/ids/animations.h"

namespace {

bool isInChain(int unit) {
  const std::span chain(geoChainQueue.GEOchr, geoChainQueue.GEOchrs);
  return std::ranges::find(chain, unit, &GeoChainEntry::unit) != chain.end();
}

/// `place` is the symbol's in the chain; it staggers the bursts.
void shatter(CHARACTER& symbol, int place) {
  const float position[] = {symbol.pos.x, symbol.pos.y + 2.5f, symbol.pos.z};
  ef_call(effect::kVanish, position, kNoRotation, kFullColour, 0, kFullScale, 120, 0, place % 5,
          70);
  // The class is read from the status here, before the symbol is deactivated and destroyed.
  JudgeAnotherStage(0, comd.turn - JudgeMode, symbol.status->classId);
  symbol.active = 0;
  symbol.destroy();
}

}  // namespace

int addGEOchr(int unitIndex, int killerIndex) {
  if (unitIndex < 0 || unitIndex >= kMaxUnits || geoChainQueue.GEOchrs >= kMaxGeoChain) return -1;
  CHARACTER& unit = Bchr[unitIndex];
  if (isInChain(unitIndex) || unit.geoEffect == geo::kNone) return -1;
  // A no-colour-change effect on the unit's panel bars the other effects, yet a unit that carries
  // that very effect may still be queued.
  if (geoEffectCount(unit.geoNo, geo::kNoColourChange) && unit.geoEffect != geo::kNoColourChange) {
    return -1;
  }
  const int x = cellAt(unit.pos.x);
  const int z = cellAt(unit.pos.z);
  const MF_CUBE* const cube = GetCube(kMainLayer, x, z);
  // A panel that already has the unit's paint colour would not change, so it starts no chain.
  if (!cube || !cube->geoFlag || cube->geoColour == unit.paintColour) return -1;

  // The entry copies the effect and colours before the branch below clears the effect or destroys
  // the symbol.
  const int place = geoChainQueue.GEOchrs++;
  geoChainQueue.GEOchr[place] = {.x = static_cast<std::uint8_t>(x),
                                 .z = static_cast<std::uint8_t>(z),
                                 .effect = static_cast<std::uint8_t>(unit.geoEffect),
                                 .panelColour = cube->geoColour,
                                 .unit = static_cast<std::uint8_t>(unitIndex),
                                 .newColour = static_cast<std::int8_t>(unit.paintColour),
                                 .startColour = cube->geoColour,
                                 .killer = static_cast<std::uint8_t>(killerIndex)};
  if (unit.geoSymbol) {
    shatter(unit, place);
  } else {
    // The unit stays on the map without its effect, so a later call turns it away.
    unit.geoEffect = geo::kNone;
  }
  return 0;
}
