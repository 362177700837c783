// What a table file must hold before the game uses its rows in place.
#include <algorithm>
#include <cstdint>

#include "game/rules/table_binding.h"
#include "game/rules/tables.h"
#include "platform/log.h"
#include "records/status.h"

namespace {

// A text that fills its whole field has no terminator and fails: a field of 8 bytes may hold 7
// characters at most.
template <std::size_t N>
bool ends(const char (&field)[N]) {
  return fieldText(field).size() < N;
}

// Row types differ in their text fields, so each test is compiled only for rows that have the
// member. A text field with a new name needs a line of its own here.
template <typename Row>
bool textsEnd(const Row& row) {
  bool sound = true;
  if constexpr (requires { row.name; }) sound = sound && ends(row.name);
  if constexpr (requires { row.title; }) sound = sound && ends(row.title);
  if constexpr (requires { row.description; }) sound = sound && ends(row.description);
  if constexpr (requires { row.explanation; }) sound = sound && ends(row.explanation);
  if constexpr (requires { row.help; }) sound = sound && ends(row.help);
  if constexpr (requires { row.lines; }) {
    for (const auto& line : row.lines) sound = sound && ends(line);
  }
  return sound;
}

// The fallback for rows without limits. The overloads below win for their own row types because
// they are not templates. They must stand above holdsRows, or its call would not find them and
// would quietly take this one.
bool countsFit(const auto&) { return true; }
bool countsFit(const stcCharacterDat& row) { return row.skillCount <= kMaxClassSkills; }
bool countsFit(const stcDungeonDat& row) { return row.conditionCount <= kMaxStageConditions; }
bool countsFit(const stcPirateDat& row) { return row.crewCount <= kMaxCrew; }
bool countsFit(const RuleScheduleRow& row) { return row.count <= kMaxRuleTurns; }
bool countsFit(const ClassPairRow& row) { return row.count <= kMaxPairedClasses; }
// The limit itself is refused here, unlike in the counts above.
bool countsFit(const FinaleDoubleRow& row) { return row.sceneActor < kMaxActorsInScene; }
bool countsFit(const CastRow& row) {
  // The bound on `party` also matters to holdsCast, which uses the value as an index.
  return row.level >= 1 && row.level <= kMaxLevel && row.scenario <= kCastSecondScenario &&
         row.party <= kCastSecondScenario;
}
bool countsFit(const TownGuestRow& row) { return row.talks > 0; }
bool countsFit(const StoryUnitRow& row) {
  return row.role <= kStoryWears && row.slot < kEquipmentSlots;
}
bool countsFit(const ShopLineRow& row) {
  // A prize line may have no choices, while the other kinds need at least one. Only the spread
  // kind needs a levelDivisor above 0.
  const bool drawsItems = row.growth != kShopGrowthPrizes;
  return row.choiceCount <= kShopChoices && row.growth <= kShopGrowthPrizes &&
         (!drawsItems || row.choiceCount > 0) &&
         (row.growth != kShopGrowthSpread || row.levelDivisor > 0);
}

template <typename Header, typename Row>
bool holdsRows(ByteSpan image) {
  // The rows are later used in place through a cast pointer, so the image must suit the stricter
  // alignment of the two: with 2 for the header and 4 for the row, its address must be a multiple
  // of 4.
  if (reinterpret_cast<std::uintptr_t>(image.data()) % std::max(alignof(Header), alignof(Row))) {
    return false;
  }
  ByteReader reader(image);
  const std::size_t count = reader.read<Header>().rowCount;
  // The count means something only if the header was read whole, so ok() comes first. holds() then
  // covers all the rows at once, before the loop reads them.
  if (!reader.ok() || !reader.holds(sizeof(Header), count, sizeof(Row))) return false;
  for (std::size_t i = 0; i < count; ++i) {
    const Row row = reader.read<Row>();
    if (!textsEnd(row) || !countsFit(row)) return false;
  }
  return true;
}

/// Each guest's visits are counted in the campaign.
bool holdsGuests(ByteSpan image) {
  // The header can be read again without a test because holdsRows comes first.
  return holdsRows<LongTableHeader, TownGuestRow>(image) &&
         ByteReader(image).read<LongTableHeader>().rowCount <= kMaxTownGuests;
}

/// A new campaign of either scenario starts with someone in its party.
bool holdsCast(ByteSpan image) {
  if (!holdsRows<LongTableHeader, CastRow>(image)) return false;
  ByteReader reader(image);
  const std::size_t count = reader.read<LongTableHeader>().rowCount;
  bool hasParty[kCastSecondScenario + 1] = {};
  // countsFit has already limited `party`, so the index stays inside the array. Rows with a value
  // other than the two scenarios do not help to pass.
  for (std::size_t i = 0; i < count; ++i) hasParty[reader.read<CastRow>().party] = true;
  return hasParty[kCastFirstScenario] && hasParty[kCastSecondScenario];
}

// Checks only the name with the largest offset. The names share one block of text, so a zero at or
// behind that offset ends all the earlier ones too: with offsets 0, 5 and 9 and a zero at 12, none
// runs past 12.
bool holdsNames(ByteSpan image) {
  if (reinterpret_cast<std::uintptr_t>(image.data()) % alignof(NameTableHeader)) return false;
  ByteReader reader(image);
  int lastOffset = -1;
  for (const int count : reader.read<NameTableHeader>().counts) {
    for (int i = 0; i < count; ++i) {
      lastOffset = std::max<int>(lastOffset, reader.read<std::uint16_t>());
    }
  }
  // No category has a name, so there is no text to check and a whole header is enough.
  if (lastOffset < 0) return reader.ok();
  // The reader stands behind the last offset, the place that NAMEset takes as NAMEad, so the skip
  // leads to the last name.
  reader.skip(lastOffset);
  const ByteSpan lastName = reader.take(reader.remaining());
  // Nothing left to search means no zero, and the table is refused.
  return std::ranges::find(lastName, 0) != lastName.end();
}

struct TableCheck {
  const char* file;
  bool (*passes)(ByteSpan image);
};

// The types in an entry must match those of the binder that later gets the image. The compiler
// does not notice a difference, and the check would then have tested another layout.
constexpr TableCheck kChecks[] = {
    {"char.dat", holdsRows<ShortTableHeader, stcCharacterDat>},
    {"mitem.dat", holdsRows<ShortTableHeader, stcItemDat>},
    {"charhelp.dat", holdsRows<ShortTableHeader, stcCharacterHelpDat>},
    {"magic.dat", holdsRows<ShortTableHeader, stcMagicDat>},
    {"dungeon.dat", holdsRows<ShortTableHeader, stcDungeonDat>},
    {"omen1.dat", holdsRows<ShortTableHeader, stcOmen1Dat>},
    {"omen2.dat", holdsRows<ShortTableHeader, stcOmen2Dat>},
    {"pirate.dat", holdsRows<ShortTableHeader, stcPirateDat>},
    {"habit.dat", holdsRows<ShortTableHeader, stcHabitDat>},
    {"wish.dat", holdsRows<ShortTableHeader, stcWishDat>},
    {"wish2.dat", holdsRows<ShortTableHeader, stcWish2Dat>},
    {"judgment.dat", holdsRows<ShortTableHeader, stcJudgmentDat>},
    {"senator.dat", holdsRows<ShortTableHeader, stcSenatorDat>},
    {"thief.dat", holdsRows<ShortTableHeader, stcThiefDat>},
    {"zukan.dat", holdsRows<ShortTableHeader, stcZukanDat>},
    {"music.dat", holdsRows<ShortTableHeader, stcMusicDat>},
    {"HABITCOMB.dat", holdsRows<LongTableHeader, HabitPairRow>},
    {"HABITCOMB2.dat", holdsRows<LongTableHeader, HabitPairRow>},
    {"dktable.dat", holdsRows<LongTableHeader, RuleScheduleRow>},
    {"room.dat", holdsRows<LongTableHeader, RoomRow>},
    {"senator2.dat", holdsRows<LongTableHeader, SenatorInfluenceRow>},
    {"tower.dat", holdsRows<LongTableHeader, TowerRow>},
    {"comb.dat", holdsRows<LongTableHeader, ClassPairRow>},
    {"grip.dat", holdsRows<LongTableHeader, GripRow>},
    {"finale.dat", holdsRows<LongTableHeader, FinaleDoubleRow>},
    {"floor_enemy.dat", holdsRows<LongTableHeader, FloorEnemyRow>},
    {"cast.dat", holdsCast},
    {"guest.dat", holdsGuests},
    {"story_unit.dat", holdsRows<LongTableHeader, StoryUnitRow>},
    {"shop.dat", holdsRows<LongTableHeader, ShopLineRow>},
    {"hospital.dat", holdsRows<LongTableHeader, HospitalPrizeRow>},
    {"monaction.dat", holdsRows<LongTableHeader, ActionRow>},
    {"humanaction.dat", holdsRows<LongTableHeader, ActionRow>},
    {"name.dat", holdsNames},
};

}  // namespace

bool isIntactTable(std::string_view file, ByteSpan image) {
  for (const TableCheck& check : kChecks) {
    // Names are compared exactly, case included: "habitcomb.dat" matches no entry and would pass
    // unchecked.
    if (file != check.file || check.passes(image)) continue;
    err_printf("%s: the table is missing, cut short or damaged.\n", check.file);
    return false;
  }
  return true;
}
