/*
 * Answers questions about the campaign by reading the story flags and the shared record `comd`,
 * and holds nothing between calls but constant tables. For Vesper the answers stack up: the call
 * check asks the town check, which asks the field check, so a change in the lowest one reaches all
 * three. These checks take a kind, which is the class divided by 10, while the level and roster
 * lookups take the full class. A few functions write instead, leaving their result in flags for
 * others to read.
 */
#include "game/rules/campaign/progress.h"

#include <algorithm>
#include <array>

#include "game/rules/campaign/campaign.h"
#include "game/rules/campaign/flags.h"
#include "game/rules/campaign/roster.h"
#include "records/ids/class_lists.h"
#include "records/ids/classes.h"
#include "records/ids/defeat_marks.h"
#include "records/ids/flags.h"
#include "records/ids/items.h"
#include "records/ids/stages.h"
#include "shell/script_operands.h"
#include "shell/text/program_text.h"
#include "texts/unit_titles.h"

namespace {

constexpr int kVesperKind = cls::kVesper / 10;
constexpr int kLinnetKind = cls::kLinnet / 10;
constexpr int kTansyKind = cls::kTansy / 10;
constexpr int kMorelKind = cls::kMorel / 10;
constexpr int kTansyCrew = 3;
constexpr int kFirstScoredSubMap = 10;

/// The chapters that Vesper spends away from the party, and the scenes that she has a part in.
constexpr std::array kVesperAwayChapters{1, 2, 4, 5, 6, 7, 12};
constexpr std::array kVesperScenes{flag::scene(1, 9), flag::scene(2, 9), flag::scene(4, 9),
                                   flag::scene(5, 6), flag::scene(7, 8)};

// Indexed by chapter - 1 and read by ConvertDLCCharaLV, so its order must follow the chapters. A
// new chapter needs an entry here.
constexpr std::array<int, flag::kChapterCount> kGuestLevelByChapter{2,  4,  6,  10, 14, 18, 23,
                                                                    28, 34, 40, 50, 65, 80};

// True from the moment the first flag is set until the second is, the first inclusive. If the
// second is set without the first, the answer is still false.
bool between(int startFlag, int endFlag) { return f_get(startFlag) && !f_get(endFlag); }

/// Whether the scene has been played and the next one has not.
bool justAfter(int sceneFlag) { return between(sceneFlag, sceneFlag + 1); }

// Several chapters can be in progress at once as far as this test knows, because each is judged by
// its own two flags alone.
bool inChapter(int chapter) {
  return between(flag::chapterStarted(chapter), flag::chapterFinished(chapter));
}

bool joinedInHardWorld(int joinedFlag) { return f_get(flag::kHardWorld) && f_get(joinedFlag); }

// Tansy is silent while already in the active party, straight after scene 4 of chapter 7, and
// during her own story. On the world item map she is also silent when crew 3 is the one aboard,
// since that is her own crew; other map kinds ignore pirateCrew.
bool tansyAnswers() {
  if (JudgeGetJob(cls::kTansy) > 0 || justAfter(flag::scene(7, 4))) return false;
  if (between(flag::kTansyStoryStarted, flag::kTansyStoryDone)) return false;
  return comd.mapKind != kMapItemWorld || comd.pirateCrew != kTansyCrew;
}

// Morel must be in town and not yet active, and neither of the two side stories may be under way.
// The town check already rules him out once he has joined in the hard world.
bool morelAnswers() {
  return JudgeGetJob(cls::kMorel) <= 0 && Judge_TownUnitFlg(kMorelKind) &&
         !between(flag::kMorelStoryStarted, flag::kMorelStoryDone) &&
         !between(flag::kBrionyStoryStarted, flag::kBrionyStoryDone);
}

// Each listed scene silences her only until the scene after it is played. With scene 9 of chapter
// 2 played and the next flag still off, she does not answer.
bool vesperAnswers() {
  return !comd.scenario && Judge_TownUnitFlg(kVesperKind) &&
         std::ranges::none_of(kVesperScenes, justAfter);
}

bool isPuffcapOrElder(int classId) {
  return classId == cls::kMorel || cls::family(classId) == cls::kPuffcap;
}

// The weapon item decides first. The first partner's class matters only with Aldous's weapon, and
// the second partner's only while the weapon link still has turns left, because partner data
// outlives the link.
bool wieldsPuffcap(const STATUS& unit) {
  const int weapon = unit.equipment[kWeaponSlot].id;
  if (weapon == item::kNone) return false;
  if (weapon == item::kPuffcapWeapon) return true;
  if (weapon == item::kAldousWeapon && unit.partnerClass == cls::kMorel) return true;
  return unit.weaponTurns && unit.hasSecondPartner && isPuffcapOrElder(unit.secondPartnerClass);
}

// Units on another side are passed over even when the class matches. Real levels start at 1, so 0
// can stand for "none".
int bestLevelAmong(std::span<const STATUS> units, int classId) {
  int best = 0;
  for (const STATUS& unit : units) {
    if (unit.classId == classId && unit.side == kSidePlayer) best = std::max<int>(best, unit.level);
  }
  return best;
}

bool holds(std::span<const ITEM> items, int itemId) {
  return std::ranges::find(items, itemId, &ITEM::id) != items.end();
}

bool isCleared(const DUNGEON& row) { return row.present && row.clears != 0; }

bool isGuest(int classId) {
  return classId >= cls::kGuestFirst && classId <= cls::kGuestLast &&
         classId % cls::kGuestStep == 0;
}

}  // namespace

// `ignoreForm` switches off only the test of the present monster form. The class tests and the
// wielded weapon still count.
int Judge_UnitTypeGrunt(const STATUS* unit, int ignoreForm) {
  return isPuffcapOrElder(unit->classId) ||
         std::ranges::count(cls::kNamedPuffcaps, unit->classId) ||
         (!ignoreForm && unit->monsterForm == cls::kPuffcap) || wieldsPuffcap(*unit);
}

// Kinds other than Linnet and Vesper are always available. Vesper is missing during each of her
// away chapters, and in chapter 13 only until scene 7 has been played, which is why that chapter
// is not in the list.
int Judge_UnitFlg(int kind) {
  if (kind == kLinnetKind) return f_get(flag::kLinnetAvailable);
  if (kind != kVesperKind) return 1;
  return std::ranges::none_of(kVesperAwayChapters, inChapter) &&
         !between(flag::chapterStarted(13), flag::scene(13, 7));
}

int Judge_PhoneUnitFlg(int kind) {
  switch (kind) {
    case kTansyKind: return tansyAnswers();
    case kMorelKind: return morelAnswers();
    case kVesperKind: return vesperAnswers();
    default: return 1;
  }
}

// Only Vesper and Morel can be absent. Joining empties their place in town only in the hard world,
// so the joined flag alone changes nothing.
int Judge_TownUnitFlg(int kind) {
  if (kind == kVesperKind) return Judge_UnitFlg(kind) && !joinedInHardWorld(flag::kVesperJoined);
  return kind != kMorelKind || !joinedInHardWorld(flag::kMorelJoined);
}

// The loop goes on after a match, so every mark listed for the class is set. The result is 1 even
// when no row matches.
int set_TownUnitDaedFlg(int classId) {
  for (const story::DefeatMark& mark : story::kDefeatMarks) {
    if (mark.classId == classId) f_on(mark.flag);
  }
  return 1;
}

void off_TownUnitDaedFlg() {
  for (const story::DefeatMark& mark : story::kDefeatMarks) f_off(mark.flag);
}

// The two free flags are set on every call, before the scan. The first unopened chest ends the
// scan with the summary flag untouched, and since both exits return 1, callers have to read
// kAllTownChests to learn the outcome.
int get_TownTeasureFlg() {
  f_on(flag::kTownChestFreeFirst);
  f_on(flag::kTownChestFreeSecond);
  for (int chest = flag::kTownChestFirst; chest <= flag::kTownChestLast; ++chest) {
    if (!f_get(chest)) return 1;
  }
  f_on(flag::kAllTownChests);
  return 1;
}

int tset_clearstages() {
  return std::ranges::count_if(comd.stages, [](const DUNGEON& row) {
    return isCleared(row) && stage::subMapOf(row.id) >= kFirstScoredSubMap;
  });
}

int tset_crime() {
  int most = 0;
  for (const STATUS& unit : activeUnits()) most = std::max<int>(most, unit.crimes);
  return most;
}

int tset_acrime() {
  std::uint16_t most = 0;
  for (const STATUS& unit : activeUnits()) most = std::max<std::uint16_t>(most, unit.convictions);
  return most;
}

// Both dark flags are cleared first, so a repeated call judges them afresh. Their kill ranges do
// not overlap, so at most one is set: 60 ally kills with 10 crimes gives the dark route, while 100
// kills with 50 crimes gives neither.
void tset_endflg() {
  f_off(flag::kDarkRoute);
  f_off(flag::kDarkestRoute);
  const STATUS* bramble = findActiveUnit(cls::kBramble);
  if (bramble && bramble->level > 999) f_on(flag::kBrambleRoute);

  // The crimes are those of the active Wren, whoever leads the party. Without her they count as 0,
  // which rules out both dark routes.
  const STATUS* hero = findActiveUnit(cls::kWren);
  const int crimes = hero ? hero->crimes : 0;
  if (comd.allyKills >= 50 && comd.allyKills <= 99 && crimes > 9) f_on(flag::kDarkRoute);
  if (comd.allyKills >= 100 && crimes > 98 && f_get(flag::kIsoldeDefeated))
    f_on(flag::kDarkestRoute);
}

int Judge_DungeonClear(int stageId) {
  return std::ranges::any_of(
      comd.stages, [stageId](const DUNGEON& row) { return row.id == stageId && isCleared(row); });
}

int JudgeDefeatPirateTosk() {
  const STATUS* leader = partyLeader();
  return leader && strcmp3(GetInProgramText(text::kPirateSlayerTitle), leader->title) == 0;
}

int JudgeGetJob(int classId) { return bestLevelAmong(activeUnits(), classId); }
int JudgeGetJob_(int classId) { return bestLevelAmong(reserveUnits(), classId); }

// Equipment of units in the reserve is not searched, so an item that left with its wearer counts
// as not held.
int JudgeGetItem(int itemId) {
  const auto wears = [itemId](const STATUS& unit) { return holds(unit.equipment, itemId); };
  return holds(comd.bag, itemId) || holds(comd.warehouse, itemId) ||
         std::ranges::any_of(activeUnits(), wears);
}

// The last two digits of an item id are its rank within its group, so id 1234 has rank 34. Ids
// from the monster attack weapons upward are excluded whatever their rank.
int IsArmdWeapon(int itemId) {
  const int rank = itemId % 100;
  return itemId < item::kMonsterAtkWeaponBase && rank >= item::kMonsterFormRankFirst &&
         rank <= item::kMonsterFormRankLast;
}

int gJudge_WeaponTypeSpecial(int itemId) {
  return itemId > item::kFistBase && itemId < item::kMonsterAtkWeaponBase &&
         itemId % 100 == item::kSpecialWeaponRank;
}

// The first unfinished chapter picks the level: with chapters 1 and 2 finished and 3 not, a guest
// joins at 6. Once all are finished, or in a mastered story or the second scenario, the caller's
// level stands.
int ConvertDLCCharaLV(int classId, int level) {
  if (!isGuest(classId) || f_get(flag::kStoryMastered) || f_get(flag::kSecondScenario))
    return level;
  for (int chapter = 1; chapter <= flag::kChapterCount; ++chapter) {
    if (!f_get(flag::chapterFinished(chapter))) return kGuestLevelByChapter[chapter - 1];
  }
  return level;
}

int isDLCMap(int stageId, int classId) { return isDLCMap(stageId) && isGuest(classId); }
int isDLCMap(int stageId) { return stageId >= stage::kGuestFirst && stageId <= stage::kGuestLast; }
int isGeneralPurposeChara(int classId) { return cls::isGeneric(classId); }
