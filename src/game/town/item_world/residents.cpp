/*
 * Peoples a town floor of the explored item, and saves and restores its units. SetItemTownChr
 * lists the free cells in warpos, stages at most one wedding or lesson on fixed cells, then
 * scatters the other residents, chests and at most one guest over random cells, and lays the geo
 * panels. The steps share warpos and warposid, so the list must be built before anybody is placed.
 * Townsfolk::placed carries from step to step who has been dealt with. Saving fills savedUnits,
 * and loading puts back those units that are not found on the map.
 */
#include "game/town/item_world/residents.h"

#include <algorithm>
#include <array>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "game/battle/battle_state.h"
#include "game/battle/stage/entry.h"
#include "game/map/floor/cube_choice.h"
#include "game/map/ground.h"
#include "game/map/map_area.h"
#include "game/rules/campaign/campaign.h"
#include "game/rules/campaign/flags.h"
#include "game/rules/campaign/progress.h"
#include "game/rules/item/creation.h"
#include "game/rules/item/resident_care.h"
#include "game/rules/scratch.h"
#include "game/rules/tables.h"
#include "game/rules/unit/enemy_outfit.h"
#include "game/script/ops/actors/life.h"
#include "game/units/grid/cells.h"
#include "game/units/grid/geo_panels.h"
#include "game/units/grid/geometry.h"
#include "game/units/map_unit.h"
#include "game/units/placement.h"
#include "library/random.h"
#include "records/ids/classes.h"
#include "records/ids/events.h"
#include "records/ids/flags.h"
#include "records/ids/habits.h"
#include "shell/data/content_packs.h"
#include "shell/text/format_text.h"
#include "shell/text/program_text.h"
#include "texts/item_world.h"
#include "texts/placement.h"

namespace {

constexpr int kCentre = 24;
constexpr int kCellDraws = 24;
constexpr int kLastUnplacedClass = 999;

enum Marker { kNoMarker, kCoupleMarker = 9, kLessonMarker = 10 };

/// The cell of the matchmaker or the teacher, then those of the couple or the student.
using Layout = std::array<CellPos, 3>;
constexpr Layout kLayouts[] = {{{{28, 21}, {28, 22}, {27, 22}}},
                               {{{20, 21}, {20, 22}, {21, 22}}},
                               {{{20, 27}, {20, 26}, {21, 26}}},
                               {{{28, 27}, {27, 26}, {28, 26}}}};

// A visit count takes one byte, so the size in bytes is also the number of guests.
static_assert(sizeof(Campaign::guestVisits) == kMaxTownGuests);

/// In the order of comd.guestVisits and of their talk ids.
std::span<const TownGuestRow> guests() { return gameTables().GUESTdat; }

/// The slots of the subdued residents, by the parts that they can play.
struct Townsfolk {
  std::vector<int> all;
  std::vector<int> matchmakers;
  std::vector<int> teachers;
  std::vector<int> suitors;
  std::vector<int> students;
  // By slot. Set for those staged in a scene as well, so that scatterTownsfolk does not place them
  // twice.
  std::array<bool, kMaxHabits> placed{};
};

// All are slots of the explored item but childType, which is a habit.
struct Wedding {
  int matchmaker;
  int couple[2];
  int childType;
};

struct Lesson {
  int teacher;
  int student;
};

HABIT& resident(int slot) { return comd.exploredItem.habits[slot]; }
int townLevel() { return RNKtoLV(&comd.exploredItem, comd.floor); }

// The list must not be empty, as an element is read in any case; callers check this or loop over
// the list's size.
int drawFrom(const std::vector<int>& choices) {
  return choices[Frandom(static_cast<unsigned>(choices.size()))];
}

bool standsOn(const CHARACTER& unit, int x, int z) {
  return cellAt(unit.pos.x) == x && cellAt(unit.pos.z) == z;
}

// The whole block of three by three cells must be there and open to units, which also rules out
// cells 23 to 25 around the centre. Other units matter only on the cell itself.
bool isFreeCell(int x, int z) {
  for (int dz = -1; dz <= 1; ++dz) {
    for (int dx = -1; dx <= 1; ++dx) {
      // The party arrives in the centre, and needs room around it.
      if (x + dx == kCentre && z + dz == kCentre) return false;
      const MF_CUBE* cube = GetCube(kMainLayer, x + dx, z + dz);
      if (!cube || (cube->flags & kCubeBarred) || !CheckEnterCube(cube)) return false;
    }
  }
  return std::ranges::none_of(
      Bchr, [=](const CHARACTER& unit) { return unit.active && standsOn(unit, x, z); });
}

void listFreeCells() {
  // Both counts start again, since warposid holds indices into the warpos of this floor.
  warposs = warposids = 0;
  for (std::uint8_t z = 0; z < kMapCells; ++z) {
    for (std::uint8_t x = 0; x < kMapCells; ++x) {
      if (isFreeCell(x, z)) warpos[warposs++] = {x, z};
    }
  }
}

bool anyCellLeft() { return warposids < warposs; }

/// Keeps the random placements off the cell.
void reserveCell(CellPos cell) {
  // A cell that is not in warpos needs no entry, because the random draws take their cells from
  // that list.
  for (std::int16_t index = 0; index < warposs; ++index) {
    if (warpos[index].x == cell.x && warpos[index].z == cell.z) warposid[warposids++] = index;
  }
}

Townsfolk gatherTownsfolk() {
  Townsfolk folk;
  for (const int slot : residentSlots(comd.exploredItem)) {
    if (!isSubdued(resident(slot))) continue;
    const int type = resident(slot).type;
    folk.all.push_back(slot);
    if (type == habit::kMatchmaker) folk.matchmakers.push_back(slot);
    if (type == habit::kTeacher) folk.teachers.push_back(slot);
    // Only types below habit::kMatchmaker can marry or be taught. Those in a set group may marry
    // but are not taught.
    if (type >= habit::kMatchmaker) continue;
    folk.suitors.push_back(slot);
    if (!habit::isInSetGroup(type)) folk.students.push_back(slot);
  }
  return folk;
}

/// Whether a matchmaker or a teacher gets to work today.
bool isInspired(int slot) {
  // Two in a hundred for each level: level 10 succeeds on draws 0 to 19, and from level 50 on it
  // is certain.
  return static_cast<int>(Frandom(100)) < 2 * habitLevel(resident(slot));
}

// Makes at most as many attempts as there are matchmakers, though the same one may be drawn twice.
// An uninspired matchmaker leads to another attempt with a new couple.
std::optional<Wedding> drawWedding(const Townsfolk& folk) {
  // With a single suitor the search for a different second one below would never end.
  if (folk.suitors.size() < 2) return {};
  for (std::size_t attempt = 0; attempt < folk.matchmakers.size(); ++attempt) {
    const int matchmaker = drawFrom(folk.matchmakers);
    const int first = drawFrom(folk.suitors);
    int second = first;
    while (second == first) second = drawFrom(folk.suitors);
    const Match match = matchOf(resident(first).type, resident(second).type);
    // A failed match ends the search for this floor instead of leading to another attempt, and so
    // does an item with no slot for the child. A chance of 50 passes on draws 0 to 49 out of 0 to
    // 100.
    if (static_cast<int>(Frandom(101)) >= match.chance || vacantSlot(comd.exploredItem) < 0) break;
    if (isInspired(matchmaker)) return Wedding{matchmaker, {first, second}, match.childType};
  }
  return {};
}

std::optional<Lesson> drawLesson(const Townsfolk& folk) {
  if (folk.students.empty()) return {};
  for (std::size_t attempt = 0; attempt < folk.teachers.size(); ++attempt) {
    const int teacher = drawFrom(folk.teachers);
    const int student = drawFrom(folk.students);
    if (isInspired(teacher)) return Lesson{teacher, student};
  }
  return {};
}

/// Null when none fits on this floor.
const Layout* drawLayout() {
  std::vector<int> usable;
  for (int index = 0; index < std::ssize(kLayouts); ++index) {
    // All three cells must be open, even for a lesson, which uses two. Unlike isFreeCell, this
    // asks nothing of the cells around them.
    const bool fits = std::ranges::all_of(kLayouts[index], [](CellPos cell) {
      const MF_CUBE* cube = GetCube(kMainLayer, cell.x, cell.z);
      return cube && CheckEnterCube(cube);
    });
    if (fits) usable.push_back(index);
  }
  return usable.empty() ? nullptr : &kLayouts[drawFrom(usable)];
}

/// Null when the map is full.
CHARACTER* placeResident(int slot, CellPos cell, int firstTalk, int talks) {
  const int index = go_HABIT(&comd.exploredItem, slot, cell.x, cell.z, townLevel(), 0);
  if (index < 0) return nullptr;
  Bchr[index].eventNo = firstTalk + Frandom(talks);
  return &Bchr[index];
}

// The resident and the cell are marked as used before the unit is made, so they stay used even if
// the map has no room for it.
void placeActor(Townsfolk& folk, int slot, CellPos cell, int firstTalk, Marker marker) {
  folk.placed[slot] = true;
  reserveCell(cell);
  CHARACTER* actor = placeResident(slot, cell, firstTalk, 10);
  if (actor && marker != kNoMarker) showResidentMarker(*actor, marker);
}

void holdWedding(Townsfolk& folk, const Wedding& wedding) {
  townScene.ChildJob = wedding.childType;
  const Layout* cells = drawLayout();
  // Without a layout there is no child, and nobody is marked as placed, so the couple and the
  // matchmaker are scattered like the others.
  if (!cells) return;
  placeActor(folk, wedding.matchmaker, (*cells)[0], talk::kWeddingFirst, kNoMarker);
  placeActor(folk, wedding.couple[0], (*cells)[1], talk::kWeddingFirst, kCoupleMarker);
  placeActor(folk, wedding.couple[1], (*cells)[2], talk::kWeddingFirst, kCoupleMarker);
  // Noted before the birth, which takes the slot; drawWedding has made sure that there is one. The
  // child is not in folk and so is not scattered on this floor.
  townScene.ChildId = vacantSlot(comd.exploredItem);
  bearChild(comd.exploredItem, townScene.ChildId, townScene.ChildJob);
}

void holdLesson(Townsfolk& folk, const Lesson& lesson) {
  townScene.StudentId = lesson.student;
  const Layout* cells = drawLayout();
  if (!cells) return;
  placeActor(folk, lesson.teacher, (*cells)[0], talk::kTeacherFirst, kLessonMarker);
  placeActor(folk, lesson.student, (*cells)[1], talk::kStudentFirst, kLessonMarker);
  // Reached only when a layout was found; otherwise the student learns nothing.
  teachResident(resident(lesson.student), resident(lesson.teacher));
}

// Makes one pass for each resident, drawing up to 25 slots to find one not yet placed. As the
// draws are random, a pass can come up empty and a resident may not appear.
void scatterTownsfolk(Townsfolk& folk) {
  constexpr int kRetries = 24;
  for (std::size_t count = 0; count < folk.all.size(); ++count) {
    int slot = drawFrom(folk.all);
    for (int retry = 0; retry < kRetries && folk.placed[slot]; ++retry) slot = drawFrom(folk.all);
    if (folk.placed[slot]) continue;
    getHBst2(&resident(slot));
    // INT3 is read straight after getHBst2; a call between them could change this scratch value.
    // Residents turned away here stay unmarked and may be drawn again.
    if (INT3 <= kLastUnplacedClass) continue;
    // Marked before the cell is drawn, so a resident for whom no cell is found is not tried again.
    folk.placed[slot] = true;
    const int cell = drawUnusedCell(kCellDraws);
    if (cell < 0) continue;
    if (CHARACTER* unit = placeResident(slot, warpos[cell], talk::kSpecialistFirst, 30))
      unit->poseNo = 0;
  }
}

/// A neutral unit on a free cell; null when no cell or no record is found.
CHARACTER* placeAnywhere(int classId) {
  const int cell = drawUnusedCell(kCellDraws);
  if (cell < 0) return nullptr;
  // One of 0, 90, 180 and 270 degrees.
  const int facing = Frandom(4) * 90;
  const float x = middleOfCell(warpos[cell].x);
  const float z = middleOfCell(warpos[cell].z);
  const int index =
      char_addTK(classId, kSideNeutral, townLevel(), x, get_hy(x, z, kAnyLayer), z, facing, 0, 0);
  return index < 0 ? nullptr : &Bchr[index];
}

void rename(CHARACTER& unit, int name) {
  formatText(unit.status->name, "%s", GetInProgramText(name));
}

void scatterChests() {
  if (!anyCellLeft()) return;
  int count = Frandom(comd.exploredItem.rarityClass + 1) + 1;
  // On floor 60 with rarityClass 2, the line above gives 1 to 3 chests and this one adds 0 to 2. A
  // chest that finds no cell still uses up its turn.
  count += Frandom(comd.floor / 10) / 2;
  for (; count > 0; --count) {
    if (CHARACTER* chest = placeAnywhere(cls::kChest)) rename(*chest, text::kTreasureChest);
  }
}

bool isInvited(int classId) {
  const auto restricted = [&](int invitation) {
    // All three conditions must hold: the invitation's flag, scenario 0 and the check of the
    // character's number.
    return f_get(invitation) && comd.scenario == 0 && gCheckDlCharNo(classId);
  };
  switch (classId) {
    case cls::kVesper:
      return !f_get(flag::kSecondScenario) && !f_get(flag::kHardWorldFromSecondScenario);
    case cls::kRestrictedGuestA: return restricted(flag::kFirstRestrictedGuestInvited);
    case cls::kRestrictedGuestB: return restricted(flag::kSecondRestrictedGuestInvited);
    default: return true;
  }
}

void placeGuest(int index) {
  const TownGuestRow& guest = guests()[index];
  CHARACTER* unit = placeAnywhere(guest.classId);
  if (!unit) return;
  unit->set_MukiMode3();
  formatText(unit->status->title, "%s", GetInProgramText(text::kGuestTitle));
  if (guest.classId == cls::kPuffcap) rename(*unit, text::kPuffcapGuestName);
  unit->poseNo = kPoseIdle;
  std::uint8_t& visits = comd.guestVisits[index];
  // The talks are gone through in turn. For index 3, with 7 earlier visits and 5 talks, 7 % 5 + 1
  // is 3, which gives kGuestBase + 3030. The table must give each guest at least one talk.
  unit->eventNo = talk::kGuestBase + 1000 * index + 10 * (visits % guest.talks + 1);
  // Stops at 255 instead of wrapping to 0. A guest that could not be placed is not counted,
  // because of the return above.
  if (visits < UINT8_MAX) ++visits;
}

void inviteGuest() {
  constexpr int kGuestDraws = 25;
  if (!anyCellLeft()) return;
  std::vector<int> invited;
  for (int index = 0; index < std::ssize(guests()); ++index) {
    if (isInvited(guests()[index].classId)) invited.push_back(index);
  }
  if (invited.empty()) return;
  // The draws may repeat a guest, and when all 25 fail the check the floor has no guest.
  for (int draw = 0; draw < kGuestDraws; ++draw) {
    const int index = drawFrom(invited);
    if (Judge_TownUnitFlg(guests()[index].classId / 10)) return placeGuest(index);
  }
}

void layGeoPanels() {
  put_GE2(kMainLayer, townLevel(), comd.floor & 1, 1);
  set_GeoCol();
}

bool isLivingLocal(const CHARACTER& unit) {
  return unit.active && unit.side != kSidePlayer && tst_alive2(&unit) != kFallen;
}

// Staff are told by the text of their title, so these titles must match the ones that the staff
// are given.
bool isStaff(const STATUS& unit) {
  constexpr int kTitles[] = {text::kGuideTitle, text::kNurseTitle, text::kClerkTitle};
  return std::ranges::any_of(
      kTitles, [&](int title) { return std::string_view(unit.title) == GetInProgramText(title); });
}

// Either match is enough: the same name, wherever the unit now stands, or a living local on the
// saved cell. The second also keeps two units off one cell.
bool isOnMap(const SavedUnit& saved) {
  return std::ranges::any_of(Bchr, [&](const CHARACTER& unit) {
    return isLivingLocal(unit) && (std::string_view(unit.status->name) == saved.status.name ||
                                   standsOn(unit, saved.cellX, saved.cellZ));
  });
}

void restore(const SavedUnit& saved) {
  const float x = middleOfCell(saved.cellX);
  const float z = middleOfCell(saved.cellZ);
  const int index = char_addTK2(&saved.status, x, get_hy(x, z, kAnyLayer), z, saved.facing);
  if (index < 0) return;
  CHARACTER& unit = Bchr[index];
  unit.poseNo = kPoseIdle;
  unit.poseTime = 0;
  unit.eventNo = saved.eventNo;
  if (saved.eventNo <= talk::kMarkerThreshold) return;
  // The marker is worked out again from the talk id, which relies on the lesson talks being
  // numbered above the wedding talks.
  showResidentMarker(unit, saved.eventNo >= talk::kTeacherFirst ? kLessonMarker : kCoupleMarker);
}

}  // namespace

void SetItemTownChr() {
  // Hidden meanwhile, so that no geo panel or symbol is put where the party arrives.
  MF_CUBE* centre = GetCube(kMainLayer, kCentre, kCentre);
  if (centre) centre->offGroup = 1;

  listFreeCells();
  Townsfolk folk = gatherTownsfolk();
  // A lesson is drawn only when no wedding was, so a wedding that then finds no layout leaves the
  // floor without either.
  if (const auto wedding = drawWedding(folk)) {
    holdWedding(folk, *wedding);
  } else if (const auto lesson = drawLesson(folk)) {
    holdLesson(folk, *lesson);
  }
  scatterTownsfolk(folk);
  scatterChests();
  inviteGuest();
  layGeoPanels();

  if (centre) centre->offGroup = 0;
  f_off(flag::kItemTownMark);
}

void SaveItemTownChr() {
  // Each save replaces the one before.
  savedUnits.save_tks = 0;
  for (const CHARACTER& unit : Bchr) {
    if (isLivingLocal(unit) && !cls::isGeoSymbol(unit.status->classId) && !isStaff(*unit.status))
      saveUnit(unit);
  }
}

void LoadItemTownChr() {
  for (const SavedUnit& saved : std::span(savedUnits.save_tk_status, savedUnits.save_tks)) {
    // Bchr is searched anew for each saved unit, so those put back earlier in the loop count too.
    if (!isOnMap(saved)) restore(saved);
  }
  layGeoPanels();
}
