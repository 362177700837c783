/*
 * Checks that a refresh of names leaves alone what it cannot look up and writes nothing past the
 * last senate seat.
 */
#include "ui/name_language.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "game/rules/campaign/campaign.h"
#include "game/rules/tables.h"

namespace {

// What a loaded save may hold: a class that the tables lack, and more senators than seats.
TEST(NameLanguage, ARefreshLeavesUnknownClassesAloneAndFillsOnlyTheSeats) {
  // The campaign is a global, so it is copied to the heap here and put back at the end.
  const auto saved = std::make_unique<Campaign>(comd);
  comd = {};
  STATUS& unit = comd.roster[0];
  unit.classId = 12345;
  std::strcpy(unit.name, "Kept name");
  std::strcpy(unit.title, "Kept title");
  const DUNGEON after = comd.currentStage;

  std::vector<stcSenatorDat> senators(kSenateSize + 36);
  for (std::size_t i = 0; i < senators.size(); ++i) senators[i].name[0] = 'A' + i % 26;
  ScopedTables tables;
  tables->SENATORdat = senators;

  LANGUAGE_CONVERSION::refreshNamesFromJob();
  EXPECT_STREQ(unit.name, "Kept name");
  EXPECT_STREQ(unit.title, "Kept title");
  // L is 'A' + 11, the letter of the record with the last seat's own index, so the seats are
  // filled in order to the end.
  EXPECT_STREQ(comd.senate[kSenateSize - 1].name, "L");
  EXPECT_EQ(std::memcmp(&comd.currentStage, &after, sizeof after), 0);

  comd = *saved;
}

}  // namespace
