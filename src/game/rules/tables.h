// The game's fixed data: each table's rows and row count, and lookups by id. The rows lie in the
// boot data and are never written; table_binding.h attaches them. A table that is missing has no
// rows. Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>

#include "records/tables/assembly.h"
#include "records/tables/classes.h"
#include "records/tables/facilities.h"
#include "records/tables/headers.h"
#include "records/tables/items.h"
#include "records/tables/skills.h"
#include "records/tables/stages.h"

inline const stcCharacterDat* jobdat;
inline int jobs;
inline const stcItemDat* mitemdat;
inline int mitems;
inline const stcCharacterHelpDat* jobhelpdat;
inline int jobhelps;
inline const stcMagicDat* magicdat;
inline int magics;
inline const stcDungeonDat* dungeondat;
inline int dungeons;
inline const stcOmen1Dat* omendat;
inline int omens;
inline const stcOmen2Dat* omen2dat;
inline int omen2s;
inline const stcPirateDat* piratedat;
inline int pirates;
inline const stcHabitDat* HJdat;
inline int HJs;
inline const stcWishDat* WISHdat;
inline int WISHs;
inline const stcWish2Dat* WISH2dat;
inline int WISH2s;
inline const stcJudgmentDat* JUDGMENTdat;
inline int JUDGMENTs;
inline const stcSenatorDat* SENATORdat;
inline int SENATORs;
inline const stcThiefDat* THIEFdat;
inline int THIEFs;
inline const stcZukanDat* ZUKANdat;
inline int ZUKANs;
inline const stcMusicDat* MUSICdat;
inline int MUSICs;
inline const HabitPairRow* HABITCOMBdat;
inline int HABITCOMBs;
inline const HabitPairRow* HABITCOMB2dat;
inline int HABITCOMB2s;
inline const RuleScheduleRow* dktabledat;
inline int dktables;
inline const RoomRow* roomdat;
inline int rooms;
inline const SenatorInfluenceRow* SENATOR2dat;
inline int SENATOR2s;
inline const TowerRow* TOWERdat;
inline int TOWERs;
inline const ClassPairRow* COMBdat;
inline int COMBs;
inline const GripRow* GRIPdat;
inline int GRIPs;
inline const FinaleDoubleRow* FINALEdat;
inline int FINALEs;
inline const FloorEnemyRow* FLOORENEMYdat;
inline int FLOORENEMYs;
inline const CastRow* CASTdat;
inline int CASTs;
inline const TownGuestRow* GUESTdat;
inline int GUESTs;
inline const StoryUnitRow* STORYUNITdat;
inline int STORYUNITs;
inline const ShopLineRow* SHOPdat;
inline int SHOPs;
inline const HospitalPrizeRow* HOSPdat;
inline int HOSPs;
inline const ActionRow* MONACTIONdat;
inline int MONACTIONs;
inline const ActionRow* HUMANACTIONdat;
inline int HUMANACTIONs;

/// The names that units are given: how many each category has, and their offsets from NAMEad.
inline int NAMEs[kNameCategories];
inline const std::uint16_t* NAMEsad[kNameCategories];
inline const char* NAMEad;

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
