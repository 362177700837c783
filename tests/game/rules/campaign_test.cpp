/*
 * Checks the campaign record, the one global that is also the save. The assertions at the top fix
 * the places of its fields while compiling. The tests then work on comd with a small set of game
 * tables: they fill the roster, call one rule and look at the record afterwards. They cover the
 * clock, the save header, the links between units, a new campaign, the checks on a loaded save,
 * and the phone calls. Since comd is shared, tests that need a known start clear or copy it
 * themselves.
 */
#include "game/rules/campaign/campaign.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <tuple>
#include <vector>

#include "game/rules/campaign/flags.h"
#include "game/rules/campaign/progress.h"
#include "game/rules/campaign/roster.h"
#include "game/rules/campaign/validation.h"
#include "game/rules/unit/joining.h"
#include "records/campaign.h"
#include "support/data/game_tables.h"
#include "support/system/log_capture.h"

// The fields that other parts of the game rely on by their place in the save, beside those that
// the record's header pins.
static_assert(offsetof(Campaign, playMinutes) == 10 && offsetof(Campaign, chapter) == 84);
// A field that is added, resized or moved ahead of one of these shifts it and stops the build
// here, before a save can be read with the wrong layout.
static_assert(offsetof(Campaign, hospitalPrizes) == 880 && offsetof(Campaign, battleMoney) == 992);
static_assert(offsetof(Campaign, Kdat) == 1016 && offsetof(Campaign, currentStage) == 500984);
static_assert(offsetof(Campaign, exploredItem) == 505080 &&
              offsetof(Campaign, warehouse) == 515832);
static_assert(offsetof(Campaign, hospitalRevivals) == 712468 &&
              offsetof(Campaign, townCameras) == 712472 && sizeof(TownCamera) == 10);
static_assert(offsetof(Campaign, shopStockCount) == 712498 &&
              offsetof(Campaign, currentStageRow) == 712510);
static_assert(offsetof(Campaign, cameraDistance) == 712518 &&
              offsetof(Campaign, musicNo) == 712520);
static_assert(offsetof(Campaign, bonusPoints) == 712524 &&
              offsetof(Campaign, devilPoints) == 712528);
static_assert(offsetof(Campaign, unitsInBase) == 712534 && offsetof(Campaign, enemyStep) == 712539);
static_assert(offsetof(Campaign, victoryRule) == 712541 &&
              offsetof(Campaign, basePresent) == 712545);
static_assert(offsetof(Campaign, cursorScheme) == 712547 &&
              offsetof(Campaign, moveSpeed) == 712552);
static_assert(offsetof(Campaign, totalSpheres) == 712560 && offsetof(Campaign, roomKind) == 712567);
static_assert(offsetof(Campaign, secondListCountA) == 712601 &&
              offsetof(Campaign, gate3Pos) == 712608);
static_assert(offsetof(Campaign, gate4Present) == 712625 &&
              offsetof(Campaign, secondListSessions) == 712626);
static_assert(offsetof(Campaign, totalKills) == 715016 && offsetof(Campaign, bestLevel) == 715024);
static_assert(offsetof(Campaign, bestReincarnations) == 715028 &&
              offsetof(Campaign, textSpeed) == 716024);
static_assert(offsetof(Campaign, bestHitDamage) == 716432);
// gameClears follows chapter directly, at 85 after 84, so chapter has to stay a single byte.
static_assert(offsetof(Campaign, gameClears) == 85 && offsetof(Campaign, gatePos) == 712448 &&
              offsetof(Campaign, gate2Pos) == 712456);
static_assert(offsetof(Campaign, bonusLevel) == 712526 &&
              offsetof(Campaign, keepsParty) == 712536 &&
              offsetof(Campaign, shopStockLevel) == 712538);
static_assert(offsetof(Campaign, gatePresent) == 712543 &&
              offsetof(Campaign, gate2Present) == 712544 &&
              offsetof(Campaign, floorsSinceSphere) == 712559);
static_assert(offsetof(Campaign, raidAllowed) == 712564 &&
              offsetof(Campaign, raidDrawn) == 712565 &&
              offsetof(Campaign, raidEventClass) == 712568);
static_assert(offsetof(Campaign, overLimitLevel) == 716420 &&
              offsetof(Campaign, overLimit) == 716424);

// The same for the unit and item records held in it.
static_assert(offsetof(STATUS, skillIds) == 2316 && offsetof(STATUS, skillLevels) == 2540 &&
              offsetof(STATUS, skillOrder) == 2652);
static_assert(offsetof(STATUS, stats) == 3112 && offsetof(STATUS, baseStats) == 3144 &&
              offsetof(STATUS, masteryExp) == 3176);
static_assert(offsetof(STATUS, masteryLevels) == 3236 && offsetof(STATUS, masteryGrowth) == 3244 &&
              offsetof(STATUS, classId) == 3280);
static_assert(offsetof(STATUS, anime) == 3282 && offsetof(STATUS, classRow) == 3284 &&
              offsetof(STATUS, convictions) == 3290);
static_assert(offsetof(STATUS, resistances) == 3297 && offsetof(STATUS, jump) == 3301 &&
              offsetof(STATUS, move) == 3303 && offsetof(STATUS, counters) == 3305);
static_assert(offsetof(STATUS, skillCount) == 3307 && offsetof(STATUS, palette) == 3308 &&
              offsetof(STATUS, weaponType) == 3315 && offsetof(STATUS, face) == 3317);
// mentor and rosterSlot take one byte each. A unit without a mentor therefore holds 255, which is
// no roster place.
static_assert(offsetof(STATUS, mentor) == 3322 && offsetof(STATUS, rosterSlot) == 3323 &&
              offsetof(STATUS, side) == 3324);
static_assert(offsetof(ITEM, stats) == 72 && offsetof(ITEM, anime) == 138 &&
              offsetof(ITEM, level) == 140 && offsetof(ITEM, secondPartner) == 143);
static_assert(offsetof(ITEM, floorsCleared) == 148 && offsetof(ITEM, monsterPalette) == 149 &&
              offsetof(ITEM, category) == 155 && offsetof(ITEM, habitSlots) == 157);
static_assert(offsetof(ITEM, rank) == 160 && offsetof(ITEM, palette) == 164 &&
              offsetof(ITEM, rarityClass) == 165 && offsetof(ITEM, rarityShift) == 280);

namespace {

using testing::ElementsAre;
using CampaignRecord = GameTablesTest;

TEST_F(CampaignRecord, TheClockCarriesAndStopsAtItsEnd) {
  for (const int hours : {0, 9999}) {
    comd.playHours = hours;
    // With the three counters at 59, one more frame carries through all of them: from hour 0 the
    // clock goes to 1:00:00. At 9999 hours there is nowhere to carry to, so the counters stay at
    // 59, and 3 * 59 = 177.
    comd.playMinutes = comd.playSeconds = comd.playFrames = 59;
    TimeCount();
    EXPECT_EQ(comd.playHours, hours ? 9999 : 1);
    EXPECT_EQ(comd.playMinutes + comd.playSeconds + comd.playFrames, hours ? 177 : 0);
  }
}

TEST_F(CampaignRecord, TheSaveHeaderNamesTheHeroOrTheLastUnit) {
  std::strcpy(comd.leaderName, "Kept");
  comd.leaderLevel = 7;
  // With an empty roster there is no unit to name, so the header keeps the old name and level
  // instead of clearing them.
  setSaveData();
  EXPECT_STREQ(comd.leaderName, "Kept");
  EXPECT_EQ(comd.leaderLevel, 7);
  EXPECT_EQ(comd.chapter, 1);
  addCharacter(20, 3);
  addCharacter(1010, 4);
  // Each of these four flags adds one to the chapter, which starts at 1, so the header shows 5.
  for (const int finished : {199, 299, 399, 499}) f_on(finished);
  setSaveData();
  // The first unit has level 3 and the second level 4. The hero is not among them, so the last one
  // is taken.
  EXPECT_EQ(comd.leaderLevel, 4);
  EXPECT_EQ(comd.chapter, 5);
  EXPECT_EQ(ConvertDLCCharaLV(320, 1), 14);
}

TEST_F(CampaignRecord, LinksFollowTheirUnitsInAFullRoster) {
  // A unit's mana tells who it is; each is the pupil of the one before and wields the one after.
  for (int i = 0; i < kRosterSize; ++i) {
    // Spreads the levels over 1 to 50 out of order: 1, 38, 25 and so on. Numbers repeat after 50
    // units, so the sort also meets equal levels.
    STATUS& unit = *addCharacter(1010, 1 + i * 37 % 50);
    unit.mana = i;
    // Adding the size before the remainder keeps unit 0 from getting -1. It becomes the pupil of
    // the last unit, which closes the ring.
    unit.mentor = (i + kRosterSize - 1) % kRosterSize;
    // A partner slot is only looked at while weapon turns are left, so the links need at least one
    // turn to be kept up.
    unit.weaponTurns = 1;
    unit.partnerSlot = (i + 1) % kRosterSize;
  }
  // A full roster gives null and must leave the links as they are.
  EXPECT_EQ(addCharacter(10, 1), nullptr);
  // The moves run one after the other on the same roster, so each starts from the order that the
  // last one left.
  const std::pair<const char*, void (*)()> moves[] = {
      {"leave", [] { leave_char(5); }},
      {"leave again", [] { leave_char(0); }},
      {"come", [] { come_char(127); }},
      {"come again", [] { come_char(127); }},
      {"forward", [] { insert_char(2, 50); }},
      {"backward", [] { insert_char(90, 3); }},
      {"sort",
       [] {
         // One call does only a part of the sorting and returns true once it is finished.
         while (!sort_char(kOrderByLevel)) {
         }
       }},
  };
  for (const auto& [name, move] : moves) {
    move();
    // Links are stored as roster places, so each move has to rewrite them for every unit that
    // shifts. Mana travels with the unit: whoever is found at the mentor's place must have the
    // number before, and whoever is at the partner's place the number after.
    for (const STATUS& unit : comd.roster) {
      ASSERT_EQ(&comd.roster[unit.rosterSlot], &unit) << name;
      ASSERT_EQ((comd.roster[unit.mentor].mana + 1) % kRosterSize, unit.mana) << name;
      ASSERT_EQ(comd.roster[unit.partnerSlot].mana, (unit.mana + 1) % kRosterSize) << name;
    }
  }
  // Only the active units are sorted, from the highest level down. The reserve is not looked at.
  EXPECT_TRUE(std::ranges::is_sorted(activeUnits(), std::greater{}, &STATUS::level));
}

TEST_F(CampaignRecord, DeletingUnlinksPupilsAndRepointsTheMap) {
  addCharacter(10, 1);
  addCharacter(20, 1)->mentor = 0;
  const CHARACTER& last = place(addCharacter(30, 1), 0, 0);
  last.status->mentor = 1;
  // The places behind the deleted unit close up: 1 becomes 0 and 2 becomes 1. The pupil of the
  // deleted unit loses its mentor and gets 255. The last unit's mentor moves from 1 to 0, and the
  // character on the map has to point at the new place of its record.
  delete_char(0);
  EXPECT_EQ(last.status, &comd.roster[1]);
  EXPECT_THAT((std::array{comd.roster[0].mentor, comd.roster[1].mentor}), ElementsAre(255, 0));
}

// Tables longer than the record's lists fill what fits.
TEST_F(CampaignRecord, ANewCampaignTakesWhatFitsOfLongTables) {
  // 45 rows more than the record has room for. If the reset copied by the length of the table, it
  // would write past the list into the fields behind it.
  std::vector<stcDungeonDat> stages(kStageCount + 45);
  for (std::size_t row = 0; row < stages.size(); ++row) {
    stages[row].id = static_cast<std::uint16_t>(1000 + row);
    stages[row].ruleCount = 200;
  }
  std::vector<stcSenatorDat> senators(kSenateSize + 6);
  std::vector<CastRow> cast(kRosterSize + 10, CastRow{.classId = 10, .level = 1});
  // Only these five belong to the party of the first scenario. The others go to the reserve until
  // the roster is full, and the last ten of the table are dropped.
  for (int unit = 0; unit < 5; ++unit) cast[unit].party = kCastFirstScenario;
  {
    ScopedTables tables;
    tables->dungeondat = stages;
    tables->SENATORdat = senators;
    tables->CASTdat = cast;
    ResetAllData(0);
  }
  // Ids count up from 1000 with the row, so the last place shows that the list was filled in order
  // right to its end.
  EXPECT_EQ(comd.stages[kStageCount - 1].id, 1000 + kStageCount - 1);
  EXPECT_EQ(comd.senateCount, kSenateSize);
  EXPECT_EQ(comd.activeCount, 5);
  EXPECT_EQ(comd.reserveCount, kRosterSize - 5);
  EXPECT_TRUE(validateCampaign(comd, "SAVE000.DAT"));
}

TEST_F(CampaignRecord, DamagedRecordsAreRefused) {
  // Many of these values are the first one past a limit: 112 skills fit, so a count of 113 and an
  // order entry of 112 are refused. The reserve fills the roster from its end, which is why a
  // reserve of one makes place 127 count.
  const std::pair<const char*, void (*)()> damages[] = {
      {"nobody", [] { comd.activeCount = 0; }},
      {"too many", [] { comd.reserveCount = 128; }},
      {"senate", [] { comd.senateCount = 65; }},
      {"class row", [] { comd.roster[0].classRow = std::ssize(gameTables().jobdat); }},
      {"skills", [] { comd.roster[0].skillCount = 113; }},
      {"order", [] { comd.roster[0].skillOrder[7] = 112; }},
      {"mentor", [] { comd.roster[0].mentor = 128; }},
      {"habits", [] { comd.warehouse[511].habitSlots = 9; }},
      {"no level", [] { comd.roster[0].level = 0; }},
      {"past the top", [] { comd.roster[0].level = 10000; }},
      {"skill level", [] { comd.roster[0].skillCount = 1, comd.roster[0].skillLevels[0] = 100; }},
      {"partner", [] { comd.roster[0].weaponTurns = 1, comd.roster[0].partnerSlot = -1; }},
      {"shop", [] { comd.shopStockCount = 65; }},
      {"reserve", [] { comd.roster[127].classRow = -1, comd.reserveCount = 1; }},
  };
  for (const auto& [name, damage] : damages) {
    std::memset(&comd, 0, sizeof comd);
    addCharacter(10, 1);
    // The record has to pass before the damage is done. Otherwise a refusal could come from the
    // setup and would say nothing about the case.
    ASSERT_TRUE(validateCampaign(comd, "SAVE000.DAT")) << name;
    damage();
    EXPECT_FALSE(validateCampaign(comd, "SAVE000.DAT")) << name;
  }

  // The other half of the check: odd values in places that are not in use, or that are just within
  // range, must not cost the player the save.
  std::memset(&comd, 0, sizeof comd);
  STATUS& unit = *addCharacter(10, 1);
  unit.skillCount = 1;
  unit.skillLevels[1] = -7;  // Past the listed skills, nothing counts.
  unit.weaponTurns = 1;
  // 127 is the highest roster place and therefore still a valid partner.
  unit.partnerSlot = 127;
  // Leaves no room for the closing zero. The check has to cut the last character off, or reading
  // the name would run on into the next field. The senator gets the same in the last place of the
  // list.
  std::ranges::fill(unit.name, 'x');
  std::ranges::fill(comd.senate[63].name, 'y');
  ASSERT_TRUE(validateCampaign(comd, "SAVE000.DAT"));
  EXPECT_EQ(std::strlen(unit.name), sizeof unit.name - 1);
  EXPECT_EQ(std::strlen(comd.senate[63].name), sizeof comd.senate[63].name - 1);
}

TEST_F(CampaignRecord, VolumesOutOfRangeAreBroughtIntoItAndSaidSo) {
  std::memset(&comd, 0, sizeof comd);
  addCharacter(10, 1);
  // Unlike the damage above, a bad volume does not refuse the save. It is moved to the nearer end
  // of 0 to 9 and logged. The voice volume is exactly 9, so it stays as it is and adds no line.
  comd.musicBalance = 100;
  comd.messageBalance = -3;
  comd.voiceBalance = 9;
  comd.effectBalance = 10;
  const std::string logged =
      test::loggedBy([] { EXPECT_TRUE(validateCampaign(comd, "SAVE000.DAT")); });
  EXPECT_EQ(
      std::tuple(comd.musicBalance, comd.messageBalance, comd.voiceBalance, comd.effectBalance),
      std::tuple(9, 0, 9, 9));
  EXPECT_EQ(logged,
            "SAVE000.DAT holds 100 as its music volume, out of 0 to 9, so it is taken as 9\n"
            "SAVE000.DAT holds -3 as its message volume, out of 0 to 9, so it is taken as 0\n"
            "SAVE000.DAT holds 10 as its effect volume, out of 0 to 9, so it is taken as 9\n");
}

TEST_F(CampaignRecord, APhoneCallIsRefusedWhileItsCharacterIsAtHandOrBusy) {
  classRow(250);
  classRow(260);
  // Static because the record is more than 700,000 bytes, which is a lot for the stack.
  static Campaign blank;
  blank = comd;
  const auto flags = [](std::vector<int> numbers) {
    // The list is captured by value, because the parameter is gone by the time the case runs.
    return [numbers] {
      for (const int number : numbers) f_on(number);
    };
  };
  struct Case {
    int kind;
    std::function<void()> prepare;
    int answers;
  };
  // Each case changes one condition of a caller. A later flag can lift a refusal: 704 alone stops
  // kind 25, and 704 with 705 lets it answer again. The pirate crew counts only when both the map
  // kind and the crew are 3. A scenario of 1 stops kind 3 but not kind 99.
  const Case cases[] = {
      {25, [] {}, 1},
      {26, [] {}, 1},
      {3, [] {}, 1},
      {99, [] { comd.scenario = 1; }, 1},
      {25, [] { addCharacter(250, 1); }, 0},
      {25, flags({704}), 0},
      {25, flags({704, 705}), 1},
      {25, flags({1401}), 0},
      {25, [] { comd.mapKind = 3, comd.pirateCrew = 3; }, 0},
      {25, [] { comd.mapKind = 3, comd.pirateCrew = 2; }, 1},
      {25, [] { comd.mapKind = 2, comd.pirateCrew = 3; }, 1},
      {26, [] { addCharacter(260, 1); }, 0},
      {26, flags({3221, 3223}), 0},
      {26, flags({3223}), 1},
      {26, flags({1412}), 0},
      {26, flags({1421}), 0},
      {26, flags({1421, 1422}), 1},
      {3, [] { comd.scenario = 1; }, 0},
      {3, flags({101}), 0},
      {3, flags({3221, 3222}), 0},
      {3, flags({708}), 0},
      {3, flags({708, 709}), 1},
      {3, flags({506}), 0},
  };
  for (const Case& test : cases) {
    // Flags and units from the case before would decide this one as well, so each case starts from
    // the copy.
    comd = blank;
    test.prepare();
    EXPECT_EQ(Judge_PhoneUnitFlg(test.kind), test.answers) << "case " << &test - cases;
  }
  // comd outlives the test, so the last case is cleared away too.
  comd = blank;
}
}  // namespace
