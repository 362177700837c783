/*
 * Checks how rows are found in the bound tables, how a binding is replaced or dropped, and which
 * files are refused. The tests build small table images in memory, and most bind them through
 * Bound, which points a global image at the bytes, runs the table's binder and unbinds it at the
 * end. Lookups remember hints between calls, so several tests bind again or search twice to catch
 * a stale one. The refusal tests bind nothing and only pass bytes to isIntactTable().
 */
#include "game/rules/tables.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "game/rules/table_binding.h"
#include "library/pack/pack_files.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

/// A table file in which only the row count and each row's 16-bit key are set.
Bytes tableFile(int headerSize, int rowSize, int keyOffset, const std::vector<int>& keys) {
  Bytes file(headerSize + rowSize * keys.size());
  // The count is written as a single byte, so an image can have at most 255 rows.
  file[0] = keys.size();
  for (std::size_t row = 0; row < keys.size(); ++row) {
    file[headerSize + row * rowSize + keyOffset] = keys[row];
    // The key is stored low byte first. A negative key keeps its bit pattern: -2 becomes FE FF.
    file[headerSize + row * rowSize + keyOffset + 1] = keys[row] >> 8;
  }
  return file;
}

/// Binds a table for the length of a test.
struct Bound {
  Bound(const void*& image, void (*binder)(), Bytes bytes)
      : image(image), binder(binder), file(std::move(bytes)) {
    // Points at the member, which owns the bytes by now, and has to be set before the binder reads
    // it.
    image = file.data();
    binder();
  }
  ~Bound() {
    // Binding again without an image empties the table before the bytes are freed.
    image = nullptr;
    binder();
  }

  const void*& image;
  void (*binder)();
  Bytes file;
};

TEST(Tables, FindTheFirstRowWithAnId) {
  // 10 and 4106 share a hint.
  const Bound classes(jobdat_, JOBset, tableFile(4, 352, 150, {7, 10, 4106, 10, -2}));
  // The second pass searches with the hints left by the first, in which 10 and 4106 compete for
  // one place. The second row with id 10, at index 3, must never be found.
  for (int pass = 0; pass < 2; ++pass) {
    EXPECT_EQ(JOBgetIndex(10), 1);
    EXPECT_EQ(JOBgetIndex(4106), 2);
    EXPECT_EQ(JOBgetIndex(-2), 4);
    // 65534 has the same 16 bits as -2, but ids are signed here, so it is a miss.
    EXPECT_EQ(JOBgetIndex(65534), -1);
  }
  EXPECT_EQ(static_cast<const void*>(JOBgetAD(10)), &classes.file[4 + 352]);
  EXPECT_EQ(JOBgetAD(11), nullptr);
  EXPECT_EQ(JOBgetNo(2), 4106);
  // This lookup goes from row to id, and a row out of range answers 1.
  EXPECT_EQ(JOBgetNo(-3), 1);
}

TEST(Tables, ForgetTheRowsOfAnEarlierBinding) {
  {
    const Bound stages(dungeondat_, DUNGEONset, tableFile(4, 128, 52, {101, 102, 40000}));
    EXPECT_EQ(DUNGEONgetNo(40000), 2);
  }
  EXPECT_EQ(DUNGEONgetAD(40000), nullptr);
  const Bound stages(dungeondat_, DUNGEONset, tableFile(4, 128, 52, {40000}));
  // The id was last found at row 2, so a hint kept from the earlier binding would point past this
  // one-row table. Being above 32767, the id also has to be read as unsigned.
  EXPECT_EQ(DUNGEONgetNo(40000), 0);
}

TEST(Tables, AnswerAMissEachInTheirOwnWay) {
  const Bound items(mitemdat_, MITEMset, tableFile(4, 256, 230, {101, 102}));
  const Bound skills(magicdat_, MAGICset, tableFile(4, 256, 0, {701}));
  const Bound crews(piratedat_, PIRATEset, tableFile(4, 160, 44, {44}));
  const Bound towers(TOWERdat_, TOWERset, tableFile(8, 88, 0, {3, 5}));
  EXPECT_EQ(MITEMgetNo(102), 1);
  // A miss among the items cannot be told from row 0, whereas the skills answer -1.
  EXPECT_EQ(MITEMgetNo(103), 0);
  EXPECT_EQ(MAGICgetNo(702), -1);
  EXPECT_NE(PIRATEgetAD(44), nullptr);
  // 300 has the same low byte as 44, so the id must not be cut to a byte before it is compared.
  EXPECT_EQ(PIRATEgetAD(256 + 44), nullptr);
  // TOWERgetAD2() takes a row number, not an id: row 1 is the tower with id 5.
  EXPECT_EQ(TOWERgetAD2(1)->id, 5);
  EXPECT_EQ(TOWERgetAD2(2), nullptr);
  EXPECT_EQ(TOWERgetAD2(-1), nullptr);
}

TEST(Tables, ScopedRowsGiveWayToTheBoundOnesAgain) {
  const Bound stages(dungeondat_, DUNGEONset, tableFile(4, 128, 52, {101, 102}));
  EXPECT_EQ(DUNGEONgetNo(102), 1);
  {
    stcDungeonDat own[3]{};
    own[2].id = 102;
    ScopedTables tables;
    tables->dungeondat = own;
    EXPECT_EQ(DUNGEONgetAD(102), &own[2]);
    // The scoped rows replace the bound ones entirely; an id they lack is not looked up
    // underneath.
    EXPECT_EQ(DUNGEONgetNo(101), -1);
  }
  EXPECT_EQ(DUNGEONgetNo(102), 1);
  EXPECT_EQ(std::ssize(gameTables().dungeondat), 2);
}

const Bytes kNames = {1, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 2, 0, 4, 0, 'A', 0, 'B', 0, 'C', 0};

TEST(Tables, ListNamesByCategory) {
  const Bound names(NAMEdat_, NAMEset, kNames);
  EXPECT_EQ(std::ssize(gameTables().NAMEsad[1]), 0);
  ASSERT_EQ(std::ssize(gameTables().NAMEsad[2]), 2);
  // A category lists offsets into the shared name text, not pointers.
  EXPECT_STREQ(gameTables().NAMEad + gameTables().NAMEsad[2][1], "C");
}

TEST(Tables, RefuseDamagedFiles) {
  const Bytes classes = tableFile(4, 352, 150, {10, 20});
  EXPECT_TRUE(isIntactTable("char.dat", classes));
  EXPECT_TRUE(isIntactTable("name.dat", kNames));

  Bytes tooManySkills = classes;
  tooManySkills[4 + 122] = 33;
  Bytes endlessName = classes;
  // Fills the name without a terminating zero, so reading it as a string would run on into the
  // fields behind it.
  std::fill_n(&endlessName[4], 52, 'x');
  EXPECT_FALSE(isIntactTable("char.dat", {}));
  EXPECT_FALSE(isIntactTable("char.dat", ByteSpan(classes).first(classes.size() - 1)));
  EXPECT_FALSE(isIntactTable("char.dat", tooManySkills));
  EXPECT_FALSE(isIntactTable("char.dat", endlessName));
  EXPECT_FALSE(isIntactTable("name.dat", ByteSpan(kNames).first(kNames.size() - 1)));
}

// A shelf line draws among its choices, so every line but the prizes' needs one, and no more
// than there is room for.
TEST(Tables, RefuseShopLinesWithoutChoices) {
  // Positions within the first row, behind a header of 8 bytes.
  constexpr int kGrowth = 8 + 7;
  constexpr int kChoiceCount = 8 + 12;
  const Bytes empty = tableFile(8, 80, 0, {2300});
  Bytes one = empty;
  one[kChoiceCount] = 1;
  Bytes prizes = empty;
  prizes[kGrowth] = kShopGrowthPrizes;
  Bytes tooMany = empty;
  tooMany[kChoiceCount] = kShopChoices + 1;
  EXPECT_FALSE(isIntactTable("shop.dat", empty));
  EXPECT_TRUE(isIntactTable("shop.dat", one));
  EXPECT_TRUE(isIntactTable("shop.dat", prizes));
  EXPECT_FALSE(isIntactTable("shop.dat", tooMany));
}

// A guest's visits are counted in the campaign and turn through its talks.
TEST(Tables, RefuseGuestsWithoutTalksOrBeyondTheCampaignsCount) {
  constexpr int kTalks = 8 + 2;
  const auto guests = [](int count, int talks) {
    // The guests share one id, so only their number and their talks can decide the result.
    Bytes file = tableFile(8, 4, 0, std::vector<int>(count, 2070));
    for (int row = 0; row < count; ++row) file[kTalks + 4 * row] = talks;
    return file;
  };
  EXPECT_TRUE(isIntactTable("guest.dat", guests(1, 1)));
  EXPECT_TRUE(isIntactTable("guest.dat", guests(kMaxTownGuests, 11)));
  EXPECT_FALSE(isIntactTable("guest.dat", guests(1, 0)));
  EXPECT_FALSE(isIntactTable("guest.dat", guests(kMaxTownGuests + 1, 11)));
}

// Without someone in its party, a scenario's new campaign could not be saved and loaded again.
TEST(Tables, RefuseACastWithoutAPartyForEachScenario) {
  const auto cast = [](const std::vector<int>& parties) {
    // The key helper fills in the level here, so that the rows differ in their party alone.
    Bytes file = tableFile(8, sizeof(CastRow), offsetof(CastRow, level),
                           std::vector<int>(parties.size(), 1));
    for (std::size_t row = 0; row < parties.size(); ++row) {
      file[8 + sizeof(CastRow) * row + offsetof(CastRow, party)] = parties[row];
    }
    return file;
  };
  EXPECT_TRUE(isIntactTable("cast.dat", cast({kCastFirstScenario, kCastSecondScenario})));
  EXPECT_TRUE(isIntactTable("cast.dat",
                            cast({kCastEitherScenario, kCastSecondScenario, kCastFirstScenario})));
  // A row for either scenario does not stand in for the second scenario's own, while the accepted
  // list above has a row for each.
  EXPECT_FALSE(isIntactTable("cast.dat", cast({kCastFirstScenario, kCastEitherScenario})));
  EXPECT_FALSE(isIntactTable("cast.dat", cast({kCastSecondScenario})));
  EXPECT_FALSE(isIntactTable("cast.dat", cast({})));
}

// A finale double names a scene actor, and the scene has only so many.
TEST(Tables, RefuseAFinaleDoubleBeyondTheScenesActors) {
  const auto doubles = [](int actor) {
    return tableFile(8, sizeof(FinaleDoubleRow), offsetof(FinaleDoubleRow, sceneActor), {actor});
  };
  // Actors are numbered from 0, so the limit itself is the first number refused.
  EXPECT_TRUE(isIntactTable("finale.dat", doubles(kMaxActorsInScene - 1)));
  EXPECT_FALSE(isIntactTable("finale.dat", doubles(kMaxActorsInScene)));
  // Nine bytes are the header and one byte of the row. The temporary image lives until the call is
  // over, so the view stays valid.
  EXPECT_FALSE(isIntactTable("finale.dat", ByteSpan(doubles(12)).first(9)));
}

struct Reloads : testing::Test, test::PackFiles {
  ~Reloads() override {
    // The reloads leave the global tables bound, so both are emptied here for the tests that
    // follow.
    dungeondat_ = dktabledat_ = nullptr;
    DUNGEONset();
    DKTABLEset();
  }
};

// Each table is read again with its own header: the stage table has the short one.
TEST_F(Reloads, ReadEachTableWithItsOwnHeader) {
  const Bytes stages = tableFile(4, 128, 52, {101, 4200});
  const Bytes rules = tableFile(8, 164, 0, {101, 4200});
  write("DUNGEON.DAT", std::string(stages.begin(), stages.end()));
  write("DKTABLE.DAT", std::string(rules.begin(), rules.end()));
  DUNGEONreset();
  DKTABLEreset();
  EXPECT_EQ(DUNGEONgetNo(4200), 1);
  // With the stage table's header of 4 bytes, the second row would be read 4 bytes too early and
  // its id missed.
  EXPECT_EQ(DKTABLEgetNo(4200), 1);

  write("DUNGEON.DAT", "cut");
  DUNGEONreset();
  EXPECT_EQ(DUNGEONgetNo(4200), 1) << "a damaged file leaves the rows that were read before";
}

TEST(GeoNames, AreEmptyForAnUnknownKind) {
  for (const int kind : {-1, 48}) {
    // The buffer starts with text, so the test fails if an unknown kind leaves it untouched.
    char name[kGeoNameSize] = "stale";
    EXPECT_STREQ(getGeoName(name, kind, 1), "");
  }
}

}  // namespace
