// The game's fixed data: each table's rows, and lookups by id. The rows lie in the boot data and
// are never written; table_binding.h attaches them, all in one record. Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "records/tables/assembly.h"
#include "records/tables/classes.h"
#include "records/tables/facilities.h"
#include "records/tables/headers.h"
#include "records/tables/items.h"
#include "records/tables/skills.h"
#include "records/tables/stages.h"

/// Every table's rows, each with its row count. A table that is missing has none. The rows lie in
/// bytes that outlive the binding: the boot data, or what a test holds while it binds them.
struct GameTables {
  std::span<const stcCharacterDat> jobdat;
  std::span<const stcItemDat> mitemdat;
  std::span<const stcCharacterHelpDat> jobhelpdat;
  std::span<const stcMagicDat> magicdat;
  std::span<const stcDungeonDat> dungeondat;
  std::span<const stcOmen1Dat> omendat;
  std::span<const stcOmen2Dat> omen2dat;
  std::span<const stcPirateDat> piratedat;
  std::span<const stcHabitDat> HJdat;
  std::span<const stcWishDat> WISHdat;
  std::span<const stcWish2Dat> WISH2dat;
  std::span<const stcJudgmentDat> JUDGMENTdat;
  std::span<const stcSenatorDat> SENATORdat;
  std::span<const stcThiefDat> THIEFdat;
  std::span<const stcZukanDat> ZUKANdat;
  std::span<const stcMusicDat> MUSICdat;
  std::span<const HabitPairRow> HABITCOMBdat;
  std::span<const HabitPairRow> HABITCOMB2dat;
  std::span<const RuleScheduleRow> dktabledat;
  std::span<const RoomRow> roomdat;
  std::span<const SenatorInfluenceRow> SENATOR2dat;
  std::span<const TowerRow> TOWERdat;
  std::span<const ClassPairRow> COMBdat;
  std::span<const GripRow> GRIPdat;
  std::span<const FinaleDoubleRow> FINALEdat;
  std::span<const FloorEnemyRow> FLOORENEMYdat;
  std::span<const CastRow> CASTdat;
  std::span<const TownGuestRow> GUESTdat;
  std::span<const StoryUnitRow> STORYUNITdat;
  std::span<const ShopLineRow> SHOPdat;
  std::span<const HospitalPrizeRow> HOSPdat;
  std::span<const ActionRow> MONACTIONdat;
  std::span<const ActionRow> HUMANACTIONdat;

  /// The names that units are given: each category's offsets from NAMEad.
  std::span<const std::uint16_t> NAMEsad[kNameCategories];
  const char* NAMEad = nullptr;
};

namespace table_store {
/// Written by the binders in table_binding.cpp and by ScopedTables; everything else reads it
/// through gameTables().
inline constinit GameTables bound{};
}  // namespace table_store

inline const GameTables& gameTables() { return table_store::bound; }

/// Puts other tables in place for as long as it lives, then the ones that were there before. A
/// test starts from what is bound and replaces the tables that it brings:
/// `ScopedTables tables; tables->SENATORdat = rows;`.
class ScopedTables {
 public:
  ScopedTables() : saved_(table_store::bound) {}
  ~ScopedTables() { table_store::bound = saved_; }
  ScopedTables(const ScopedTables&) = delete;
  ScopedTables& operator=(const ScopedTables&) = delete;

  GameTables* operator->() const { return &table_store::bound; }

 private:
  GameTables saved_;
};

// The first row with the id, or null.
const stcCharacterDat* JOBgetAD(int classId);
const stcCharacterHelpDat* JOBHELPgetAD(int helpId);
const stcItemDat* MITEMgetAD(int itemId);
const stcMagicDat* MAGICgetAD(int skillId);
const stcDungeonDat* DUNGEONgetAD(int stageId);
const stcOmen1Dat* OMENgetAD(int condition);
const stcOmen2Dat* OMEN2getAD(int effect);
const stcPirateDat* PIRATEgetAD(int crew);
const stcHabitDat* HJgetAD(int habitId);
const stcJudgmentDat* JUDGMENTgetAD(int id);
const stcZukanDat* ZUKANgetAD(int id);
const stcMusicDat* MUSICgetAD(int id);
const RuleScheduleRow* DKTABLEgetAD(int stageId);
const RoomRow* ROOMgetAD(int roomKind);
const TowerRow* TOWERgetAD(int id);
const ActionRow* MONACTIONgetAD(int classId);
const ActionRow* HUMANACTIONgetAD(int classId);

// The position of that row, or -1.
int JOBgetIndex(int classId);
int MAGICgetNo(int skillId);
int DUNGEONgetNo(int stageId);
int OMENgetNo(int condition);
int OMEN2getNo(int effect);
int PIRATEgetNo(int crew);
int DKTABLEgetNo(int stageId);
int ROOMgetNo(int roomKind);

// The position of that row, or 0: a miss reads like the first row.
int MITEMgetNo(int itemId);
int JUDGMENTgetNo(int id);

/// The class id in a row of the class table; 1 when there is no such row.
int JOBgetNo(int row);
/// By position; null when there is no such row.
const TowerRow* TOWERgetAD2(int row);
const stcZukanDat* gGetZukanData(int row);
int gGetZukanDataCnt();

inline constexpr std::size_t kGeoNameSize = 128;

/// Writes what a geo effect (counted from 0) does at a strength of `value`, cut to `size` bytes.
/// An unknown kind gives an empty text. Returns the buffer.
char* getGeoName(char* buffer, int kind, int value, std::size_t size = kGeoNameSize);
