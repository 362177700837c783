// The starter campaign's tables, as the game's rules see them.
#include <gmock/gmock.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "datagen/areas.h"
#include "datagen/core/build/files.h"
#include "datagen/core/error.h"
#include "datagen/core/source/source_tree.h"
#include "datagen/project.h"
#include "game/rules/campaign/campaign.h"
#include "game/rules/campaign/flags.h"
#include "game/rules/campaign/roster.h"
#include "game/rules/combat/attack_range.h"
#include "game/rules/combat/formulas.h"
#include "game/rules/combat/result.h"
#include "game/rules/item/bag.h"
#include "game/rules/item/creation.h"
#include "game/rules/table_binding.h"
#include "game/rules/tables.h"
#include "game/rules/unit/creation.h"
#include "game/rules/unit/monster_forms.h"
#include "game/town/facilities/shop/trade.h"
#include "library/random.h"
#include "records/ids/classes.h"
#include "records/ids/flags.h"
#include "records/ids/items.h"
#include "support/data/game_tables.h"

namespace {

using Files = std::map<std::string, datagen::Bytes>;

/// The files of one area's jobs, or of just the job so named. The other areas only define their
/// names.
Files buildArea(const std::string& root, std::string_view wanted, std::string_view onlyJob = {}) {
  using datagen::SourceScope;
  datagen::SourceTree tree(root);
  datagen::Plan chosen;
  for (const datagen::Area& area : datagen::allAreas()) {
    // Each area is planned in a scope of its own. The plans of the other areas are thrown away,
    // but planning them is still needed, because the wanted area may use names that they define.
    SourceScope scope(tree, SourceScope::Role::kEntryFunction);
    datagen::Plan unused;
    area.plan(std::string_view(area.name) == wanted ? chosen : unused);
  }
  // The jobs run under a different role than the planning did, and this scope stays open until the
  // last of them is done.
  SourceScope scope(tree, SourceScope::Role::kJob);
  datagen::Job job;
  for (const datagen::PlannedJob& planned : chosen.takeJobs()) {
    if (onlyJob.empty() || planned.name == onlyJob) planned.run(job);
  }
  Files files;
  // Files are told apart by name alone, whatever container they are meant for.
  for (const datagen::Member& member : job.takeMembers())
    files[member.name] = member.bytes.joined();
  return files;
}

Files buildTables(const std::string& root = MORVALE_SOURCE_DIR) {
  return buildArea(root, "tables");
}

// How one built file becomes a table of the game. image refers to the global pointer itself, so
// assigning to it changes what the argument-less bind function works from; rows counts what the
// table then holds.
struct Binding {
  const char* file;
  const void*& image;
  void (*bind)();
  std::size_t (*rows)();
};

// Makes a plain function for each table from a pointer to its member, so that tables with
// different row types fit the same field of Binding.
template <auto GameTables::*table>
std::size_t rowsOf() {
  return (gameTables().*table).size();
}

// The names are split into categories and have no single size, so the last entry counts the final
// category instead.
const Binding kBindings[] = {
    {"char.dat", jobdat_, JOBset, rowsOf<&GameTables::jobdat>},
    {"mitem.dat", mitemdat_, MITEMset, rowsOf<&GameTables::mitemdat>},
    {"charhelp.dat", jobhelpdat_, JOBHELPset, rowsOf<&GameTables::jobhelpdat>},
    {"magic.dat", magicdat_, MAGICset, rowsOf<&GameTables::magicdat>},
    {"dungeon.dat", dungeondat_, DUNGEONset, rowsOf<&GameTables::dungeondat>},
    {"omen1.dat", omendat_, OMENset, rowsOf<&GameTables::omendat>},
    {"omen2.dat", omen2dat_, OMEN2set, rowsOf<&GameTables::omen2dat>},
    {"pirate.dat", piratedat_, PIRATEset, rowsOf<&GameTables::piratedat>},
    {"habit.dat", HJdat_, HJset, rowsOf<&GameTables::HJdat>},
    {"wish.dat", WISHdat_, WISHset, rowsOf<&GameTables::WISHdat>},
    {"wish2.dat", WISH2dat_, WISH2set, rowsOf<&GameTables::WISH2dat>},
    {"judgment.dat", JUDGMENTdat_, JUDGMENTset, rowsOf<&GameTables::JUDGMENTdat>},
    {"senator.dat", SENATORdat_, SENATORset, rowsOf<&GameTables::SENATORdat>},
    {"thief.dat", THIEFdat_, THIEFset, rowsOf<&GameTables::THIEFdat>},
    {"zukan.dat", ZUKANdat_, ZUKANset, rowsOf<&GameTables::ZUKANdat>},
    {"music.dat", MUSICdat_, MUSICset, rowsOf<&GameTables::MUSICdat>},
    {"HABITCOMB.dat", HABITCOMBdat_, HABITCOMBset, rowsOf<&GameTables::HABITCOMBdat>},
    {"HABITCOMB2.dat", HABITCOMB2dat_, HABITCOMB2set, rowsOf<&GameTables::HABITCOMB2dat>},
    {"dktable.dat", dktabledat_, DKTABLEset, rowsOf<&GameTables::dktabledat>},
    {"room.dat", roomdat_, ROOMset, rowsOf<&GameTables::roomdat>},
    {"senator2.dat", SENATOR2dat_, SENATOR2set, rowsOf<&GameTables::SENATOR2dat>},
    {"tower.dat", TOWERdat_, TOWERset, rowsOf<&GameTables::TOWERdat>},
    {"comb.dat", COMBdat_, COMBset, rowsOf<&GameTables::COMBdat>},
    {"floor_enemy.dat", FLOORENEMYdat_, FLOORENEMYset, rowsOf<&GameTables::FLOORENEMYdat>},
    {"cast.dat", CASTdat_, CASTset, rowsOf<&GameTables::CASTdat>},
    {"guest.dat", GUESTdat_, GUESTset, rowsOf<&GameTables::GUESTdat>},
    {"story_unit.dat", STORYUNITdat_, STORYUNITset, rowsOf<&GameTables::STORYUNITdat>},
    {"shop.dat", SHOPdat_, SHOPset, rowsOf<&GameTables::SHOPdat>},
    {"hospital.dat", HOSPdat_, HOSPITALset, rowsOf<&GameTables::HOSPdat>},
    {"monaction.dat", MONACTIONdat_, MONACTIONset, rowsOf<&GameTables::MONACTIONdat>},
    {"humanaction.dat", HUMANACTIONdat_, HUMANACTIONset, rowsOf<&GameTables::HUMANACTIONdat>},
    {"name.dat", NAMEdat_, NAMEset,
     [] { return gameTables().NAMEsad[kNameCategories - 1].size(); }},
};

// Binds freshly built starter tables before each test and takes them away after it. The tests then
// ask the game's own rules, not the files, whether the data works.
class StarterTables : public GameTablesTest {
 protected:
  void SetUp() override {
    // Static, so the tables are built once for all tests of the fixture. The bytes must also
    // outlive each test, since the game's tables are bound to them in place.
    static const Files files = buildTables();
    for (const Binding& table : kBindings) {
      const datagen::Bytes& bytes = files.at(table.file);
      ASSERT_TRUE(isIntactTable(table.file, bytes));
      // The pointer has to be set before bind, which takes no argument. The check above comes
      // first so that a damaged file is not bound.
      table.image = bytes.data();
      table.bind();
      ASSERT_GT(table.rows(), 0u) << table.file;
    }
  }

  void TearDown() override {
    for (const Binding& table : kBindings) {
      // Binding again with null lets go of the images, including one that a test has put there
      // from its own local files.
      table.image = nullptr;
      table.bind();
    }
  }

  /// The mean damage of a plain attack from the front, misses included.
  static double meanBlow(STATUS& attacker, STATUS& target) {
    // A single blow may miss, so 200 are averaged; a miss counts as a blow without damage.
    constexpr int kBlows = 200;
    // Clears the units of an earlier call before the two are placed on neighbouring squares.
    std::ranges::fill(Bchr, CHARACTER{});
    CHARACTER& from = place(&attacker, 1, 1);
    const CHARACTER& to = place(&target, 1, 2);
    // The weapon type is copied by hand from the unit's status to its figure on the field, before
    // the blows are struck.
    from.weaponType = attacker.weaponType;
    double total = 0;
    for (int i = 0; i < kBlows; ++i) {
      RESULT result{};
      Battack_1(&result, &from, &to);
      total += result.amount[0];
    }
    return total / kBlows;
  }
};

TEST_F(StarterTables, EveryTuneIsExplainedInFullOnTheMusicShopsSlotLine) {
  // The slot line cuts an explanation after this many letters.
  constexpr std::size_t kSlotLetters = 19;
  for (const stcMusicDat& tune : gameTables().MUSICdat) {
    EXPECT_GT(std::strlen(tune.title), 0u) << tune.musicNo;
    EXPECT_LE(std::strlen(tune.explanation), kSlotLetters) << tune.title;
  }
}

TEST_F(StarterTables, TheAssemblyHasItsSenatorsBillsAndNames) {
  ASSERT_EQ(std::ssize(gameTables().SENATORdat), 64);
  ASSERT_EQ(std::ssize(gameTables().SENATOR2dat), 64);
  const std::set<int> factions = {2010, 2090, 2120, 2170, 2180, 2190};
  for (int row = 0; row < std::ssize(gameTables().SENATORdat); ++row) {
    // Numbers start at 1 while rows start at 0, so row 0 must hold senator 1, and row 63 senator
    // 64.
    EXPECT_EQ(gameTables().SENATORdat[row].number, row + 1);
    EXPECT_TRUE(factions.contains(gameTables().SENATORdat[row].classId)) << row + 1;
  }

  // Every kind that the bill list acts on or that a passed bill applies.
  std::set<int> kinds = {20, 21, 22, 50,  51,  52,  53,  56,  57,  58,  59,  60, 61,
                         69, 70, 71, 101, 102, 111, 112, 200, 201, 202, 203, 301};
  // Both ends of a range belong to it: {80, 90} adds eleven kinds.
  for (const auto& [first, last] :
       {std::pair{1, 13}, {80, 90}, {115, 118}, {120, 126}, {311, 318}, {321, 328}, {331, 336}}) {
    for (int kind = first; kind <= last; ++kind) kinds.insert(kind);
  }
  ASSERT_LE(std::ssize(gameTables().WISHdat), 128);
  for (int row = 0; row < std::ssize(gameTables().WISHdat); ++row) {
    EXPECT_NE(gameTables().WISHdat[row].kind, 55) << "row " << row;
    // Kinds are struck off as bills for them turn up, so what remains in the set has no bill.
    kinds.erase(gameTables().WISHdat[row].kind);
  }
  // The message is put together only on failure, when the set has at least one kind to name.
  EXPECT_TRUE(kinds.empty()) << "no bill of kind " << *kinds.begin();

  // The list shows no price for a bill whose price comes later, with the unit's class and grade,
  // so its help has to say that it costs mana.
  for (const stcWishDat& bill : gameTables().WISHdat) {
    if (bill.kind != 51) continue;
    EXPECT_EQ(bill.cost, 0);
    EXPECT_TRUE(std::strstr(bill.help, "mana")) << bill.name << ": " << bill.help;
  }

  for (int row = 0; row < std::ssize(gameTables().WISH2dat); ++row) {
    const stcWish2Dat& petition = gameTables().WISH2dat[row];
    if (petition.kind == 11) continue;  // Never listed.
    EXPECT_NE(petition.openingTalk, 0) << petition.name;
    EXPECT_NE(petition.passedTalk, 0) << petition.name;
    EXPECT_NE(petition.lostTalk, 0) << petition.name;
  }

  for (int category = 0; category < kNameCategories; ++category)
    EXPECT_GT(std::ssize(gameTables().NAMEsad[category]), 0);

  // The families that open tier by tier, each with its six classes.
  for (const int base :
       {1010, 1020, 1030, 1040, 1050, 1060, 1070, 1090, 1100, 1110, 1120, 1130, 1140,
        1150, 1160, 1170, 1180, 1190, 1200, 2010, 2030, 2040, 2050, 2060, 2070, 2090,
        2120, 2130, 2140, 2150, 2160, 2170, 2180, 2190, 2200, 2210, 2220, 2230, 2240}) {
    // A family's classes have consecutive ids, so base 1010 stands for 1010 to 1015.
    for (int tier = 0; tier < 6; ++tier) EXPECT_NE(JOBgetAD(base + tier), nullptr) << base + tier;
  }
  for (const int chamber : {21001, 21030}) EXPECT_NE(DUNGEONgetAD(chamber), nullptr) << chamber;
}

TEST_F(StarterTables, BothScenariosStartWithTheirCastEquipped) {
  ResetAllData(0);
  ASSERT_EQ(comd.activeCount, 5);
  EXPECT_EQ(comd.reserveCount, 24);
  EXPECT_EQ(comd.senateCount, 64);
  EXPECT_STREQ(comd.roster[0].name, "Wren");
  for (const STATUS& unit : activeUnits()) EXPECT_NE(unit.weaponType, kWeaponNone) << unit.title;
  for (const STATUS& unit : reserveUnits()) EXPECT_NE(unit.classId, cls::kProbe);

  // Starting the second scenario must replace the first one's party, not add to it: one active
  // unit, not six.
  ResetAllData(1);
  ASSERT_EQ(comd.activeCount, 1);
  EXPECT_STREQ(comd.roster[0].name, "Vesper");
  EXPECT_EQ(comd.roster[0].equipment[2].id, item::kStarterKeepsake);
}

TEST_F(StarterTables, EveryClassMakesAUnitWithHelpAHabitAndItsSkills) {
  for (const stcCharacterDat& row : gameTables().jobdat) {
    SCOPED_TRACE(row.id);
    STATUS unit;
    // The last argument asks for a generic unit. The check of nameOffset below then holds both
    // ways: it is set for generic classes and zero for the rest.
    MakeCharacter(&unit, row.id, 300, kSideEnemy, cls::isGeneric(row.id));
    EXPECT_EQ(unit.level, 300);
    EXPECT_STRNE(unit.name, "");
    EXPECT_EQ(unit.nameOffset != 0, cls::isGeneric(row.id));
    EXPECT_EQ(unit.skillCount, row.skillCount);
    EXPECT_TRUE(JOBHELPgetAD(row.helpId));
    EXPECT_TRUE(HJgetAD(classHabitOf(row.id)));
    // A negative number means that the class has no such weapon. Otherwise the weapon must exist
    // and have an animation type that the game accepts.
    if (const int weapon = GetMonsterWeaponNo2(&unit); weapon >= 0) {
      ASSERT_TRUE(MITEMgetAD(weapon));
      EXPECT_TRUE(Judge_WeaponTypeAmd(MITEMgetAD(weapon)->anime));
    }
  }
  // The draws are random, so there are many of them, going through the arguments 0 to 6 in turn.
  for (int draw = 0; draw < 5000; ++draw) ASSERT_TRUE(JOBgetAD(getRtk(draw % 7)));
}

TEST_F(StarterTables, EveryItemCanBeMadeAndTheShopsFindTheirStock) {
  for (const stcItemDat& row : gameTables().mitemdat) {
    ITEM made;
    ASSERT_EQ(MakeItem(&made, row.id, 0, 0), 0);
    EXPECT_GT(made.worth, 0) << row.name;
    EXPECT_NE(made.habits[0].type, 0) << row.name;
  }
  // First and last id of each run, both included: {101, 140} stands for 40 items that must exist
  // without a gap.
  constexpr std::pair<int, int> kStock[] = {
      {101, 140},   {701, 740},   {801, 840},   {851, 890},   {1001, 1040}, {1101, 1110},
      {1201, 1207}, {1401, 1408}, {1601, 1610}, {1701, 1708}, {1801, 1816}, {1851, 1860},
      {2001, 2008}, {2011, 2018}, {2081, 2084}, {2091, 2093}, {2101, 2105}, {2331, 2336}};
  for (const auto& [first, last] : kStock) {
    for (int id = first; id <= last; ++id) EXPECT_TRUE(MITEMgetAD(id)) << id;
  }
}

/// The ids on the shelves after a visit, in order.
std::vector<int> shelf() {
  std::vector<int> ids;
  for (int i = 0; i < comd.shopStockCount; ++i) ids.push_back(SHPitem[i].id);
  return ids;
}

// The shelves as the shops are meant to fill them, draw by draw, written out apart from the table.
TEST_F(StarterTables, TheShopTableDrawsAsTheShopsAreMeantTo) {
  // The item itself is dropped. MakeItem is called because making an item can use up random
  // numbers, and the draws here have to stay in step with those of the real shop.
  const auto make = [](std::vector<int>& ids, int id, int rare = 0) {
    ITEM item{};
    MakeItem(&item, id, rare, 0);
    ids.push_back(id);
  };
  // At level 0 this gives 0 to 2. At level 12 it would reach 12 + 26 = 38 and is held at 37.
  const auto rising = [](int level) { return std::min(level + Frandom(2 * level + 3), 37); };
  using Rule = std::function<void(std::vector<int>&, int)>;
  const std::pair<int, Rule> shops[] = {
      {flag::kWeaponShop,
       [&](std::vector<int>& ids, int level) {
         for (int i = 0; i < 40; ++i) {
           const int m = rising(level);
           // m is drawn before o, and that order is part of the rule. With o = 2 and m = 5 the id
           // is 101 + 200 + 5 = 306, while o = 8 goes to the family that starts at 851.
           const int o = Frandom(9);
           make(ids, o <= 7 ? 101 + 100 * o + m : 851 + m);
         }
       }},
      {flag::kArmourShop,
       [&](std::vector<int>& ids, int level) {
         for (int i = 0; i < 16; ++i) make(ids, 1001 + rising(level));
         for (int i = 0; i < 4; ++i) make(ids, 1401 + Frandom(std::min(level, 8)));
         for (int i = 0; i < 4; ++i) make(ids, 1101 + Frandom(std::min(level + 3, 7)));
         for (int i = 0; i < 4; ++i) make(ids, 1201 + Frandom(std::min(level / 2, 4)));
         for (int i = 0; i < 4; ++i) make(ids, 1601 + Frandom(std::min(level, 9)));
       }},
      {flag::kGeneralShop,
       [&](std::vector<int>& ids, int level) {
         for (int i = 0; i < 6; ++i) {
           // The step is drawn in a statement of its own so that it surely comes before the draw
           // for the 40 in 100. Step 3 gives 2005, or 2015 when the 10 is added.
           const int step = Frandom(std::min(level + 2, 7));
           make(ids, 2002 + step + (Frandom(100) < 40 ? 10 : 0));
         }
         make(ids, 2051);
         for (int i = 0; i < 4; ++i) make(ids, 2101 + Frandom(std::min(level, 4)));
       }},
      {flag::kPhoneShop,
       [&](std::vector<int>& ids, int) {
         // Ten ids for twelve places: the last two are zero, and a draw that lands there leaves
         // the shelf without an item.
         constexpr int kBells[12] = {2301, 2302, 2311, 2321, 2331, 2332, 2333, 2334, 2335, 2336};
         for (int i = 0; i < 8; ++i) {
           if (const int id = kBells[Frandom(12)]; id != 0) make(ids, id);
         }
       }},
      {flag::kBribeShop,
       [&](std::vector<int>& ids, int) {
         for (int i = 0; i < 8; ++i) {
           // Of the 101 possible draws, 80 to 100 pass, so 21 in 101 go to the first pair of items
           // and the rest to the other four.
           if (Frandom(101) > 79) {
             make(ids, 2071 + Frandom(2));
           } else {
             make(ids, 2081 + Frandom(4));
           }
         }
       }},
      {flag::kSnackShop,
       [&](std::vector<int>& ids, int level) {
         for (int i = 0; i < 8; ++i) make(ids, 2091 + Frandom(std::min(level, 3)), 2);
       }},
      {flag::kRareGearShop,
       [&](std::vector<int>& ids, int) {
         for (int id = 1701; id <= 1708; ++id) make(ids, id);
       }},
  };
  for (int extra = flag::kShopSellsBelts; extra <= flag::kShopSellsCharms; ++extra) f_on(extra);
  f_on(flag::kSkillInProgress);
  for (const auto& [shop, rule] : shops) {
    f_on(shop);
    for (int level = 0; level <= 12; level += 3) {
      comd.shopStockLevel = static_cast<std::int8_t>(level);
      // The rule and the shop start from the same seed. Equal ids then show the same choices, and
      // an equal seed afterwards shows that both used the same amount of randomness.
      FrandomSeed(1000 + level);
      std::vector<int> expected;
      rule(expected, level);
      // This one comes after the rule's own items, since making it can draw as well.
      if (shop == flag::kArmourShop) make(expected, item::kBestStatCharm);
      // The shelf is compared as it stands, so the shop itself has to put its stock in rising
      // order of id.
      std::ranges::sort(expected);
      const unsigned long long after = GetFrandomSeed();
      FrandomSeed(1000 + level);
      setSHPitem();
      EXPECT_EQ(shelf(), expected) << shop << " at level " << level;
      EXPECT_EQ(GetFrandomSeed(), after) << shop << " draws no more and no less";
    }
    // Switched off again so that the next shop is the only one of the list that is open.
    f_off(shop);
  }
}

// A new campaign's town shops, at their first stock level, show more than a row or two of one item.
TEST_F(StarterTables, TheTownShopsShelvesAreVariedFromTheStart) {
  for (const int shop : {flag::kWeaponShop, flag::kArmourShop, flag::kGeneralShop}) {
    f_on(shop);
    for (int visit = 0; visit < 20; ++visit) {
      setSHPitem();
      const std::vector<int> ids = shelf();
      // The set drops repeated ids, so its size is the number of different items on the shelf.
      const std::set<int> kinds(ids.begin(), ids.end());
      EXPECT_GE(kinds.size(), 3u) << shop;
    }
    f_off(shop);
  }
}

/// A copy of the starter data and the names that it uses, to be changed and built.
void copySources(const test::Project& project) {
  for (const std::string folder : {"data", "src/records/ids"}) {
    // The copy makes the last folder but not those above it, so src/records has to exist before
    // src/records/ids is copied.
    std::filesystem::create_directories(std::filesystem::path(project.at(folder)).parent_path());
    std::filesystem::copy(MORVALE_SOURCE_DIR "/" + folder, project.at(folder),
                          std::filesystem::copy_options::recursive);
  }
}

/// The file with the first line that begins so changed by `change`, and that line's number.
int changeLine(const test::Project& project, const std::string& path, std::string_view start,
               const std::function<void(std::string&)>& change) {
  std::string text = datagen::readFile(project.at(path)).value();
  const std::size_t begin = text.find("\n" + std::string(start)) + 1;
  std::string line = text.substr(begin, text.find('\n', begin) - begin);
  // The old length is kept because the change may make the line longer or shorter, or turn it into
  // several lines.
  const std::size_t length = line.size();
  change(line);
  text.replace(begin, length, line);
  project.write(path, text);
  return std::ranges::count(text.substr(0, begin), '\n') + 1;
}

TEST_F(StarterTables, AShopLineAddedOnlyToTheDataIsOnTheShelf) {
  const test::Project project;
  copySources(project);
  // Puts the new line in front of the first one for the armour shop, which stays as it was.
  changeLine(project, "data/tables/shops.csv", "armour_shop,",
             [](std::string& line) { line = "weapon_shop,1,,Kindred Charm,,,\n" + line; });
  const Files files = buildTables(project.at(""));
  // Only the shop table is bound anew. The local files must live as long as the shelves are being
  // filled from them.
  SHOPdat_ = files.at("shop.dat").data();
  SHOPset();
  f_on(flag::kWeaponShop);
  setSHPitem();
  // The usual 40 drawn weapons and the one added item.
  EXPECT_EQ(comd.shopStockCount, 41);
  EXPECT_EQ(std::ranges::count(shelf(), item::kBestStatCharm), 1);
}

// The builder checks the cast's and the story units' names against the tables and the ids, and
// gives each scenario a party.
TEST_F(StarterTables, CastAndStoryLinesThatCannotBeMadeAreRefusedAtTheirLine) {
  const test::Project project;
  copySources(project);
  struct Case {
    std::string file, line, damaged, message;
  };
  const Case cases[] = {
      {"cast", "Wren,1,", "Wrenn,1,", "data/tables/cast.csv:10: unknown cls 'Wrenn'"},
      {"cast", "|Old Locket,", "|Old Lockett,",
       "data/tables/cast.csv:11: unknown item 'Old Lockett'"},
      {"cast", "Vesper,100,first,,", "Vesper,100,first,second,",
       "data/tables/cast.csv:18: the unit is not in that scenario"},
      {"cast", "Vesper,3,second,second,", "Vesper,3,second,,",
       "data/tables/cast.csv: the second scenario has nobody in its party"},
      {"cast", "Maud,25,", "Maud,0,", "data/tables/cast.csv:21: 0 is not between 1 and 9999"},
      {"story_units", "Fenn Battle,Fenn,", "Fen Battle,Fenn,",
       "data/tables/story_units.csv:9: unknown stage 'Fen Battle'"},
      {"story_units", "Hive Lord,weapon", "Hive Lady,weapon",
       "data/tables/story_units.csv:24: unknown cls 'Hive Lady'"},
      {"story_units", "wears,0,Heron Falchion,", "wears,4,Heron Falchion,",
       "data/tables/story_units.csv:30: 4 is not between 0 and 3"},
      {"story_units", "Rook,boss,,,", "Rook,boss,,Pirate Crown,",
       "data/tables/story_units.csv:14: only what a unit wears has it"},
  };
  for (const auto& [file, line, damaged, message] : cases) {
    const std::string path = "data/tables/" + file + ".csv";
    const std::string original = datagen::readFile(project.at(path)).value();
    std::string text = original;
    // No replacement holds a line break, so the lines below keep the numbers that the messages
    // name.
    text.replace(text.find(line), line.size(), damaged);
    project.write(path, text);
    // buildTables lets the error through as an exception, unlike a project build, which collects
    // its errors in a report.
    EXPECT_THAT([&] { buildTables(project.at("")); },
                testing::ThrowsMessage<datagen::SourceError>(testing::StartsWith(message)));
    // One copy of the project serves all cases, so each has to leave good data for the next.
    project.write(path, original);
  }
}

// Tansy's finale dresses scene actors 12 to 17 in palettes 1 to 6; her look says so, and the
// builder refuses a double that the game could not dress.
TEST(FinaleDoubles, AreReadFromTheLooksAndABadOneIsRefusedAtItsLine) {
  const test::Project project;
  copySources(project);
  // Runs the finale job alone, so the looks themselves are not built.
  const Files files = buildArea(project.at(""), "units", "finale");
  FINALEdat_ = files.at("finale.dat").data();
  FINALEset();
  std::vector<std::pair<int, int>> doubles;
  for (const FinaleDoubleRow& row : gameTables().FINALEdat) {
    doubles.emplace_back(row.sceneActor, row.palette);
  }
  EXPECT_THAT(doubles, testing::ElementsAre(std::pair{12, 1}, std::pair{13, 2}, std::pair{14, 3},
                                            std::pair{15, 4}, std::pair{16, 5}, std::pair{17, 6}));

  const std::string looks = "data/units/looks/cast.toml";
  const std::string original = datagen::readFile(project.at(looks)).value();
  struct Case {
    std::string damaged, message;
  };
  const Case cases[] = {
      {"  { actor = 64, palette = 3 },", "64 is not between 0 and 63"},
      {"  { actor = 14, palette = 256 },", "256 is not between 0 and 255"},
      {"  { actor = 13, palette = 3 },", "scene actor id 13 is already used"},
      {"  { actor = 14, colour = 3 },", "unknown key 'colour'"},
  };
  for (const auto& [damaged, message] : cases) {
    // Each case rewrites the line of actor 14, and the line number comes from the file, so doubles
    // can move without a change here. The third case renames him to 13, which the line for actor
    // 13 already has.
    const int line =
        changeLine(project, looks, "  { actor = 14,", [&](std::string& text) { text = damaged; });
    EXPECT_THAT([&] { buildArea(project.at(""), "units", "finale"); },
                testing::ThrowsMessage<datagen::SourceError>(testing::StartsWith(
                    "data/units/looks/cast.toml:" + std::to_string(line) + ": " + message)))
        << damaged;
    project.write(looks, original);
  }
}

TEST_F(StarterTables, APanelNeverReadsAClasssNameTwiceButARecruitsTitleIsItsTier) {
  EXPECT_STREQ(JOBgetAD(cls::kWatchman + 1)->title, "Patrolman");
  struct Case {
    std::string row, title, japanese, message;
    bool inJapanese = false;
  };
  const Case cases[] = {
      {"2410,", "", "", "the class needs a title"},
      {"580,", "Mimic", "ミミック", "the title is the class's name again: Mimic"},
      {"2400,", "Silver Chest", "未開封", "the title is the class's name again: Silver Chest"},
      {"2410,", "Hold to Grow", "レベルスフィア", "the title is the class's name again", true},
  };
  // Replaces the third cell of a row, the text between its second and third commas: "a,b,c,d"
  // becomes "a,b,new,d". The title is held by reference, so it has to outlive the call.
  const auto titled = [](const std::string& title) {
    return [&title](std::string& row) {
      const std::size_t from = row.find(',', row.find(',') + 1) + 1;
      row.replace(from, row.find(',', from) - from, title);
    };
  };
  for (const Case& test : cases) {
    const test::Project project;
    copySources(project);
    const std::string english = "data/tables/classes.csv", japanese = "data/tables/ja/classes.csv";
    // Both languages are changed in each case, and the message must point to the file that is at
    // fault. In the last case the English title is fine and the Japanese one repeats the name.
    const int line = changeLine(project, english, test.row, titled(test.title));
    const int japaneseLine = changeLine(project, japanese, test.row, titled(test.japanese));
    const std::string where = test.inJapanese ? japanese + ":" + std::to_string(japaneseLine)
                                              : english + ":" + std::to_string(line);
    EXPECT_THAT([&] { buildTables(project.at("")); },
                testing::ThrowsMessage<datagen::SourceError>(
                    testing::StartsWith(where + ": " + test.message)));
  }
}

// The guests' places are counted in saves and name their talks, so a guest the game cannot seat,
// or one without talks, stops the build at its line.
TEST(GuestTable, IsRefusedAtTheLineOfAGuestThatCannotVisit) {
  std::string tooMany = "class,talks\n";
  for (int guest = 0; guest <= kMaxTownGuests; ++guest) tooMany += "Pedlar,5\n";
  const std::pair<std::string, std::string> cases[] = {
      {"class,talks\nVesper,5\nNobody,3\n", "data/tables/guests.csv:3: unknown cls 'Nobody'"},
      {"class,talks\nVesper,0\n", "data/tables/guests.csv:2: 0 is not between 1 and 255"},
      {tooMany, "data/tables/guests.csv:34: the game has room for 32 rows"},
  };
  const test::Project project;
  copySources(project);
  // The unchanged copy has to build, so that the refusals below can come only from the guests that
  // each case writes.
  EXPECT_NO_THROW(buildTables(project.at("")));
  for (const auto& [guests, message] : cases) {
    project.write("data/tables/guests.csv", guests);
    EXPECT_THAT([&] { buildTables(project.at("")); },
                testing::ThrowsMessage<datagen::SourceError>(testing::StartsWith(message)))
        << guests;
  }
}

// Foes of every level are outfitted by id, and the item world draws its own classes.
TEST_F(StarterTables, EnemiesFindEveryWeaponAndClassThatTheyDraw) {
  for (int rank = 1; rank <= 39; ++rank) {
    // Weapon ids are made of type and rank: type 3 at rank 7 is 307. The families at 800 and 850
    // are checked by themselves.
    for (int type = 1; type <= kWeaponTypeCount; ++type) EXPECT_TRUE(MITEMgetAD(100 * type + rank));
    EXPECT_TRUE(MITEMgetAD(800 + rank)) << rank;
    EXPECT_TRUE(MITEMgetAD(850 + rank)) << rank;
  }
  for (int draw = 0; draw < 1000; ++draw) ASSERT_TRUE(JOBgetAD(getRtk(103)));
}

TEST_F(StarterTables, EverySkillHasAnAreaThatTheGameKnows) {
  // The areas must be laid out before their bounds are compared.
  ATmap.set();
  for (const stcMagicDat& row : gameTables().magicdat) {
    if (row.shape == 0) continue;
    // Shapes count from 1 and the bounds from 0, and shape 0 was skipped above. An area whose
    // first and end are equal would be empty.
    EXPECT_LT(ATmap.first[row.shape - 1], ATmap.end[row.shape - 1]) << row.name;
  }
}

TEST_F(StarterTables, EveryStatThatASkillChangesIsTheOneItsHelpNames) {
  // Effect codes 11 to 16, in the order of the stats.
  constexpr const char* kChanged[] = {"ATK", "DEF", "INT", "SPD", "HIT", "RES"};
  int changes = 0;
  for (const stcMagicDat& row : gameTables().magicdat) {
    for (const int code : row.effectCodes) {
      // Other codes do not stand for a stat. Code 11 looks for "ATK" and code 16 for "RES"; the
      // count keeps the test from passing when no skill has such a code.
      if (code < 11 || code > 16) continue;
      ++changes;
      EXPECT_TRUE(std::strstr(row.description, kChanged[code - 11])) << row.name << ", " << code;
    }
  }
  EXPECT_GT(changes, 0);
}

TEST_F(StarterTables, TheFirstPartyBeatsThreeMonstersInAboutThreeTurns) {
  ResetAllData(0);
  double turns = 0;
  for (const int classId : {cls::kDormouse, cls::kThornhound, cls::kMossfrog}) {
    STATUS foe;
    MakeCharacter(&foe, classId, 1, kSideEnemy, true);
    double damagePerTurn = 0;
    for (STATUS& unit : activeUnits()) {
      damagePerTurn += meanBlow(unit, foe);
      // How many blows a unit can take: 30 hp against a mean of 5 makes 6. A foe that does no
      // damage gives infinity and fails the upper bound.
      const double blowsToFall = unit.hp / meanBlow(foe, unit);
      EXPECT_GT(blowsToFall, 2.5) << unit.title;
      EXPECT_LT(blowsToFall, 15) << unit.title;  // Even without claws, a foe must matter.
    }
    // The whole party strikes once a turn, so its blows are added up before dividing. The foes are
    // fought one after another, and their turns add up too.
    turns += foe.hp / damagePerTurn;
  }
  // One more turn goes on walking up to them.
  EXPECT_NEAR(turns, 2, 0.5);
}

}  // namespace

// A supply restores what its copy holds, and a copy's rarity moves that, so a help line that names
// the amount is wrong for most copies.
TEST_F(StarterTables, NoSupplysHelpNamesAnAmountThatItsCopiesChange) {
  int supplies = 0;
  for (const stcItemDat& row : gameTables().mitemdat) {
    if (row.category != kCategoryUsable) continue;
    ++supplies;
    std::set<std::pair<int, int>> amounts;
    // Makes the same item at rarities from 0 to 255 and gathers the different amounts. If they are
    // all equal, rarity does not matter and the help may name the figure.
    for (const int rarity : {0, 60, 120, 200, 255}) {
      ITEM made;
      MakeItem(&made, row.id, kExactRarity + rarity, 0);
      MakeItemStatus(&made);
      amounts.emplace(made.stats[kStatHp], made.stats[kStatSp]);
    }
    if (amounts.size() < 2) continue;
    const std::string help = row.description;
    for (const char* pool : {" HP", " SP"}) {
      // Looks at each mention in turn, for the character right before it: "20 HP" is refused
      // because of the 0, while "some HP" passes. The cast is needed because isdigit must not be
      // given a negative char.
      for (std::size_t at = help.find(pool); at != std::string::npos;
           at = help.find(pool, at + 1)) {
        EXPECT_FALSE(at > 0 && std::isdigit(static_cast<unsigned char>(help[at - 1])))
            << row.name << ": " << help;
      }
    }
  }
  // Shows that the loop really met supplies and did not pass over the whole table.
  EXPECT_GT(supplies, 0);
}
