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
template <auto& rows, int& count>
int positionOf(int id) {
  static Hints hints;
  if (!rows || count <= 0) return -1;
  if (hints.rows != rows || hints.count != count) hints = {rows, count};

  std::uint16_t& hint = hints.positions[static_cast<unsigned>(id) % hints.positions.size()];
  if (rows[hint].id == id) return hint;
  for (int position = 0; position < count; ++position) {
    if (rows[position].id != id) continue;
    hint = static_cast<std::uint16_t>(position);
    return position;
  }
  return -1;
}

template <typename Row>
const Row* rowAt(const Row* rows, int count, int position) {
  return position >= 0 && position < count ? rows + position : nullptr;
}

template <auto& rows, int& count>
auto rowWithId(int id) {
  return rowAt(rows, count, positionOf<rows, count>(id));
}

}  // namespace

const stcCharacterDat* JOBgetAD(int classId) { return rowWithId<jobdat, jobs>(classId); }
const stcCharacterHelpDat* JOBHELPgetAD(int helpId) {
  return rowWithId<jobhelpdat, jobhelps>(helpId);
}
const stcItemDat* MITEMgetAD(int itemId) { return rowWithId<mitemdat, mitems>(itemId); }
const stcMagicDat* MAGICgetAD(int skillId) { return rowWithId<magicdat, magics>(skillId); }
const stcDungeonDat* DUNGEONgetAD(int stageId) { return rowWithId<dungeondat, dungeons>(stageId); }
const stcOmen1Dat* OMENgetAD(int condition) { return rowWithId<omendat, omens>(condition); }
const stcOmen2Dat* OMEN2getAD(int effect) { return rowWithId<omen2dat, omen2s>(effect); }
const stcPirateDat* PIRATEgetAD(int crew) { return rowWithId<piratedat, pirates>(crew); }
const stcHabitDat* HJgetAD(int habitId) { return rowWithId<HJdat, HJs>(habitId); }
const stcJudgmentDat* JUDGMENTgetAD(int id) { return rowWithId<JUDGMENTdat, JUDGMENTs>(id); }
const stcZukanDat* ZUKANgetAD(int id) { return rowWithId<ZUKANdat, ZUKANs>(id); }
const stcMusicDat* MUSICgetAD(int id) { return rowWithId<MUSICdat, MUSICs>(id); }
const RuleScheduleRow* DKTABLEgetAD(int stageId) {
  return rowWithId<dktabledat, dktables>(stageId);
}
const RoomRow* ROOMgetAD(int roomKind) { return rowWithId<roomdat, rooms>(roomKind); }
const TowerRow* TOWERgetAD(int id) { return rowWithId<TOWERdat, TOWERs>(id); }
const ActionRow* MONACTIONgetAD(int classId) {
  return rowWithId<MONACTIONdat, MONACTIONs>(classId);
}
const ActionRow* HUMANACTIONgetAD(int classId) {
  return rowWithId<HUMANACTIONdat, HUMANACTIONs>(classId);
}

int JOBgetIndex(int classId) { return positionOf<jobdat, jobs>(classId); }
int MAGICgetNo(int skillId) { return positionOf<magicdat, magics>(skillId); }
int DUNGEONgetNo(int stageId) { return positionOf<dungeondat, dungeons>(stageId); }
int OMENgetNo(int condition) { return positionOf<omendat, omens>(condition); }
int OMEN2getNo(int effect) { return positionOf<omen2dat, omen2s>(effect); }
int PIRATEgetNo(int crew) { return positionOf<piratedat, pirates>(crew); }
int DKTABLEgetNo(int stageId) { return positionOf<dktabledat, dktables>(stageId); }
int ROOMgetNo(int roomKind) { return positionOf<roomdat, rooms>(roomKind); }

int MITEMgetNo(int itemId) { return std::max(positionOf<mitemdat, mitems>(itemId), 0); }
int JUDGMENTgetNo(int id) { return std::max(positionOf<JUDGMENTdat, JUDGMENTs>(id), 0); }

int JOBgetNo(int row) {
  const stcCharacterDat* found = rowAt(jobdat, jobs, row);
  return found ? found->id : 1;
}

const TowerRow* TOWERgetAD2(int row) { return rowAt(TOWERdat, TOWERs, row); }
const stcZukanDat* gGetZukanData(int row) { return rowAt(ZUKANdat, ZUKANs, row); }
int gGetZukanDataCnt() { return ZUKANs; }
