// The guests' stages, read page by page in each skin and language, from a save made as chapter two
// ends: the nine of the base data, from Osric's fork to Midge's roofs, and, with the first content
// pack installed beside the data, the lamplighters' ladder, where Wick joins, and the last
// milestone that his win opens, where the two travellers from over the hills are fought and go on
// their way. Every scene is photographed and, in Japanese, every line must fit its window. Without
// the pack, or with a damaged one, neither of its stages is offered, and a damaged pack is named in
// the log.
#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>

#include "game/battle/battle_state.h"
#include "game/rules/campaign/campaign.h"
#include "game/rules/campaign/flags.h"
#include "game/rules/campaign/progress.h"
#include "game/rules/campaign/roster.h"
#include "game/rules/portrait_textures.h"
#include "game/rules/tables.h"
#include "game/rules/unit/joining.h"
#include "game/rules/world_camera.h"
#include "game/script/script.h"
#include "game/script/services.h"
#include "game/script/talk/talk_state.h"
#include "game/town/stage_list.h"
#include "game/units/map_unit.h"
#include "game/units/objects/sprite_player.h"
#include "game/units/scene_objects.h"
#include "library/anim/play_manager_3d.h"
#include "library/anim/play_task.h"
#include "records/formats/animation_bank.h"
#include "records/formats/containers/content_pack.h"
#include "records/ids/classes.h"
#include "records/ids/flags.h"
#include "shell/data/content_packs.h"
#include "shell/draw/background.h"
#include "shell/draw/fade.h"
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
/// The travellers' bodies; hers is the fifth variant of his.
constexpr int kStrangersLook = 6650;
constexpr int kWanderersLook = kStrangersLook + 5;
/// The guests join at this level while chapter three is unfinished.
constexpr int kGuestLevelOfChapterThree = 6;
/// What the scripted player, attacking plainly and outfitted from the shops, needs against the
/// guests and their foes of level 6, a level above them: the first stages cost it a unit each.
constexpr int kPartyLevel = 7;
/// Where an ending stands its guest up to speak, and a second speaker beside them.
constexpr int kGuestSlot = 62;
constexpr int kVisitorSlot = 59;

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

/// While a page waits to be turned, or the last page to be closed, before the scene is torn down.
bool onAPage() {
  return script.talkOpen &&
         (script.talk.mode == TalkMode::kPageWait || script.talk.mode == TalkMode::kCloseWait);
}

/// What a guest's ending shows besides its words, watched on every frame from the battle on.
class Moment {
 public:
  virtual ~Moment() = default;
  virtual void frame() = 0;
  virtual bool seen() const = 0;
};

/// A moment of two things seen in turn: the second counts only once the first has been seen.
class InTurn : public Moment {
 public:
  void frame() final {
    if (!watching()) return;
    began |= first();
    ended |= began && then();
  }
  bool seen() const final { return ended; }

 private:
  /// Whether the frame shows the one watched at all.
  virtual bool watching() const { return true; }
  virtual bool first() const = 0;
  virtual bool then() const = 0;
  bool began = false;
  bool ended = false;
};

/// Ochre's lantern turns the hollow's sky and her kerchief the colour she came for; then the sky
/// that was there comes back, and the backdrop with it.
class EleventhColour : public Moment {
 public:
  void frame() override {
    const std::vector<int> sky(std::begin(BGcolm), std::end(BGcolm));
    if (before.empty()) before = sky;
    const CHARACTER& ochre = Bchr[kGuestSlot];
    const Anm::clsIdTable* dress =
        ochre.active && ochre.player ? ochre.player->groups->GetGroupData(kDressGroup) : nullptr;
    turned |= mapBackdrop.BGmode == 0 && sky == kColour && dress && dress->palette == 1;
    back |= turned && onAPage() && mapBackdrop.BGmode == kMoors && sky == before;
  }
  bool seen() const override { return back; }

 private:
  /// Top left, top right, bottom left, bottom right.
  const std::vector<int> kColour{74, 18, 104, 52, 26, 128, 236, 84, 148, 246, 128, 84};
  static constexpr int kMoors = 23;
  static constexpr int kDressGroup = 1;
  std::vector<int> before;
  bool turned = false;
  bool back = false;
};

/// Caught, Midge hops on the spot three times, no more, with the camera following her.
class ThreeHops : public Moment {
 public:
  void frame() override {
    const CHARACTER& midge = Bchr[kGuestSlot];
    const bool up = midge.active && std::abs(midge.pos.y - midge.homePos.y) > 2;
    if (up && !wasUp) ++hops;
    wasUp = up;
    followed |= up && sceneObjects.CameraMode == kGuestSlot + 1;
  }
  bool seen() const override { return hops == 3 && followed; }

 private:
  int hops = 0;
  bool wasUp = false;
  bool followed = false;
};

/// Osric looks down on his fork from above, and then the camera levels out along the way.
class FromAbove : public InTurn {
  bool first() const override { return BWadm.ang[kPitch] < kSteep; }
  bool then() const override {
    return onAPage() && std::abs(BWadm.ang[kPitch] - kScenePitch) < 1e-6f;
  }

  static constexpr float kSteep = -1.0f;
  /// Not quite the 30 degrees of a scene's opening shot.
  static constexpr float kScenePitch = -0.52359f;
};

/// Once the view is level, Bramble would stand between the camera and Osric, so Osric is drawn
/// in front of him.
class DrawnInFront : public InTurn {
  static const CHARACTER& osric() { return Bchr[kGuestSlot]; }
  bool watching() const override {
    return osric().active && osric().status && osric().status->classId == cls::kOsric;
  }
  bool first() const override { return osric().depthOffset == 0; }
  bool then() const override { return onAPage() && osric().depthOffset == kNearer; }

  /// What the scene asks for, less the 20 that every such request gives up.
  static constexpr int kNearer = 320 - 20;
};

/// Prudence reads the form over with the teachers' open book over her head, and puts it away.
class ReadingOver : public InTurn {
  static const UnitOverlay& marker() { return Bchr[kGuestSlot].stateOverlay; }
  bool watching() const override { return Bchr[kGuestSlot].active; }
  bool first() const override { return marker().player && marker().sequence == kOpenBook; }
  bool then() const override { return onAPage() && !marker().player && marker().sequence == 0; }

  static constexpr int kOpenBook = 10;
};

/// Tamsin stands up beside the base as a bystander, and crosses over to the party's side.
class CrossesOver : public InTurn {
  static const CHARACTER& tamsin() { return Bchr[kGuestSlot]; }
  bool watching() const override {
    return tamsin().active && tamsin().status && tamsin().status->classId == cls::kTamsin;
  }
  bool first() const override { return tamsin().side == kSideNeutral; }
  bool then() const override { return tamsin().side == kSidePlayer; }
};

/// Granny Tallow's last candle is lit only once its count is up, however quickly the talk is read.
class CandleCount : public Moment {
 public:
  void frame() override {
    ++frames;
    const CHARACTER& granny = Bchr[kGuestSlot];
    const bool speaking = script.talkOpen && granny.active && granny.status &&
                          granny.status->classId == cls::kGrannyTallow;
    if (speaking && !counting && gs32MagicActionFrame >= kCount - 1) counting = frames;
    const bool warm = mapf.target[0] > mapf.target[2];
    if (counting && warm && !litAt) {
      litAt = frames;
      countUp = gs32MagicActionFrame == 0;
    }
  }
  bool seen() const override { return litAt && countUp && litAt - counting >= kCount; }

 private:
  static constexpr int kCount = 90;
  int frames = 0;
  int counting = 0;
  int litAt = 0;
  bool countUp = false;
};

/// Hadley holds up a sabre that he has mended, over the weapon that he stood up with, and then
/// shows his own weapon as before.
class MendedSabre : public Moment {
 public:
  void frame() override {
    const CHARACTER& hadley = Bchr[kGuestSlot];
    if (!hadley.active || !hadley.player || !hadley.status ||
        hadley.status->classId != cls::kHadley) {
      return;
    }
    const Anm::clsIdTable* group = hadley.player->groups->GetGroupData(kSwordGroup);
    const Shown sword{group && group->visible, group ? group->animeNo : 0};
    if (!before) before = sword;
    raised |= sword.visible && !hadley.groupHidden[kBodySlot] && sword != *before;
    lowered |= raised && sword == *before;
  }
  bool seen() const override { return lowered; }

 private:
  struct Shown {
    bool visible;
    int anime;
    /// What a hidden group would play does not show.
    bool operator==(const Shown& other) const {
      return visible == other.visible && (!visible || anime == other.anime);
    }
  };
  static constexpr int kSwordGroup = 11;
  std::optional<Shown> before;
  bool raised = false;
  bool lowered = false;
};

/// Arms over the head, as the towers lift.
constexpr int kLiftAction = 110;

/// The control key that a guest's animation has come to last, with arms raised;
/// va1::kNoControl otherwise.
int liftsTo(int classId) {
  const CHARACTER& guest = Bchr[kGuestSlot];
  if (!guest.active || !guest.status || guest.status->classId != classId || !guest.player) {
    return va1::kNoControl;
  }
  const Anm::clsPlayTask* task = guest.player->task;
  if (guest.poseNo != kLiftAction || !task || !task->controlKey) return va1::kNoControl;
  return task->controlKey->control;
}

/// Juniper stretches her arms over her head, and the talk's next page begins once they are up.
class ArmsUp : public Moment {
 public:
  void frame() override {
    const CHARACTER& juniper = Bchr[kGuestSlot];
    const std::string line = script.windows[kTalkWindow].lines[0];
    if (!lifting && juniper.active && juniper.poseNo == kLiftAction) {
      lifting = true;
      lineBefore = line;
    }
    if (lifting && !nextPage && !line.empty() && line != lineBefore) {
      nextPage = liftsTo(cls::kJuniper);
    }
  }
  bool seen() const override { return nextPage == va1::kHoldUntilSkip; }

 private:
  bool lifting = false;
  std::string lineBefore;
  std::optional<int> nextPage;
};

/// Tamsin raises her arms, and once they are up the scene lets the lift go on past its hold to
/// its end, which it would not pass by itself.
class ArmsUpAndOn : public Moment {
 public:
  void frame() override { ended |= onAPage() && liftsTo(cls::kTamsin) == va1::kEnd; }
  bool seen() const override { return ended; }

 private:
  bool ended = false;
};

struct EndingMoment {
  int stage;
  const char* what;
  std::unique_ptr<Moment> (*watch)();
};
template <class Kind>
std::unique_ptr<Moment> watch() {
  return std::make_unique<Kind>();
}
constexpr EndingMoment kEndingMoments[] = {
    {3303, "Hadley holds up the sabre he has mended, and puts it away", watch<MendedSabre>},
    {3304, "the talk waits until Juniper's arms are up", watch<ArmsUp>},
    {3305, "Osric looks down on the fork, then along the way", watch<FromAbove>},
    {3305, "Osric is drawn in front of Bramble for the last pages", watch<DrawnInFront>},
    {3306, "Prudence reads the form under an open book", watch<ReadingOver>},
    {3307, "the sky and Ochre turn the eleventh colour, and the sky comes back",
     watch<EleventhColour>},
    {3308, "Granny Tallow's candle is lit once its count is up", watch<CandleCount>},
    {3309, "Tamsin crosses over to the party's side", watch<CrossesOver>},
    {3309, "Tamsin's arms go up and past their hold", watch<ArmsUpAndOn>},
    {3310, "Midge hops three times with the camera after her", watch<ThreeHops>},
};

/// Those of the stage, each with what it watches for.
std::vector<std::pair<std::unique_ptr<Moment>, std::string>> momentsOf(int stageId) {
  std::vector<std::pair<std::unique_ptr<Moment>, std::string>> moments;
  for (const EndingMoment& moment : kEndingMoments) {
    if (moment.stage == stageId) moments.emplace_back(moment.watch(), moment.what);
  }
  return moments;
}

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
    int lodger = kNoUnit;
    if (lodgerClass != 0) {
      lodger = lookAt(lodgerClass, name + "_lodger");
      ASSERT_NE(lodger, kNoUnit) << "the lodger of " << name << " stands among the foes";
      EXPECT_NE(Bchr[lodger].status->side, kSidePlayer);
    }
    const auto moments = momentsOf(stageId);
    afterFrame = [&] {
      if (lodger != kNoUnit) {
        lodgerBeaten |= Mmode == game_mode::kBattle && Bchr[lodger].defeatedBy != kNoUnit;
      }
      for (const auto& [moment, what] : moments) moment->frame();
    };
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
    for (const auto& [moment, what] : moments) EXPECT_TRUE(moment->seen()) << name << ": " << what;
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
  // In the ending they stand up again to talk, then walk off over the hill and leave the field.
  bool standing = false;
  bool gone = false;
  bool portraitsGone = false;
  bool inOwnCoat = false;
  bool inHerMantle = false;
  bool pictureSlides = false;
  std::optional<bool> hoppedWhileSliding;
  afterFrame = [&] {
    const auto isTraveller = [](const CHARACTER& unit) {
      return unit.active && unit.status &&
             (unit.status->classId == cls::kRestrictedGuestA ||
              unit.status->classId == cls::kRestrictedGuestB);
    };
    const CHARACTER& first = Bchr[kVisitorSlot];
    const CHARACTER& second = Bchr[kGuestSlot];
    const bool bustUpsLoaded =
        std::ranges::any_of(BUtx, [](const clsTxp& picture) { return picture.pixels != nullptr; });
    standing |= script.talkOpen && isTraveller(first) && isTraveller(second) && bustUpsLoaded;
    gone |= standing && onAPage() && !first.active && !second.active;
    portraitsGone |= gone && !bustUpsLoaded;
    const bool sliding = std::ranges::any_of(script.talk.portraits,
                                             [](const Portrait& side) { return side.timer != 0; });
    if (isTraveller(first) && first.status->classId == cls::kRestrictedGuestA) {
      pictureSlides |= script.talkOpen && sliding;
      if (!hoppedWhileSliding && std::abs(first.pos.y - first.homePos.y) > 2) {
        hoppedWhileSliding = sliding;
      }
    }
    if (isTraveller(first) && first.status->classId == cls::kRestrictedGuestA && first.player) {
      const Anm::clsIdTable* body = first.player->groups->GetGroupData(groupid[kBodySlot]);
      const int look = body && body->visible ? body->animeNo : 0;
      inOwnCoat |= look == kStrangersLook;
      inHerMantle |= inOwnCoat && look == kWanderersLook;
    }
    if (Mmode != game_mode::kBattle) return;
    for (std::size_t i = 0; i < travellers.size(); ++i) {
      down[i] = down[i] || Bchr[travellers[i]].defeatedBy != kNoUnit;
    }
  };
  winAndGoHome(kLastMilestone);
  afterFrame = nullptr;
  EXPECT_THAT(down, testing::Each(true)) << "both travellers are beaten";
  EXPECT_TRUE(standing) << "both get up again to talk";
  EXPECT_TRUE(gone) << "and are gone from the field before the last page is turned";
  EXPECT_TRUE(portraitsGone) << "and their portraits are let go of with them";
  EXPECT_TRUE(inHerMantle) << "the Stranger leaves in the Wanderer's hood and mantle";
  EXPECT_TRUE(pictureSlides) << "his picture slides in";
  EXPECT_EQ(hoppedWhileSliding, false) << "and he hops for joy once it is all the way in";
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
