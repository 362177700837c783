// magic.dat: each skill is a technique at some strength, under a name of its own.
#include "records/tables/skills.h"

#include "datagen/tables/groups.h"
#include "datagen/tables/rows.h"
#include "datagen/tables/tables.h"
#include "records/kinds.h"

namespace datagen::tables {
namespace {

// clang-format off
constexpr Word kCategories[] = {
    {"other", 0}, {"blow", kSkillPhysical}, {"spell", kSkillSpell}, {"heal", kSkillHeal},
    {"boost", kSkillBoost}, {"hex", kSkillHex}};
// In this list and the next, an empty cell is a valid choice and gives 0. The areas have no such
// entry, so a technique must name one.
constexpr Word kStatBases[] = {{"", 0}, {"atk", 1}, {"int", 2}, {"hit", 3}};
constexpr Word kElements[] = {{"", 0}, {"fire", 1}, {"wind", 2}, {"ice", 3}};

/// The game's area shapes, counted from 1.
constexpr Word kAreas[] = {
    {"chosen", 0}, {"one", 1}, {"cross", 5}, {"square", 9}, {"arc", 34}, {"ring", 42},
    {"line", 48}, {"cone", 49}, {"beside", 58}, {"long_line", 63}, {"self", 84}};

// It is kept out of the list below, so a technique can't name it as an effect. It is written by
// readStrength, from the skill's own column.
constexpr int kForceCode = 1;
constexpr Word kEffectCodes[] = {
    {"pierce", 2},
    {"atk", 11}, {"def", 12}, {"int", 13}, {"spd", 14}, {"hit", 15}, {"res", 16},
    {"poison", 21}, {"sleep", 22}, {"paralysis", 23}, {"amnesia", 24}, {"daze", 25},
    {"fire_ward", 31}, {"wind_ward", 32}, {"ice_ward", 33},
    {"fire_charge", 41}, {"wind_charge", 42}, {"ice_charge", 43},
    {"exp", 51}, {"coin", 52}, {"mana", 53}, {"cure", 101}, {"drain", 102}, {"sacrifice", 104}};
// clang-format on

/// The last slot is kept for the skill's force.
void readEffects(stcMagicDat& skill, const CsvCell& effects) {
  int slot = 0;
  for (const CsvCell& effect : split(effects, ' ')) {
    // The check comes before the write, so a fifth effect is refused and does not land in the slot
    // of the force.
    if (slot == kSkillEffectSlots - 1) fail(effect.where, "a technique has four effects at most");
    const std::vector<CsvCell> parts = splitInto(effect, ':', 2);
    skill.effectCodes[slot] = choose(parts[0], kEffectCodes);
    // The slot moves on here, after the code and the value have both gone into the same one.
    read(skill.effectValues[slot++], parts[1]);
  }
}

// Fills what all skills of one technique share. The name, cost and power are left to readSkill and
// readStrength.
void readTechnique(stcMagicDat& skill, const CsvRow& technique) {
  skill.category = choose(technique["category"], kCategories);
  skill.statBasis = choose(technique["stat"], kStatBases);
  skill.element = choose(technique["element"], kElements);
  skill.shape = choose(technique["area"], kAreas);
  // Only "chosen" has the shape 0, so it alone leaves this at 0. Any other area sets it to 1.
  skill.fixedCost = skill.shape != 0;
  read(skill.range, technique["range"]);
  read(skill.rangeKind, technique["straight"]);
  // One cell gives the reach in both directions, up and down.
  read(skill.heightUp, technique["height"]);
  read(skill.heightDown, technique["height"]);
  read(skill.description, technique["help"]);
  readEffects(skill, technique["effects"]);
}

void readStrength(stcMagicDat& skill, const CsvRow& line) {
  read(skill.spCost, line["sp"]);
  read(skill.power, line["power"]);
  // Without a force the last slot stays at zero, as the skill was when readSkill made it.
  if (line["force"].empty()) return;
  skill.effectCodes[kSkillEffectSlots - 1] = kForceCode;
  read(skill.effectValues[kSkillEffectSlots - 1], line["force"]);
}

// Joins two sources: the technique's row is looked up by name, which fails if there is none, and
// the skill's own line adds the rest.
stcMagicDat readSkill(const CsvRow& line, const RowsByName& techniques) {
  stcMagicDat skill{};
  readId(skill.id, "skill", line["id"]);
  read(skill.name, line["name"]);
  readTechnique(skill, techniques[line["technique"]]);
  readStrength(skill, line);
  // The weapon must be read before the mastery, which copies it. A skill without a mastery cell
  // keeps 0 as its teaching weapon and its level.
  skill.weaponType = choose(line["weapon"], kWeaponKinds);
  if (!line["mastery"].empty()) {
    skill.teachingWeapon = skill.weaponType;
    read(skill.masteryLevel, line["mastery"]);
  }
  return skill;
}

}  // namespace

// The shows are named first, because each skill's technique is checked against them below. The
// skills' own names are defined while planning, so that tables read later can refer to them.
void planSkills(Plan& plan) {
  for (const CsvRow& show : loadRows("shows")) {
    defineName("show", show["name"].text, show["number"].integer(), show.where);
  }
  const RowsByName techniques("techniques");
  UniqueIds ids("skill");
  std::vector<stcMagicDat> skills;
  for (const CsvRow& line : loadRows("skills")) {
    // The reference points into the vector and holds only until the next row is added, so it must
    // not be kept past this round.
    const stcMagicDat& skill = skills.emplace_back(readSkill(line, techniques));
    ids.claim(skill.id, line.where);
    defineName("skill", skill.name, skill.id, line.where);
    techniques[line["technique"]]["show"].id("show");  // Refuses one that does not exist.
  }
  // The techniques keep their English keys in Japanese, as only their help is translated. The same
  // technique cell therefore finds its row in both languages.
  const RowsByName japaneseTechniques("techniques", Language::kJapanese);
  std::vector<stcMagicDat> japanese;
  // The ids are not claimed and the names not defined a second time, since these are the same
  // skills with other text.
  for (const CsvRow& line : loadRows("skills", Language::kJapanese)) {
    japanese.push_back(readSkill(line, japaneseTechniques));
  }
  plan.job("skills", [skills, japanese](Job& job) {
    job.add(to::kStart, "magic.dat", shortTable(skills));
    job.add(Language::kJapanese, to::kStart, "magic.dat", shortTable(japanese));
  });
}

}  // namespace datagen::tables

// Reads the sources again and does not rely on planSkills for its rows. Each entry pairs a skill's
// id with the name of its technique's show, as text and not as the show's number.
std::vector<datagen::SkillShow> datagen::readSkillShows() {
  const tables::RowsByName techniques("techniques");
  std::vector<SkillShow> shows;
  for (const CsvRow& line : tables::loadRows("skills")) {
    shows.push_back({line["id"].id("skill"), techniques[line["technique"]]["show"].text});
  }
  return shows;
}
