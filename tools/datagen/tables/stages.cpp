// dungeon.dat, the stage symbol's rules, and what may happen on a floor of the item world.
#include "records/tables/stages.h"

#include <map>
#include <set>

#include "datagen/tables/groups.h"
#include "datagen/tables/rows.h"
#include "records/formats/containers/content_pack.h"
#include "records/status.h"

namespace datagen::tables {
namespace {

/// The campaign record has this many rows for stages.
constexpr std::size_t kMaxStages = 255;

// clang-format off
constexpr Word kStageRules[] = {{"keep_party", 1}, {"five_units", 4}, {"one_unit", 5}};
// The position in the list carries no meaning, because each word brings its own number. An empty
// cell is a word like the others and gives 0, so a stage without a symbol needs no special case in
// readStage.
constexpr Word kSymbols[] = {
    {"", 0}, {"unseen", 1}, {"shooting", 2}, {"changing", 3}, {"rules", 4}, {"waiting", 5}};
// Apart from "any", the numbers also serve as indexes into the allowed arrays. "any" has to stay
// last, because readAllowedKinds takes just the first kRuleKindCount words of this list.
constexpr Word kRuleKinds[] = {
    {"bless", 0}, {"curse", 1}, {"strike", 2}, {"rest", 3}, {"change", 4}, {"volley", 5},
    {"bless_foes", 6}, {"decree", 7}, {"any", kRandomRule}};
constexpr Word kConditionClasses[] = {
    {"", 0}, {"always", 1}, {"kind", 2}, {"crimes", 3}, {"gear", 4}, {"party", 5}, {"foes", 6},
    {"family", 255}};
// clang-format on

constexpr Word kNeeds[] = {{"", kFloorEnemyAlways},
                           {"story", kFloorEnemyAfterStory},
                           {"wayfarer", kFloorEnemyOnceWayfarer}};
// The highest tier that can be written as a number. The sovereigns' tier has a word of its own and
// skips this range.
constexpr int kTopTier = 6;

// The tier cell holds either the word "sovereigns" or a number from 0 to kTopTier. The word is
// compared first, so that integer() is not asked to read it.
void readFloorEnemy(FloorEnemyRow& row, const CsvRow& line) {
  const CsvCell& tier = line["tier"];
  setNumber(row.tier,
            tier.text == "sovereigns" ? kSovereignTier
                                      : checkRange(tier.integer(), 0, kTopTier, tier.where),
            tier.where);
  readId(row.classId, "cls", line["class"]);
  row.needs = static_cast<std::uint8_t>(choose(line["needs"], kNeeds));
}

// Reads the table twice: the converted rows give the values, and the raw lines give the place to
// name in an error. Both have to keep the order of the file, as lines[i] is taken to be the source
// of rows[i].
std::vector<FloorEnemyRow> readFloorEnemies() {
  std::vector<FloorEnemyRow> rows = convertRows("floor_enemies", readFloorEnemy);
  const std::vector<CsvRow> lines = loadRows("floor_enemies");
  std::set<int> ended;
  // Starts at the second row, as each row is compared with the one before it; a table of one row
  // or none passes. With the tiers 0, 0, 1, 0, the third row puts 0 among the ended ones, and the
  // fourth then fails because 0 has come back.
  for (std::size_t i = 1; i < rows.size(); ++i) {
    if (rows[i].tier != rows[i - 1].tier) ended.insert(rows[i - 1].tier);
    if (ended.contains(rows[i].tier)) fail(lines[i].where, "the rows of a tier follow each other");
  }
  // A draw of a class that is not there yet is drawn again.
  std::map<int, bool> always;
  // A tier's entry starts as false when its first row is met, and one row without a further need
  // turns it true for good. A tier with only "story" and "wayfarer" rows stays false and stops the
  // build.
  for (const FloorEnemyRow& row : rows) always[row.tier] |= row.needs == kFloorEnemyAlways;
  for (const auto& [tier, some] : always) {
    if (!some)
      fail(Where{"data/tables/floor_enemies.csv"},
           format("tier %d needs a class that is always there", tier));
  }
  return rows;
}

// At least one talk is required, and the upper bound is what a byte holds.
void readGuest(TownGuestRow& row, const CsvRow& line) {
  readId(row.classId, "cls", line["class"]);
  const CsvCell& talks = line["talks"];
  setNumber(row.talks, checkRange(talks.integer(), 1, UINT8_MAX, talks.where), talks.where);
}

constexpr Word kStoryRoles[] = {
    {"boss", kStoryBoss}, {"weapon", kStoryWeapon}, {"wears", kStoryWears}};

// Reads a unit of a story stage, or one thing that such a unit wears. The role decides which it
// is, and with it whether the columns slot, item and taken must stay empty.
void readStoryUnit(StoryUnitRow& row, const CsvRow& line) {
  const CsvCell& stage = line["stage"];
  // "any" is tested before the cell is looked up as a stage, so the word is never searched for
  // among the stage names.
  setNumber(row.stage, stage.text == "any" ? kEveryStoryStage : stage.id("stage"), stage.where);
  readId(row.classId, "cls", line["class"]);
  row.role = static_cast<std::uint8_t>(choose(line["role"], kStoryRoles));
  const bool wears = row.role == kStoryWears;
  // A filled cell that the role has no use for is an error, so that a wrong role does not silently
  // drop what the line says.
  for (const char* heading : {"slot", "item", "taken"}) {
    if (!wears && !line[heading].empty())
      fail(line[heading].where, "only what a unit wears has it");
  }
  // For the other roles, slot, item and takenFlag keep the values that the row started with.
  if (!wears) return;
  if (line["item"].empty()) fail(line.where, "what does it wear?");
  setNumber(row.slot,
            checkRange(line["slot"].integer(), 0, kEquipmentSlots - 1, line["slot"].where),
            line["slot"].where);
  readId(row.item, "item", line["item"]);
  const CsvCell& taken = line["taken"];
  // With no flag named, the row gets the mark for an item that is always worn.
  setNumber(row.takenFlag, taken.empty() ? kStoryItemAlwaysWorn : taken.id("flag"), taken.where);
}

// Conditions and rules share one array and one count, so the limit holds for their sum: three
// conditions leave room for one rule. The count is tested before the write, which keeps the index
// inside the array.
void addRule(stcDungeonDat& row, int rule, const Where& where) {
  if (row.ruleCount == kMaxStageConditions) fail(where, "four conditions and rules at most");
  setNumber(row.rules[row.ruleCount++], rule, where);
}

void readStage(stcDungeonDat& row, const CsvRow& line) {
  readId(row.id, "stage", line["id"]);
  read(row.name, line["name"]);
  readId(row.unlockFlag, "flag", line["unlock"]);
  read(row.level, line["bonus"]);
  // The conditions must be added before the rules. thresholds has its own count and no reference
  // to a rule, so threshold i belongs to rules[i] only while the conditions fill the front of the
  // array. "1:a|2:b" with the rule "five_units" gives the rules 1, 2, 4 and the thresholds a, b.
  for (const CsvCell& condition : split(line["conditions"], '|')) {
    const std::vector<CsvCell> parts = splitInto(condition, ':', 2);
    addRule(row, parts[0].integer(), line.where);
    // conditionCount cannot run ahead of ruleCount, so the limit that addRule has just checked
    // bounds this index too.
    readId(row.thresholds[row.conditionCount++], "cls", parts[1]);
  }
  for (const CsvCell& rule : split(line["rules"], ' ')) {
    addRule(row, choose(rule, kStageRules), line.where);
  }
  row.symbolKind = choose(line["symbol"], kSymbols);
  read(row.symbolLevel, line["symbol_level"]);
  readId(row.symbolValue, "cls", line["symbol_value"]);
}

// Sets one flag for each kind named, at the index of its number: "curse rest" sets allowed[1] and
// allowed[3]. The flags of other kinds are left as they were, so the row must come in with them
// cleared.
void readAllowedKinds(std::span<std::uint8_t> allowed, const CsvCell& kinds) {
  for (const CsvCell& kind : split(kinds, ' ')) {
    allowed[choose(kind, std::span(kRuleKinds).first(kRuleKindCount))] = 1;
  }
}

void readRuleTarget(stcOmen1Dat& row, const CsvRow& line) {
  read(row.id, line["id"]);
  read(row.name, line["name"]);
  row.conditionClass = choose(line["test"], kConditionClasses);
  read(row.parameter, line["value"]);
  readAllowedKinds(row.allowed, line["kinds"]);
}

// Unlike the value of a rule target, which is read as it stands, the value here goes through the
// names of the kind "cls".
void readRuleEffect(stcOmen2Dat& row, const CsvRow& line) {
  read(row.id, line["id"]);
  read(row.name, line["name"]);
  readId(row.value, "cls", line["value"]);
  readAllowedKinds(row.allowed, line["kinds"]);
}

// Turns are separated by "|", and each is kind:condition:effect. "curse:3:any|rest:0:1" gives the
// kinds 1 and 3, the conditions 3 and 0, and the effects kRandomRule and 1.
void readSchedule(RuleScheduleRow& row, const CsvRow& line) {
  const auto keyOf = [](const CsvCell& key) {
    return key.text == "any" ? kRandomRule : checkRange(key.integer(), 0, kRandomRule, key.where);
  };
  readId(row.id, "stage", line["stage"]);
  read(row.scriptValue, line["script_value"]);
  for (const CsvCell& turn : split(line["turns"], '|')) {
    if (row.count == kMaxRuleTurns) fail(turn.where, "too many turns");
    const std::vector<CsvCell> parts = splitInto(turn, ':', 3);
    row.kinds[row.count] = choose(parts[0], kRuleKinds);
    row.conditions[row.count] = keyOf(parts[1]);
    // The count moves on only with the last of the three writes, so that kind, condition and
    // effect of a turn share an index.
    row.effects[row.count++] = keyOf(parts[2]);
  }
}

// One line describes a whole crew. The table has a single weight and a single crew level, which
// are copied to each weight and each member, while aiMode is the same for all crews and has no
// column.
void readCrew(stcPirateDat& row, const CsvRow& line) {
  constexpr int kAttacksAtOnce = 2;
  read(row.id, line["id"]);
  read(row.name, line["name"]);
  read(row.lowestFloor, line["floor"]);
  read(row.eventClass, line["ship"]);
  read(row.residents, line["residents"]);
  read(row.chests, line["chests"]);
  row.aiMode = kAttacksAtOnce;
  for (std::uint8_t& weight : row.weights) read(weight, line["weight"]);
  readId(row.leaderClass, "cls", line["leader"]);
  read(row.leaderLevelPercent, line["leader_level"]);
  for (const CsvCell& member : split(line["crew"], '|')) {
    if (row.crewCount == kMaxCrew) fail(member.where, "the crew is too large");
    readId(row.crewClasses[row.crewCount], "cls", member);
    // The count is raised here and not a line earlier, because class and level of a member must
    // land at the same index.
    read(row.crewLevelPercents[row.crewCount++], line["crew_level"]);
  }
}

void readRoom(RoomRow& row, const CsvRow& line) {
  read(row.id, line["id"]);
  read(row.name, line["name"]);
  readId(row.result, "event", line["event"]);
  for (std::uint8_t& weight : row.weights) read(weight, line["weight"]);
}

constexpr const char* kPackStages = "pack_stages";

/// A project may have no content packs.
bool hasPackStages() { return sourceExists(std::string("tables/") + kPackStages + ".csv"); }

/// The stage table of each content pack: the base rows, then the pack's own.
void addPackStages(Job& job) {
  if (!hasPackStages()) return;
  for (const Language language : kLanguages) {
    // The base rows are converted once for each language and then copied for each pack, as a
    // pack's file holds the whole table and not just its additions.
    const std::vector<stcDungeonDat> base = convertRows("stages", readStage, kMaxStages, language);
    std::map<int, std::vector<stcDungeonDat>> packs;
    for (const CsvRow& line : loadRows(kPackStages, language)) {
      const CsvCell& pack = line["pack"];
      const int number = checkRange(pack.integer(), 0, content_pack::kPacks - 1, pack.where);
      // try_emplace copies the base rows only when a pack's number is met for the first time;
      // later lines of the pack get the same vector back. The lines of a pack therefore need not
      // stand together.
      std::vector<stcDungeonDat>& rows = packs.try_emplace(number, base).first->second;
      // The base rows count towards the limit: with 250 of them, a pack has room for five. The
      // test comes before the row is added, so exactly kMaxStages rows are still allowed.
      if (rows.size() == kMaxStages)
        fail(line.where, format("the game has room for %zu rows", kMaxStages));
      readStage(rows.emplace_back(), line);
    }
    // Only packs with at least one line are in the map, so a pack without stages gets no file
    // here.
    for (const auto& [number, rows] : packs) {
      const std::string prefix = format(content_pack::kMemberPrefixFormat, number);
      job.add(language, to::kStart, prefix + "dungeon.dat", shortTable(rows));
    }
  }
}

}  // namespace

// Claims the ids and registers the names first, outside the job, so that tables planned later can
// refer to stages. The job then converts the rows into files.
void planStages(Plan& plan) {
  // One set of ids serves both tables, so a pack's stage cannot take the id of a base stage, nor
  // that of a stage in another pack.
  UniqueIds ids("stage");
  for (const char* table : {"stages", kPackStages}) {
    // The string_view makes this a comparison of the text; two plain pointers would be compared by
    // address.
    if (std::string_view(table) == kPackStages && !hasPackStages()) continue;
    for (const CsvRow& line : loadRows(table)) {
      ids.claim(line["id"].id("stage"), line.where);
      offerName("stage", line["name"].text, line["id"].id("stage"), line.where);
    }
  }
  for (const CsvRow& line : loadRows("script_names")) {
    defineName(line["kind"].text, line["name"].text, line["id"].integer(), line.where);
  }
  // Tables whose rows have a name are written once for each language. Those made of numbers and
  // ids alone are added once, without a language.
  plan.job("stages", [](Job& job) {
    addInBothLanguages(job, to::kStart, "dungeon.dat", shortTable<stcDungeonDat>, "stages",
                       readStage, kMaxStages);
    addInBothLanguages(job, to::kStartVm, "omen1.dat", shortTable<stcOmen1Dat>, "rule_targets",
                       readRuleTarget);
    addInBothLanguages(job, to::kStartVm, "omen2.dat", shortTable<stcOmen2Dat>, "rule_effects",
                       readRuleEffect);
    job.add(to::kStartVm, "dktable.dat", longTable(convertRows("rule_schedules", readSchedule)));
    addInBothLanguages(job, to::kStartVm, "pirate.dat", shortTable<stcPirateDat>, "pirates",
                       readCrew);
    addInBothLanguages(job, to::kStartVm, "room.dat", longTable<RoomRow>, "rooms", readRoom);
    job.add(to::kStartVm, "floor_enemy.dat", longTable(readFloorEnemies()));
    job.add(to::kStartVm, "guest.dat", longTable(convertRows("guests", readGuest, kMaxTownGuests)));
    job.add(to::kStartVm, "story_unit.dat", longTable(convertRows("story_units", readStoryUnit)));
    addPackStages(job);
  });
}

}  // namespace datagen::tables
