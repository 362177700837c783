/*
 * Finds rows of the bound tables by id or by position. The id lookups go through positionOf, which
 * remembers where it last found an id; the lookups that return a row pass that position on to
 * rowAt, the others return the position itself, some with a miss turned into 0. The remembered
 * positions are shared state without a lock.
 */
#include "game/rules/tables.h"

#include <algorithm>
#include <array>

namespace {

/// Where each id was last found. A hint is checked before it is used, so ids may share one.
struct Hints {
  const void* rows = nullptr;
  int count = 0;
  std::array<std::uint16_t, 4096> positions{};
};

/// Recomputing a map's units asks for the same few ids thousands of times in a frame, so each table
/// remembers its answers for as long as it keeps its rows.
template <auto GameTables::*table>
int positionOf(int id) {
  // Each table argument makes a function of its own, so each table has its own hints.
  static Hints hints;
  const auto rows = gameTables().*table;
  const int count = static_cast<int>(rows.size());
  // An empty table has to leave here, since the hint test below reads a row at once.
  if (count <= 0) return -1;
  // Other rows or another count reset every hint to 0, so an old position cannot point past the
  // end of a shorter table.
  if (hints.rows != rows.data() || hints.count != count) hints = {rows.data(), count};

  // The cast gives negative ids a place too: -1 goes to 4095. Ids 5 and 4101 share place 5 and
  // displace each other, which costs a new search but does not give a wrong row.
  std::uint16_t& hint = hints.positions[static_cast<unsigned>(id) % hints.positions.size()];
  if (rows[hint].id == id) return hint;
  for (int position = 0; position < count; ++position) {
    if (rows[position].id != id) continue;
    hint = static_cast<std::uint16_t>(position);
    return position;
  }
  // A miss is not remembered, so an unknown id searches the whole table each time.
  return -1;
}

// Accepts any position: the -1 of a failed lookup and a number past the end both give null.
template <typename Row>
const Row* rowAt(std::span<const Row> rows, int position) {
  return position >= 0 && position < std::ssize(rows) ? &rows[position] : nullptr;
}

template <auto GameTables::*table>
auto rowWithId(int id) {
  return rowAt(gameTables().*table, positionOf<table>(id));
}

}  // namespace

const stcCharacterDat* JOBgetAD(int classId) { return rowWithId<&GameTables::jobdat>(classId); }
const stcCharacterHelpDat* JOBHELPgetAD(int helpId) {
  return rowWithId<&GameTables::jobhelpdat>(helpId);
}
const stcItemDat* MITEMgetAD(int itemId) { return rowWithId<&GameTables::mitemdat>(itemId); }
const stcMagicDat* MAGICgetAD(int skillId) { return rowWithId<&GameTables::magicdat>(skillId); }
const stcDungeonDat* DUNGEONgetAD(int stageId) {
  return rowWithId<&GameTables::dungeondat>(stageId);
}
const stcOmen1Dat* OMENgetAD(int condition) { return rowWithId<&GameTables::omendat>(condition); }
const stcOmen2Dat* OMEN2getAD(int effect) { return rowWithId<&GameTables::omen2dat>(effect); }
const stcPirateDat* PIRATEgetAD(int crew) { return rowWithId<&GameTables::piratedat>(crew); }
const stcHabitDat* HJgetAD(int habitId) { return rowWithId<&GameTables::HJdat>(habitId); }
const stcJudgmentDat* JUDGMENTgetAD(int id) { return rowWithId<&GameTables::JUDGMENTdat>(id); }
const stcZukanDat* ZUKANgetAD(int id) { return rowWithId<&GameTables::ZUKANdat>(id); }
const stcMusicDat* MUSICgetAD(int id) { return rowWithId<&GameTables::MUSICdat>(id); }
const RuleScheduleRow* DKTABLEgetAD(int stageId) {
  return rowWithId<&GameTables::dktabledat>(stageId);
}
const RoomRow* ROOMgetAD(int roomKind) { return rowWithId<&GameTables::roomdat>(roomKind); }
const TowerRow* TOWERgetAD(int id) { return rowWithId<&GameTables::TOWERdat>(id); }
const ActionRow* MONACTIONgetAD(int classId) {
  return rowWithId<&GameTables::MONACTIONdat>(classId);
}
const ActionRow* HUMANACTIONgetAD(int classId) {
  return rowWithId<&GameTables::HUMANACTIONdat>(classId);
}

int JOBgetIndex(int classId) { return positionOf<&GameTables::jobdat>(classId); }
int MAGICgetNo(int skillId) { return positionOf<&GameTables::magicdat>(skillId); }
int DUNGEONgetNo(int stageId) { return positionOf<&GameTables::dungeondat>(stageId); }
int OMENgetNo(int condition) { return positionOf<&GameTables::omendat>(condition); }
int OMEN2getNo(int effect) { return positionOf<&GameTables::omen2dat>(effect); }
int PIRATEgetNo(int crew) { return positionOf<&GameTables::piratedat>(crew); }
int DKTABLEgetNo(int stageId) { return positionOf<&GameTables::dktabledat>(stageId); }
int ROOMgetNo(int roomKind) { return positionOf<&GameTables::roomdat>(roomKind); }

// An empty table gives 0 as well, so the result does not prove that there is a row.
int MITEMgetNo(int itemId) { return std::max(positionOf<&GameTables::mitemdat>(itemId), 0); }
int JUDGMENTgetNo(int id) { return std::max(positionOf<&GameTables::JUDGMENTdat>(id), 0); }

int JOBgetNo(int row) {
  const stcCharacterDat* found = rowAt(gameTables().jobdat, row);
  // The fallback is a class id, not a position.
  return found ? found->id : 1;
}

const TowerRow* TOWERgetAD2(int row) { return rowAt(gameTables().TOWERdat, row); }
const stcZukanDat* gGetZukanData(int row) { return rowAt(gameTables().ZUKANdat, row); }
int gGetZukanDataCnt() { return static_cast<int>(gameTables().ZUKANdat.size()); }
