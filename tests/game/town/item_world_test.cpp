// What a visit and the gate's services do to an item and its residents.
#include <algorithm>

#include "game/rules/campaign/campaign.h"
#include "game/rules/item/creation.h"
#include "game/rules/item/resident_care.h"
#include "game/town/item_world/tally.h"
#include "records/ids/habits.h"
#include "support/data/game_tables.h"

namespace {

constexpr int kSword = 201;

class ItemWorldRules : public GameTablesTest {
 protected:
  // The tally is global, so counts from an earlier test would add to this one's.
  ItemWorldRules() { tally::clear(); }

  static ITEM itemWith(std::initializer_list<HABIT> residents) {
    ITEM item{};
    item.id = kSword;
    item.habitSlots = 4;
    std::ranges::copy(residents, item.habits);
    return item;
  }
};

TEST_F(ItemWorldRules, CombiningAddsLevelsUpToACap) {
  // The 10000 in a value survives when both residents carry it, and is then counted once: 10060
  // and 10070 give 60 + 70, capped at 100, plus 10000. With 10005 and 6 it is dropped, which
  // leaves 11. Types 31 and 39 differ but still combine.
  const struct {
    HABIT first, second;
    int value;
  } cases[] = {{{30, 21}, {20, 21}, 50},          {{30, 21}, {25, 21}, 100},
               {{10060, 46}, {10070, 46}, 10100}, {{10005, 1}, {6, 1}, 11},
               {{9000, 1}, {9000, 1}, 9999},      {{1, 31}, {2, 39}, 3},
               {{20, 1303}, {20, 1303}, 25},      {{1000, 64}, {1000, 64}, 1900}};
  for (const auto& [first, second, value] : cases) {
    ITEM item = itemWith({first, second, {7, habit::kDef}});
    EXPECT_TRUE(hasMatchingResidents(item));
    combineResidents(item);
    EXPECT_EQ(item.habits[0].value, value) << first.type;
    // The third resident moves up into the slot that the merged one left.
    EXPECT_EQ(item.habits[1].type, habit::kDef);
    EXPECT_FALSE(hasMatchingResidents(item));
  }
  // Two witnesses do not combine, though their types are equal.
  EXPECT_FALSE(hasMatchingResidents(itemWith({{1, habit::kWitness}, {1, habit::kWitness}})));
}

TEST_F(ItemWorldRules, AWitnessMovesWithItsCase) {
  ITEM from = itemWith({{10005, habit::kWitness}, {2, habit::kHp}});
  // The case is stored on the item and not in the resident, so moving the witness has to carry the
  // row and the owner's name along.
  from.judgmentRow = 55;
  from.ownerName[0] = 'W';
  ITEM to = itemWith({{1, habit::kDef}});
  moveResident(from, 0, to);
  EXPECT_EQ(to.habits[1].value, 10005);
  EXPECT_EQ(to.judgmentRow, 55);
  EXPECT_STREQ(to.ownerName, "W");
  // The HP resident has closed up into slot 0.
  EXPECT_EQ(residentSlots(from), std::vector{0});
}

TEST_F(ItemWorldRules, ALessonGivesFiveOrTenPercent) {
  habitRow(habit::kSp).valueKind = kValueByRarity;
  // A student of level 40 gains 4 from a teacher of level 90 and 2 from one of level 80. At 19999
  // there is no room to grow, and a resident whose value goes by rarity learns nothing.
  const struct {
    HABIT student;
    int teacher, value;
  } cases[] = {{{10040, habit::kHp}, 10090, 10044},
               {{10040, habit::kHp}, 10080, 10042},
               {{10010, habit::kHp}, 10050, 10011},
               {{19999, habit::kHp}, 10090, 19999},
               {{10040, habit::kSp}, 10090, 10040}};
  // Taken by value, because the lesson changes the student and the table is const.
  for (auto [student, teacher, value] : cases) {
    teachResident(student, {teacher, habit::kTeacher});
    EXPECT_EQ(student.value, value);
  }
}

TEST_F(ItemWorldRules, TheTallySetsItsPaceByTheLevels) {
  // A sphere counts as five levels: 7 floors and 2 spheres make 7 + 2 * 5 = 17. The more levels
  // there are to show, the fewer frames are set.
  for (const auto& [floors, spheres, levels, frames] :
       {std::tuple{0, 0, 0, 90}, {3, 0, 3, 90}, {5, 0, 5, 60}, {7, 2, 17, 30}}) {
    visitTally.ITstFloor = floors;
    visitTally.ITstSphere = spheres;
    tally::open();
    EXPECT_EQ(tallyShown.ITstFloor_, levels);
    EXPECT_EQ(tallyShown.ITclrT, frames);
  }
}

TEST_F(ItemWorldRules, BossesGrowStatsAndInTownOpenOneSlotForEachRank) {
  itemRow(kSword).stats[kStatHp] = 40;
  // A reference, since raiseItem is given just the place and works on the explored item itself.
  ITEM& item = comd.exploredItem = itemWith({{1, habit::kHp}, {1, habit::kHp}});
  item.level = 199;
  visitTally.ITstFloor = 5;
  visitTally.ITstBoss[0] = 1;
  visitTally.ITstBoss[1] = 2;
  EXPECT_TRUE(tally::raiseItem(tally::Place::kTown));
  // Five floors would take level 199 to 204, but 200 is the limit.
  EXPECT_EQ(item.level, 200);
  EXPECT_EQ(item.baseStats[kStatHp], 5 * 10);
  EXPECT_EQ(item.habitSlots, 5);
}

}  // namespace
