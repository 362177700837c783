// The guests' stages, read page by page in each skin and language, from a save made as chapter two
// ends: the nine of the base data, from Osric's fork to Midge's roofs, and, with the first content
// pack installed beside the data, the lamplighters' ladder, where Wick joins, and the last
// milestone that his win opens, where the two travellers from over the hills are fought and go on
// their way. Every scene is photographed and, in Japanese, every line must fit its window. Without
// the pack, or with a damaged one, neither of its stages is offered, and a damaged pack is named in
// the log.
#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "game/rules/campaign/campaign.h"
#include "game/rules/campaign/flags.h"
#include "game/rules/campaign/progress.h"
#include "game/rules/campaign/roster.h"
#include "game/rules/tables.h"
#include "game/rules/unit/joining.h"
#include "game/town/stage_list.h"
#include "game/units/map_unit.h"
#include "records/formats/containers/content_pack.h"
#include "records/ids/classes.h"
#include "records/ids/flags.h"
#include "shell/data/content_packs.h"
#include "shell/game_config.h"
#include "shell/game_mode.h"
#include "support/play/board.h"
#include "support/play/chapter_reading.h"
#include "support/play/play_steps.h"
#include "support/system/folders.h"

namespace {

namespace fs = std::filesystem;

constexpr int kLongLadder = 3301;
constexpr int kLongLadderWon = 1602;
constexpr int kGuestHouse = kLongLadder / 100 - 1;
constexpr int kWicksPack = 1;
constexpr int kLastMilestone = 3801;
constexpr int kLastMilestoneOpen = 3098;
constexpr int kLastMilestoneWon = 1622;
constexpr int kValleysEnd = kLastMilestone / 100 - 1;
/// The guests join at this level while chapter three is unfinished.
constexpr int kGuestLevelOfChapterThree = 6;
/// What the scripted player, attacking plainly and outfitted from the shops, needs against the
/// guests and their foes of level 6, a level above them: the first stages cost it a unit each.
constexpr int kPartyLevel = 7;
/// Where an ending stands its guest up to speak.
constexpr int kGuestSlot = 62;

struct GuestStage {
  int stage;
  int guest;
  int wonFlag;
  /// A boss of the valley's who lodges on the stage among the guest's foes; 0 for none.
  int lodger = 0;
};
/// In the order in which the gate lists them: the base rows, then the pack's.
constexpr GuestStage kBaseGuestStages[] = {
    {3305, cls::kOsric, 1610},        {3302, cls::kBarnaby, 1604, cls::kMinstrel},
    {3303, cls::kHadley, 1606},       {3304, cls::kJuniper, 1608},
    {3306, cls::kPrudence, 1612},     {3307, cls::kOchre, 1614, cls::kGeoSpirit},
    {3308, cls::kGrannyTallow, 1616}, {3309, cls::kTamsin, 1618},
    {3310, cls::kMidge, 1620}};
constexpr GuestStage kPackGuestStage{kLongLadder, cls::kWick, kLongLadderWon};

std::vector<int> baseGuestStageIds() {
  std::vector<int> ids;
  for (const GuestStage& stage : kBaseGuestStages) ids.push_back(stage.stage);
  return ids;
}

/// Where the second chapter leaves the story.
void atTheStartOfChapterThree() {
  for (const int chapter : {1, 2}) {
    f_on(flag::chapterStarted(chapter));
    f_on(flag::chapterFinished(chapter));
  }
  f_on(flag::chapterStarted(3));
  f_on(flag::kLessonsSkipped);
  come_charNo(cls::kBramble);
  comd.money = 5'000;
  test::raiseParty(kPartyLevel);
}

fs::path packPath(const fs::path& folder, int pack) {
  char name[64];
  std::snprintf(name, sizeof name, content_pack::kPathFormat, content_pack::kFolderWord, pack);
  return folder / fs::path(name).relative_path();
}

/// The rows of an area that the gate lists, by stage id.
std::vector<int> stagesOffered(int area) {
  Dungeons_Set();
  std::vector<int> stages;
  for (const int row : stagesOfArea(area)) stages.push_back(comd.stages[row].id);
  return stages;
}

std::vector<int> guestStagesOffered() { return stagesOffered(kGuestHouse); }

class PlayGuests : public test::SkinAndLanguageReading {
 protected:
  PlayGuests() {
    const fs::path pack = packPath(gameFolder(), kWicksPack);
    fs::create_directories(pack.parent_path());
    fs::copy_file(packPath(test::gameDir(), kWicksPack), pack);
  }

  /// In the skin, from a save at the start of chapter three, with the pack in use.
  void startWithThePack() {
    test::reachTitleMenu(*this);
    gameConfig().setNewUI(newSkin());
    ASSERT_EQ(ss32UseDlFile, kWicksPack);
    test::writeCampaign(0, atTheStartOfChapterThree);
    test::continueGame(*this);
  }

  /// Into the stage through its opening, a look at the guest who keeps it and at any lodger, the
  /// battle, and its ending, until the town, in which the guest gets up again to speak and the
  /// camera keeps them in view. The guest then stands in the party, and the lodger has been beaten
  /// with the rest.
  void winOver(int stageId, int guestClass, int lodgerClass) {
    const std::string name = std::to_string(stageId);
    begin(stageId);
    bool lodgerBeaten = false;
    if (lodgerClass != 0) {
      const int lodger = lookAt(lodgerClass, name + "_lodger");
      ASSERT_NE(lodger, kNoUnit) << "the lodger of " << name << " stands among the foes";
      EXPECT_NE(Bchr[lodger].status->side, kSidePlayer);
      afterFrame = [&lodgerBeaten, lodger] {
        lodgerBeaten |= Mmode == game_mode::kBattle && Bchr[lodger].defeatedBy != kNoUnit;
      };
    }
    const int guest = test::unitOfClass(guestClass);
    ASSERT_NE(guest, kNoUnit) << "the guest keeps the stage";
    EXPECT_EQ(Bchr[guest].status->level, kGuestLevelOfChapterThree);
    player.moveCursorTo(test::cellOf(Bchr[guest]));
    wait(30);
    photograph(name + "_guest");
    const auto framed = keepingInView(kGuestSlot);
    bool stoodUp = false;
    winAndRead(
        stageId, [] { return Mmode == game_mode::kTown; },
        [&] {
          const CHARACTER& speaker = Bchr[kGuestSlot];
          stoodUp |= speaker.active && speaker.status && speaker.status->classId == guestClass;
          framed();
        });
    afterFrame = nullptr;
    EXPECT_TRUE(stoodUp) << "the guest of " << name << " stands on the field to speak the ending";
    EXPECT_LE(knockedOut, 1) << name;
    EXPECT_EQ(lodgerBeaten, lodgerClass != 0) << "the lodger of " << name << " is beaten";
    const STATUS* joined = findActiveUnit(guestClass);
    ASSERT_NE(joined, nullptr) << "the guest of " << name << " joins";
    EXPECT_EQ(joined->level, kGuestLevelOfChapterThree);
  }
};

INSTANTIATE_TEST_SUITE_P(, PlayGuests, test::everySkinAndLanguage(), test::skinAndLanguageName);

TEST_P(PlayGuests, EachGuestIsBeatenOnTheirStageAndJoinsAtTheGuestLevel) {
  startWithThePack();
  if (HasFatalFailure()) return;
  // The pack's row names its stage in the player's language.
  const stcDungeonDat* ladder = DUNGEONgetAD(kLongLadder);
  ASSERT_NE(ladder, nullptr) << "the pack brings the ladder";
  EXPECT_EQ(std::string(ladder->name) == "The Long Ladder", !japanese());
  std::vector<int> offered = baseGuestStageIds();
  offered.push_back(kLongLadder);
  EXPECT_EQ(guestStagesOffered(), offered);

  std::vector<GuestStage> stages(std::begin(kBaseGuestStages), std::end(kBaseGuestStages));
  stages.push_back(kPackGuestStage);
  for (const GuestStage& stage : stages) {
    winOver(stage.stage, stage.guest, stage.lodger);
    if (HasFatalFailure()) return;
    EXPECT_TRUE(f_get(stage.wonFlag)) << stage.stage;
  }
  // A guest who has joined is not asked again.
  EXPECT_THAT(guestStagesOffered(), testing::IsEmpty());
}

TEST_P(PlayGuests, WicksWinOpensTheLastMilestoneWhereTheTravellersAreBeatenAndGoOn) {
  startWithThePack();
  if (HasFatalFailure()) return;
  ASSERT_NE(DUNGEONgetAD(kLastMilestone), nullptr) << "the pack brings the milestone";
  EXPECT_THAT(stagesOffered(kValleysEnd), testing::IsEmpty()) << "before the ladder is won";

  winOver(kLongLadder, cls::kWick, 0);
  if (HasFatalFailure()) return;
  EXPECT_TRUE(f_get(kLastMilestoneOpen));
  EXPECT_THAT(stagesOffered(kValleysEnd), testing::ElementsAre(kLastMilestone));

  // Whoever fell on the ladder is up again, so that the milestone counts only its own falls.
  test::healParty();
  begin(kLastMilestone);
  std::vector<int> travellers;
  for (const int traveller : {cls::kRestrictedGuestA, cls::kRestrictedGuestB}) {
    const int unit = lookAt(traveller, "3801_" + std::to_string(traveller));
    ASSERT_NE(unit, kNoUnit) << traveller << " waits at the milestone";
    EXPECT_NE(Bchr[unit].status->side, kSidePlayer);
    travellers.push_back(unit);
  }
  std::vector<bool> down(travellers.size());
  afterFrame = [&] {
    if (Mmode != game_mode::kBattle) return;
    for (std::size_t i = 0; i < travellers.size(); ++i) {
      down[i] = down[i] || Bchr[travellers[i]].defeatedBy != kNoUnit;
    }
  };
  winAndGoHome(kLastMilestone);
  afterFrame = nullptr;
  EXPECT_THAT(down, testing::Each(true)) << "both travellers are beaten";
  EXPECT_LE(knockedOut, 1);
  EXPECT_TRUE(f_get(kLastMilestoneWon));
  // Restricted: they go on over the hills, and the Senate may never invite them back.
  for (const int traveller : {cls::kRestrictedGuestA, cls::kRestrictedGuestB}) {
    EXPECT_EQ(findActiveUnit(traveller), nullptr) << traveller;
    EXPECT_FALSE(JudgeGetJob_(traveller)) << traveller << " waits in no reserve";
  }
  EXPECT_THAT(stagesOffered(kValleysEnd), testing::ElementsAre(kLastMilestone))
      << "the milestone may be fought again";
}

class PlayContentPack : public test::Play {
 protected:
  void install(const std::string& bytes) {
    const fs::path pack = packPath(gameFolder(), kWicksPack);
    fs::create_directories(pack.parent_path());
    std::ofstream(pack, std::ios::binary) << bytes;
  }

  /// A pack that the scan refuses is named in the log, and the game goes on without it.
  void playWithTheBaseFilesAlone() {
    test::continueFrom(*this, atTheStartOfChapterThree);
    EXPECT_EQ(ss32UseDlFile, kNoPackUsable);
    EXPECT_EQ(gGetDlPackRes(kWicksPack), kPackDamaged);
    EXPECT_THAT(log(), testing::HasSubstr("DL_US_01.EDAT is damaged and is not used"));
    EXPECT_EQ(guestStagesOffered(), baseGuestStageIds());
  }
};

TEST_F(PlayContentPack, WithoutItOnlyTheBaseGuestsAreOffered) {
  test::continueFrom(*this, [] {
    atTheStartOfChapterThree();
    f_on(kLastMilestoneOpen);
  });
  EXPECT_EQ(ss32UseDlFile, kNoPackUsable);
  EXPECT_EQ(DUNGEONgetAD(kLongLadder), nullptr);
  EXPECT_EQ(DUNGEONgetAD(kLastMilestone), nullptr);
  EXPECT_EQ(guestStagesOffered(), baseGuestStageIds());
  EXPECT_THAT(stagesOffered(kValleysEnd), testing::IsEmpty()) << "even with its flag set";
}

TEST_F(PlayContentPack, ADamagedOneIsNamedAndTheBaseFilesServe) {
  install("VELPACK but not really, and much too short");
  playWithTheBaseFilesAlone();
}

// Its directory promises members beyond the end of the file.
TEST_F(PlayContentPack, OneCutInHalfIsNamedAndTheBaseFilesServe) {
  std::ifstream shipped(packPath(test::gameDir(), kWicksPack), std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(shipped)),
                          std::istreambuf_iterator<char>());
  ASSERT_FALSE(bytes.empty());
  install(bytes.substr(0, bytes.size() / 2));
  playWithTheBaseFilesAlone();
}

}  // namespace
