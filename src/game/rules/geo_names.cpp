/*
 * Turns the kind and value of a geo effect into text for display. GEOname, indexed by kind, holds
 * text ids rather than strings, and getGeoName looks them up on each call. Which of the entry's
 * format and scale are 0 decides whether the text shows the name, the value or both.
 */
#include "game/rules/tables.h"
#include "records/ids/geo_effects.h"
#include "shell/text/format_text.h"
#include "shell/text/program_text.h"
#include "texts/geo_effects.h"

namespace {

using namespace text;

struct GeoName {
  int name = kGeoUnknown;
  int format = 0;  ///< 0: the name stands alone.
  int scale = 0;   ///< What the value is multiplied by. 0: the format takes no name.
};

// The position is the kind, so the entries must keep the order of the geo ids. An entry left out
// at the end would show as kGeoUnknown.
constexpr GeoName GEOname[geo::kCount] = {
    {kGeoHarm, kGeoPercentFormat, 20},
    {kGeoHeal, kGeoPercentFormat, 20},
    {kGeoExperience, kGeoRaiseFormat, 50},
    {kGeoMoney, kGeoRaiseFormat, 50},
    {kGeoAttack, kGeoRaiseFormat, 50},
    {kGeoAttack, kGeoLowerFormat, 50},
    {kGeoDefence, kGeoRaiseFormat, 50},
    {kGeoDefence, kGeoLowerFormat, 50},
    {kGeoExtraAttack, kGeoExtraAttackFormat},
    {kGeoEvasion},
    {kGeoNoSkills},
    {kGeoEnemyBoost, kGeoRaiseFormat, 50},
    {kGeoEnemyGreatBoost, kGeoTimesFormat, 3},
    {kGeoClone},
    {kGeoWarp},
    {kGeoNoEntry},
    {kGeoNoLifting},
    {kGeoNoColourChange},
    {kGeoHarmPlayerSide, kGeoPercentFormat, 20},
    {kGeoInvincible},
    {kGeoMove, kGeoMoveUpFormat},
    {kGeoMove, kGeoMoveDownFormat},
    {kGeoNoMelee},
    {kGeoNoRanged},
    {kGeoElement1, kGeoRaiseFormat, 50},
    {kGeoElement1, kGeoLowerFormat, 50},
    {kGeoElement2, kGeoRaiseFormat, 50},
    {kGeoElement2, kGeoLowerFormat, 50},
    {kGeoElement3, kGeoRaiseFormat, 50},
    {kGeoElement3, kGeoLowerFormat, 50},
    {kGeoDeathblow},
    {kGeoNoTowerAttack},
    {kGeoSpread},
    {kGeoEnemyLevel, kGeoLevelFormat, 10},
    {kGeoStageClear},
    {kGeoGameOver},
    {kGeoFusion},
    {kGeoReverseDamage},
    {kGeoMana, kGeoRaiseFormat, 50},
    {kGeoSharedDamage},
};

}  // namespace

char* getGeoName(char* buffer, int kind, int value, std::size_t size) {
  if (kind < 0 || kind >= geo::kCount) return formatText(buffer, size, "", {});
  const GeoName& effect = GEOname[kind];
  const char* name = GetInProgramText(effect.name);
  if (effect.format == 0) return formatText(buffer, size, "%s", {name});
  const char* format = GetInProgramText(effect.format);
  // Such a format must have a place for the value alone, as with kGeoMove, whose entries set no
  // scale.
  if (effect.scale == 0) return formatText(buffer, size, format, {value});
  // Widened before multiplying, so a large value cannot overflow an int. A value of 2 at scale 50
  // shows 100.
  return formatText(buffer, size, format, {name, std::int64_t{value} * effect.scale});
}
