/*
 * Turns the units of a layout into the game's character records, in the order of the layout. Words
 * in the source become numbers through small tables, and a missing key takes a default. A unit's
 * side and default manner both follow from whether it is neutral, and its first facing from where
 * the layout's base lies.
 */
#include "datagen/maps/units.h"

#include "datagen/core/source/checks.h"
#include "datagen/core/source/sources.h"
#include "records/ids/classes.h"

namespace datagen::mapping {
namespace {

int wordValue(const Toml& unit, const char* key, const std::map<std::string, int>& words,
              int fallback) {
  if (!unit.has(key)) return fallback;
  const auto word = words.find(unit[key].text());
  // Only a missing key falls back. A misspelt word stops the run instead of quietly becoming the
  // default.
  if (word == words.end())
    fail(unit.where(), format("unknown %s: %s", key, unit[key].text().c_str()));
  return word->second;
}

int manner(const Toml& unit, int fallback) {
  return wordValue(unit, "manner",
                   {{"waits", 1}, {"hunts", 2}, {"casts", 7}, {"roams", 8}, {"holds", 10}},
                   fallback);
}

/// The colour that a geo symbol turns its panels. Without one it clears them.
int paintColour(const Toml& unit) {
  return wordValue(
      unit, "paints",
      {{"red", 1}, {"green", 2}, {"blue", 3}, {"yellow", 4}, {"purple", 5}, {"cyan", 6}}, 0);
}

// 0 faces north, 1 east, 2 south and -1 west, along the longer distance. From (2, 2) to (7, 4)
// gives 5 east against 2 north, so 1. A tie goes to north or south, and two equal spots give 2.
std::int16_t quarterTurnsToward(Spot from, Spot to) {
  const int east = to.x - from.x, north = to.z - from.z;
  if (std::abs(east) > std::abs(north)) return east > 0 ? 1 : -1;
  return north > 0 ? 0 : 2;
}

/// Until the stage is first won (`once`), from its n-th victory on (`after_wins`), or always.
std::uint8_t appearance(const Toml& unit) {
  const bool once = unit.booleanOr("once", false);
  if (!unit.has("after_wins")) return once ? kAppearsUntilCleared : kAppearsAlways;
  const Where where = unit["after_wins"].where();
  if (once) fail(where, "a unit that leaves at the first victory cannot come after it");
  // The game counts visits from 1, so the first visit after n victories is n + 1.
  return static_cast<std::uint8_t>(
      checkRange(unit["after_wins"].integer(), 1, UINT8_MAX - 1, where) + 1);
}

CHAR_BUF recordOf(const Thing& thing, const Layout& layout) {
  constexpr int kPassive = 0, kHunts = 2;
  const Toml& unit = thing.source;
  const Where where = unit.where();
  unit.allowOnly({"unit", "level", "neutral", "manner", "rank", "once", "after_wins", "spells",
                  "carries", "effect", "paints"});
  const bool neutral = unit.booleanOr("neutral", false);
  const Vec3 ground = layout.groundAt(thing.spot);

  CHAR_BUF record{};
  // The class is looked up by a made-up name, such as "class 12", to get its row.
  setNumber(record.classRow, idOf("class_row", format("class %d", unit["unit"].id("cls")), where),
            where);
  setNumber(record.level, unit.integerOr("level", 1), where);
  // Reads the base without a check, so a layout with units must have one.
  record.quarterTurns = quarterTurnsToward(thing.spot, *layout.base);
  record.x = static_cast<std::int16_t>(ground.x);
  // Heights grow upward in the layout and downward in the record, so ground at 12 is stored as
  // -12. Fractions are cut off.
  record.y = static_cast<std::int16_t>(-ground.y);
  record.z = static_cast<std::int16_t>(ground.z);
  // Enemies attack the neutral side, and would smash a chest before the party got there.
  const bool isChest = cls::isChest(unit["unit"].id("cls"));
  // The chest rule applies only to neutral units; a chest not marked so is an enemy.
  record.side = !neutral ? kSideEnemy : isChest ? kSideRival : kSideNeutral;
  // Both fields start alike. A unit without a manner stays passive if neutral and hunts otherwise.
  record.aiMode = record.aiModeNext =
      static_cast<std::uint8_t>(manner(unit, neutral ? kPassive : kHunts));
  setNumber(record.rank, unit.integerOr("rank", 0), where);
  record.appearCondition = appearance(unit);
  setNumber(record.spellLevel, unit.integerOr("spells", 0), where);
  setNumber(record.geoEffect, unit.idOr("effect", "geo", 0), where);
  setNumber(record.geoColour, paintColour(unit), where);
  for (std::size_t slot = 0; const Toml& item : unit.itemsOf("carries")) {
    // Checked before the write, so one item too many fails instead of running past the array.
    // Slots left over keep the zeros of the empty record.
    if (slot == std::size(record.equipment)) fail(where, "a unit carries four items at most");
    setNumber(record.equipment[slot++].id, item.id("item"), where);
  }
  return record;
}

}  // namespace

std::vector<CHAR_BUF> unitRecords(const Layout& layout) {
  std::vector<CHAR_BUF> records;
  for (const Thing& thing : layout.units) records.push_back(recordOf(thing, layout));
  return records;
}

}  // namespace datagen::mapping
