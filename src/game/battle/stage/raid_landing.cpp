/*
 * Lands a pirate crew on the explored item's floor and waits for its arrival script to end. A
 * Landing does its work in one call: it lists free cells, picks a landing point, tops up the
 * item's residents, then places leader, crew, residents and chests, collecting their unit numbers
 * in item_tk. That list goes into Bres2[0], which is handed to the script. RunItemBattleEvent is
 * polled, and ItemEventBattle tells it whether to land a crew or watch Bres2[0].done.
 */
#include "game/battle/stage/floor_events.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "game/battle/action/execution.h"
#include "game/battle/ai/attack_maps.h"
#include "game/battle/battle_state.h"
#include "game/battle/scene/mode_steps.h"
#include "game/map/floor/built_floor.h"
#include "game/map/floor/pirate_ship.h"
#include "game/rules/campaign/campaign.h"
#include "game/rules/campaign/flags.h"
#include "game/rules/item/creation.h"
#include "game/rules/scratch.h"
#include "game/rules/tables.h"
#include "game/rules/unit/enemy_outfit.h"
#include "game/units/grid/cells.h"
#include "game/units/grid/geometry.h"
#include "game/units/map_unit.h"
#include "game/units/objects/sprite_player.h"
#include "game/units/placement.h"
#include "game/units/scene_objects.h"
#include "library/random.h"
#include "records/ids/classes.h"
#include "records/ids/events.h"
#include "records/ids/flags.h"
#include "records/ids/items.h"
#include "shell/game_config.h"
#include "shell/text/program_text.h"
#include "texts/panels.h"
#include "texts/placement.h"
#include "texts/tactics.h"

namespace {

constexpr int kMaxRaiders = 16;
/// The raid brings no more units than make this many fighters.
constexpr int kMostFighters = 30;
constexpr int kLeaderRadius = 3;
constexpr int kCrewDraws = 49;
constexpr int kFollowerDraws = 24;
/// A resident that looks like a class below this does not join.
constexpr int kFirstJoiningLook = 1000;
constexpr int kAllAilments = 63;

// Values of CHARACTER::crew.
constexpr int kCrewMember = 1;
constexpr int kCrewLeader = 2;

std::string words(int id) { return GetInProgramText(id); }

template <std::size_t N>
void store(char (&field)[N], const std::string& value) {
  // copy returns the number of characters written, at most N - 1, so the terminator fits and a
  // longer text is cut.
  field[value.copy(field, N - 1)] = '\0';
}

/// One crew's arrival, from the free cells in warpos to the list of units for its script.
class Landing {
 public:
  // Members are initialised in order of declaration, so item_ must stay above level_, which reads
  // it here. The crew record must outlive this object.
  explicit Landing(const stcPirateDat& crew)
      : crew_(crew), level_(RNKtoLV(&item_, comd.floor)), room_(kMostFighters - fighterCount()) {}

  /// Returns false when not even the leader finds a place.
  bool run() {
    listFreeCells();
    // chooseLandingPoint reads warpos[0] without a test, so an empty list has to stop here.
    if (warposs == 0) return false;
    chooseLandingPoint();
    addResidents();
    if (!placeLeader()) return false;
    placeCrew();
    placeResidents();
    placeChests();
    return true;
  }

  void describe(RESULT& result) const {
    result.reset();
    result.facing = 0;
    result.aimX = point_.x;
    result.aimY = point_.y;
    result.aimZ = point_.z;
    result.targetCount = std::ssize(item_tk);
    std::ranges::copy(item_tk, result.target);
    std::ranges::copy(item_tk, result.cellUnit);
  }

 private:
  // Scans along x within each z, so warpos[0] is the free cell with the lowest z, then the lowest
  // x. The cell under the cursor is left out even when vacant.
  static void listFreeCells() {
    warposs = warposids = 0;
    for (std::uint8_t z = 0; z < kMapCells; ++z) {
      for (std::uint8_t x = 0; x < kMapCells; ++x) {
        const bool underCursor =
            cellAt(sceneObjects.Bcp.pos.x) == x && cellAt(sceneObjects.Bcp.pos.z) == z;
        if (!underCursor && isVacant(x, z)) warpos[warposs++] = {x, z};
      }
    }
  }

  // Without a raidEventClass this is the first free cell, otherwise the ship's centre, moved to
  // the middle of its cell. It need not be free: it only guides the leader's draw and the script's
  // aim.
  void chooseLandingPoint() {
    point_ = groundOfCell(warpos[0].x, warpos[0].z);
    if (comd.raidEventClass == 0) return;
    point_ = {middleOfCell(cellAt(GetShipCenterPosX(shipWanted.g_iShipWork))),
              GetShipDy(shipWanted.g_iShipWork),
              middleOfCell(cellAt(GetShipCenterPosZ(shipWanted.g_iShipWork)))};
  }

  /// Fills empty slots until the item has as many unsubdued residents as the crew brings along.
  void addResidents() {
    const auto slots = usableHabits(item_);
    int wanted = crew_.residents - std::ranges::count_if(slots, isWild);
    floorResidents.AddHbs = 0;
    for (int slot = 0; slot < std::ssize(slots) && wanted > 0; ++slot) {
      if (slots[slot].type != 0) continue;
      // Counted before the kind is known, so a slot whose draw gives no kind stays empty and still
      // uses up one of the wanted.
      --wanted;
      const int type = HabitJob(&item_);
      const std::uint8_t seed = drawHabitSeed();
      const stcHabitDat* kind = type != 0 ? HJgetAD(type) : nullptr;
      if (!kind) continue;
      const int value = drawHabitValue(item_, kind->valueKind, false) % kSubduedBonus;
      // The slots are a view of the item's own habits, so this changes the item. AddHb keeps the
      // slot number, by which SubAddHobit later recognises residents added for the raid.
      slots[slot] = {value, static_cast<std::int16_t>(type), seed, 0};
      floorResidents.AddHb[floorResidents.AddHbs++] = slot;
    }
  }

  static bool isWild(const HABIT& habit) { return habit.type != 0 && !isSubdued(habit); }

  /// Uses up one of the places that the floor has left.
  bool takeRoom() { return std::ssize(item_tk) < kMaxRaiders && room_-- > 0; }

  // Level 50 at 80 percent gives 40; level 1 at 50 percent gives 0 and is raised to 1.
  int levelAt(int percent) const { return std::clamp(level_ * percent / 100, 1, kMaxLevel); }

  /// Null for cell -1, and when the map is full.
  CHARACTER* place(int cellIndex, int classId, int side, int level) {
    if (cellIndex < 0) return nullptr;
    const CellPos cell = warpos[cellIndex];
    const WorldPos at = groundOfCell(cell.x, cell.z);
    const int facing = Frandom(4) * 90;
    const int index = char_addTK(classId, side, level, at.x, at.y, at.z, facing, 0, 0);
    if (index == kNoUnit) return nullptr;
    standOnCell(Bchr[index], cell.x, cell.z);
    get_eef(&Bchr[index], 0);
    item_tk.push_back(index);
    return &Bchr[index];
  }

  /// A ship may lie too far out to have land beside its middle; then any cell will do.
  int drawLeaderCell() const {
    // Collects free cells up to 3 away on each axis: around cell x 10 these are x 7 to 13.
    std::vector<int> warpos2;
    for (int i = 0; i < warposs; ++i) {
      if (std::abs(warpos[i].x - cellAt(point_.x)) <= kLeaderRadius &&
          std::abs(warpos[i].z - cellAt(point_.z)) <= kLeaderRadius) {
        warpos2.push_back(i);
      }
    }
    if (warpos2.empty()) return drawUnusedCell(1);
    // This draw does not go through drawUnusedCell, so the index is entered in warposid here to
    // record the cell as used.
    return warposid[warposids++] = warpos2[Frandom(warpos2.size())];
  }

  void equip(STATUS& pirate) const {
    switch (crew_.id) {
      case kLegendaryGearCrew: return TKequip2(&pirate, 0, kAnyChoice, 0);
      case kBespectacledCrew: return TKequip2(&pirate, 0, kCategoryGlasses, kAnyChoice);
      case kKingsCrew:
      case kTyrantsCrew: return TKequip2(&pirate, 0, kAnyChoice, kAnyChoice);
      default: return TKequip(&pirate, 0);
    }
  }

  // equip has to come first, because the secret and the map piece then replace whatever it put in
  // slots 2 and 3. The lone pirate gets immunities instead of that gear, but can still bring a map
  // piece.
  void equipLeader(STATUS& leader) const {
    if (crew_.id == kLonePirate) {
      leader.immunities = kAllAilments;
    } else {
      equip(leader);
    }
    if (crew_.id == kSecretGearCrew && f_get(flag::kMonsterWeaponsEnabled)) {
      // Gives 0 to 31 in the hard world and 32 to 254 otherwise.
      const int rarity = f_get(flag::kHardWorld) ? Frandom(32) : 32 + Frandom(223);
      MakeItem(&leader.equipment[2], item::kRareGearSecret, kExactRarity + rarity, 0);
    }
    if (crew_.id == kKingsCrew || crew_.id == kTyrantsCrew) return;
    if (f_get(flag::kMapPieceBase + crew_.id)) return;
    const int rare = crew_.id == kLegendaryGearCrew ? kExactRarity + Frandom(8) : 4;
    MakeItem(&leader.equipment[3], item::kMapPieceBase + crew_.id, rare, 0);
  }

  void name(STATUS& pirate, bool leader) const {
    const std::string gap = isJapanese() ? "" : words(text::kWordGap);
    if (crew_.id == kKingsCrew) {
      store(pirate.name,
            pirate.name + gap + words(leader ? text::kKingsCaptain : text::kKingsHand));
    }
    if (crew_.id == kKingsCrew || crew_.id == kTyrantsCrew) {
      return store(pirate.title, words(text::kPirateTitle));
    }
    std::string title = crew_.name;
    // Keeps the first word: "Red Sail Crew" becomes "Red" plus the gap. Without a space, find
    // returns npos and substr keeps the whole name.
    if (!isJapanese()) title = title.substr(0, title.find(' ')) + gap;
    if (!leader) {
      title += words(text::kPirateHand);
    } else if (crew_.id != kLonePirate) {
      title += words(text::kPirateCaptain);
    } else if (!isJapanese()) {
      title += words(text::kLonePirateTitle);
    }
    store(pirate.title, title);
  }

  void enlist(CHARACTER& pirate, int post) const {
    readyForBattle(pirate, post == kCrewLeader ? 60 : 10);
    name(*pirate.status, post == kCrewLeader);
    pirate.crew = post;
    pirate.aiMode = crew_.aiMode;
    pirate.status->rank = 1;
  }

  bool placeLeader() {
    CHARACTER* leader =
        place(drawLeaderCell(), crew_.leaderClass, kSideEnemy, levelAt(crew_.leaderLevelPercent));
    if (!leader) return false;
    equipLeader(*leader->status);
    enlist(*leader, kCrewLeader);
    return true;
  }

  void placeCrew() {
    // The length includes the leader, so a crew of 3 stops at length 4 after members 0 to 2. A
    // failed placement retries the same member, and the loop still ends because takeRoom uses up
    // room on each pass.
    while (std::ssize(item_tk) <= crew_.crewCount && takeRoom()) {
      const int member = std::ssize(item_tk) - 1;
      CHARACTER* pirate = place(drawUnusedCell(kCrewDraws), crew_.crewClasses[member], kSideEnemy,
                                levelAt(crew_.crewLevelPercents[member]));
      if (!pirate) continue;
      equip(*pirate->status);
      enlist(*pirate, kCrewMember);
    }
  }

  /// Takes a slot out of `item_habit`, where it leaves -1. Returns -1 when no draw finds one.
  int drawResident(std::span<int> item_habit) const {
    for (int draw = 0; draw < kFollowerDraws; ++draw) {
      int& slot = item_habit[Frandom(item_habit.size())];
      if (slot < 0) continue;
      // The look comes back in the global INT3, so it must be read before another call changes it.
      // A refused resident stays in the list and may be drawn again.
      getHBst2(&item_.habits[slot]);
      if (INT3 >= kFirstJoiningLook) return std::exchange(slot, -1);
    }
    return -1;
  }

  void placeResidents() {
    std::vector<int> item_habit;
    for (int slot = 0; slot < std::ssize(usableHabits(item_)); ++slot) {
      if (isWild(item_.habits[slot])) item_habit.push_back(slot);
    }
    const int look = crew_.id == kResidentDisguisingCrew ? cls::kWaxling : 0;
    // Taking the smaller number also keeps drawResident from being called with an empty list,
    // which would pass 0 to Frandom.
    const int count = std::min<int>(crew_.residents, item_habit.size());
    for (int i = 0; i < count && takeRoom(); ++i) {
      const int slot = drawResident(item_habit);
      const int cell = slot < 0 ? -1 : drawUnusedCell(kFollowerDraws);
      if (cell < 0) continue;
      const int index = go_HABIT(&item_, slot, warpos[cell].x, warpos[cell].z, level_, look);
      if (index == kNoUnit) continue;
      Bchr[index].aiMode = kAiPassive;
      item_tk.push_back(index);
    }
  }

  void placeChests() {
    for (int i = 0; i < crew_.chests && takeRoom(); ++i) {
      CHARACTER* chest = place(drawUnusedCell(kFollowerDraws), cls::kChest, kSideNeutral, level_);
      if (!chest) continue;
      store(chest->status->name, words(text::kTreasureChest));
      chest->aiMode = kAiPassive;
      // 71 of the 101 outcomes give variant 1, the other 30 variant 2.
      const int variant = Frandom(101) > 29 ? 1 : 2;
      if (!chest->player) continue;
      chest->player->SetPal(0, variant, 0);
      chest->player->UpdateGroup();
    }
  }

  ITEM& item_ = comd.exploredItem;
  const stcPirateDat& crew_;
  const int level_;
  int room_;
  WorldPos point_{};
  /// The units that have landed, the leader first.
  std::vector<std::int16_t> item_tk;
};

/// Returns false when nobody came.
bool landCrew() {
  const stcPirateDat* crew = PIRATEgetAD(comd.pirateCrew);
  if (!crew) return false;
  Landing landing(*crew);
  if (!landing.run()) return false;
  landing.describe(Bres2[0]);
  presentOrFinish(event::kPirateArrivalBase + crew->id, &Bres2[0]);
  return true;
}

}  // namespace

// Returns 0 while the raid is under way and 1 once it is over. If nobody lands, the first call
// already falls through to the end and returns 1. Ending puts ItemEventBattle back to
// kRaidLanding, so that the next raid begins with a landing again.
int RunItemBattleEvent() {
  if (ItemEventBattle == kRaidLanding) {
    f_on(flag::kPirateRaidArriving);
    if (landCrew()) {
      ItemEventBattle = kRaidScript;
      return 0;
    }
  } else if (Bres2[0].done != 1) {
    return 0;
  }
  ItemEventBattle = kRaidLanding;
  f_off(flag::kPirateRaidArriving);
  return 1;
}
