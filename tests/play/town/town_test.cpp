// The opening, the town and its gate, played by input alone.
#include "game/town/town.h"

#include <gmock/gmock.h>

#include <cmath>
#include <string_view>

#include "game/map/ground.h"
#include "game/rules/campaign/campaign.h"
#include "game/rules/campaign/flags.h"
#include "game/rules/item/bag.h"
#include "game/rules/item/creation.h"
#include "game/rules/portrait_textures.h"
#include "game/rules/world_camera.h"
#include "game/script/script.h"
#include "game/town/camp/camp_state.h"
#include "game/town/stage_gate.h"
#include "game/town/title.h"
#include "game/town/walk/residents.h"
#include "game/units/effects/popups.h"
#include "game/units/grid/geometry.h"
#include "game/units/map_unit.h"
#include "game/units/scene_objects.h"
#include "platform/letterbox.h"
#include "records/ids/classes.h"
#include "records/ids/flags.h"
#include "records/ids/items.h"
#include "shell/draw/background.h"
#include "shell/draw/fade.h"
#include "shell/game_config.h"
#include "shell/game_mode.h"
#include "shell/mouse/touch_manager.h"
#include "support/play/board.h"
#include "support/play/play_steps.h"

namespace {

using namespace formation;

// Class ids, matched against the units on the map by unitOfClass and talkTo; the third constant is
// an item id, looked up in the bag.
constexpr int kGatekeeper = 2904;
constexpr int kBaker = 2923;
constexpr int kHoneyBun = 2002;

// Row numbers as kept.fy counts them from zero. Rows 2 and 3 have no name here, so kHelpRow
// restarts the count at 4, and kSaveRow follows kTitleRow as 8.
enum CampRow { kItemsRow, kEquipmentRow, kHelpRow = 4, kTitleRow = 7, kSaveRow };

// True for a finished page and also for an open choice, since just the two modes in which the talk
// goes on by itself are ruled out. Callers that care which of the two it is must look at the mode
// as well.
bool awaitsKey() {
  return script.talkOpen && script.talk.mode != TalkMode::kWriting &&
         script.talk.mode != TalkMode::kTimedWait;
}

// Looks at the first line of the talk window alone, so the given words must fit before the first
// line break.
bool pageStartsWith(std::string_view words) {
  return std::string_view(script.windows[kTalkWindow].lines[0]).starts_with(words);
}

// Leaves the height out, so a jump or a kerb between two points adds nothing to the distance.
float groundDistance(const WorldPos& a, const WorldPos& b) {
  return std::hypot(a.x - b.x, a.z - b.z);
}

class PlayTown : public test::Play {
 protected:
  // One press is not enough, because the first merely asks whether to skip. The menu key is
  // therefore repeated until the flag shows that the skip was taken.
  void skipScene() {
    waitUntil("the scene speaks", awaitsKey);
    pressUntil(
        pad::kMenu, "the scene is skipped", [] { return f_get(flag::kTalkSkipped); }, 60);
  }

  // Leaves the leader free to walk in town, with the opening skipped rather than read.
  // kTalkSkipped has been set on the way, so a test about that flag has to read the opening
  // itself.
  void arriveInNewGame() {
    test::startNewGame(*this);
    skipScene();
    test::reachTown(*this);
  }

  /// Turns pages until the talk waits on one for which `wanted` holds.
  void readTo(const std::function<bool()>& wanted) {
    // The page is tested before the key is pressed, so the wanted page is still on screen when
    // this returns. A condition that holds at once turns nothing: readTo with a plain true just
    // waits for the page that comes next.
    for (;;) {
      waitUntil("the next page", awaitsKey);
      wait(15);
      if (wanted()) return;
      press(pad::kConfirm);
    }
  }

  // Stops with the choice unanswered and its cursor untouched, because confirm is pressed solely
  // on pages that do not match.
  void readToChoice() {
    readTo([] { return script.talk.mode == TalkMode::kChoice; });
  }

  // The two frames after the release let the leader come to rest, so a position read next belongs
  // to the finished walk.
  void holdFor(pad::Bits buttons, int frames) {
    hold(buttons);
    wait(frames);
    release(buttons);
    wait(2);
  }

  // Works from the town and from a camp that is already open. The cursor is moved with Down alone,
  // so a row above it is reached by way of the list's end. The assertion leaves this helper, not
  // the test that called it.
  void chooseInCamp(int row) {
    if (townState.visit.Tmode != town_mode::kCamp) press(pad::kMenu);
    ASSERT_EQ(townState.visit.Tmode, town_mode::kCamp);
    pressUntil(pad::kDown, "the camp's row", [row] { return kept.fy == row; });
    press(pad::kConfirm);
  }

  // Confirm is pressed while the gatekeeper talks, and the pressing stops at the latest when the
  // keys are locked. After that the gate must be the current mode with no talk, event or fade
  // left; a key sent earlier could be lost or turn a page instead of moving the cursor.
  void waitForGateInput() {
    pressUntil(pad::kConfirm, "the talk is over", [] { return !script.talkOpen || KEYstop; });
    waitUntil("the gate takes input", [] {
      return Mmode == game_mode::kStageGate && !script.talkOpen && !script.runningEvents &&
             isfadeEnd();
    });
  }
};

/// Portraits and faces are loaded for one skin, so a talk is looked at in a sitting for each.
class PlayTownInSkin : public PlayTown, public testing::WithParamInterface<bool> {};
// The suite has no prefix, so a test is listed as PlayTownInSkin.Name/Classic for false and
// PlayTownInSkin.Name/New for true.
INSTANTIATE_TEST_SUITE_P(, PlayTownInSkin, testing::Bool(),
                         [](const auto& skin) { return skin.param ? "New" : "Classic"; });

TEST_P(PlayTownInSkin, TheOpeningIsReadPageByPage) {
  test::reachTitleMenu(*this);
  // The skin has to be set between the title menu and the start of the game, before the first talk
  // loads its portraits.
  gameConfig().setNewUI(GetParam());
  test::chooseTitleRow(*this, title_row::kNewGame);
  readTo([] { return true; });
  EXPECT_TRUE(pageStartsWith("In the valley"));
  screenshot("narration");
  readTo([] { return pageStartsWith("LITTLE KEEPER"); });
  screenshot("regent");
  readTo([] { return pageStartsWith("Perfect."); });
  wait(30);
  EXPECT_GE(script.talk.portraits[kLeftSide].slot, 0);
  EXPECT_GE(script.talk.portraits[kRightSide].slot, 0);
  screenshot("portraits");
  // The name plates are demanded in the classic skin alone; in the new one the first half of the
  // condition already passes.
  EXPECT_TRUE(isNewSkin() || EVname.data) << "the classic name plates are loaded";
  test::reachTown(*this);
  // The pages were turned with confirm, so the skip flag must still be off, while the camp is
  // unlocked just as it is after a skipped opening.
  EXPECT_FALSE(f_get(flag::kTalkSkipped));
  EXPECT_FALSE(f_get(flag::kCampOrderLocked));
  screenshot("town");
  test::talkTo(*this, kBaker);
  readToChoice();
  screenshot("choice");
}

TEST_P(PlayTownInSkin, JapaneseTalkFillsItsLinesWithWholePhrases) {
  // The language is switched before the title menu, so that all the talk that follows is in
  // Japanese.
  test::speakJapanese(*this);
  checkTextFit();
  test::reachTitleMenu(*this);
  gameConfig().setNewUI(GetParam());
  test::chooseTitleRow(*this, title_row::kNewGame);
  readTo([] { return pageStartsWith("芯よし"); });
  screenshot("leader");
  readTo([] { return pageStartsWith("けっこう"); });
  wait(30);
  screenshot("beside_portraits");
  readTo([] { return pageStartsWith("συτο"); });
  screenshot("hint");
  // The button pictures are measured as drawn, so the first line takes the menu's name whole.
  EXPECT_STREQ(script.windows[kTalkWindow].lines[0], "συτοで歩き、○で話す。△でキャンプメニューが");
}

// The first press of the menu key leaves the page standing and the second skips. The checks at the
// end compare the town with the one that reading leads to: the camp unlocked, the first stage open
// and the gatekeeper in place.
TEST_F(PlayTown, SkippingTheOpeningAsksOnceAndLeadsToTheSameTown) {
  test::startNewGame(*this);
  readTo([] { return true; });
  press(pad::kMenu);
  wait(15);
  EXPECT_TRUE(pageStartsWith("In the valley")) << "the first press only asks";
  screenshotBothSkins("question");
  press(pad::kMenu);
  readTo([] { return true; });
  EXPECT_TRUE(pageStartsWith("Walk with"));
  screenshotBothSkins("hint");
  test::reachTown(*this);
  EXPECT_FALSE(f_get(flag::kCampOrderLocked));
  EXPECT_TRUE(f_get(flag::kFirstStageOpen));
  EXPECT_NE(test::unitOfClass(kGatekeeper), kNoUnit);
}

TEST_F(PlayTown, AChoiceIsCancelledByKeyAndAnsweredByMouse) {
  arriveInNewGame();
  test::talkTo(*this, kBaker);
  readToChoice();
  // The cursor starts on option 0, so one step up lands on the last option; that being 1 shows
  // there are two.
  press(pad::kUp);
  EXPECT_EQ(script.talk.selection, 1) << "the cursor wraps";
  // Brings the cursor back to option 0. Otherwise the cancel below could reach the last option
  // merely because the cursor was on it.
  press(pad::kDown);
  press(pad::kCancel);
  readTo([] { return true; });
  EXPECT_TRUE(pageStartsWith("Can't.")) << "cancel takes the last option";
  test::reachTown(*this);
  screenshotBothSkins("beside");

  const int itemsBefore = comd.bagCount;
  test::talkTo(*this, kBaker);
  readToChoice();
  // Puts the cursor on the second option, so the bun can come from the click alone: the mouse has
  // to pick the first option by itself.
  press(pad::kDown);
  clickAt(430, 25);
  test::reachTown(*this);
  // Both checks are needed: the count shows that exactly one item came, and GetItem gives a place
  // of zero or more when the bag holds the bun.
  EXPECT_EQ(comd.bagCount, itemsBefore + 1);
  EXPECT_GE(GetItem(kListBag, kHoneyBun), 0);
  EXPECT_FALSE(f_get(flag::kChoiceFirst)) << "a talk's flags end with it";
}

TEST_F(PlayTown, TheLeaderWalksJumpsAndStaysOnTheMap) {
  arriveInNewGame();
  const WorldPos start = sceneObjects.Bcp.pos;
  holdFor(pad::kDown, 10);
  // Ten frames of walking cover 12 units, or 1.2 a frame, and ten frames the other way lead back
  // to the start.
  EXPECT_NEAR(groundDistance(start, sceneObjects.Bcp.pos), 12, 0.1);
  holdFor(pad::kUp, 10);
  EXPECT_NEAR(groundDistance(start, sceneObjects.Bcp.pos), 0, 0.1);

  press(pad::kCircle);
  wait(10);
  // Heights shrink upwards, so the leader's y is subtracted from the starting one to get a rise of
  // about 18.
  EXPECT_NEAR(start.y - sceneObjects.Bcp.pos.y, 18, 2);
  screenshot("jump");
  press(pad::kMenu);
  EXPECT_EQ(townState.visit.Tmode, town_mode::kWalk) << "no camp in mid-air";
  waitUntil(
      "the leader lands", [&] { return sceneObjects.Bcp.pos.y == start.y; }, 40);

  const WorldPos landed = sceneObjects.Bcp.pos;
  // The resident starts one unit away and moves one unit a frame, so after a single frame both
  // stand on the same point. A distance of zero gives no direction to push in, and the leader must
  // then keep the exact position.
  Bchr[0].pos = {landed.x, landed.y, landed.z - 1};
  Bchr[0].velocity.z = 1;
  wait();
  EXPECT_EQ(groundDistance(landed, sceneObjects.Bcp.pos), 0)
      << "a resident on the very spot pushes nowhere";
  // Removed so that it cannot get in the way of the walks that follow.
  Bchr[0].destroy();

  const float yaw = BWadm.ang[kYaw];
  press(pad::kR);
  wait(40);
  EXPECT_NE(BWadm.ang[kYaw], yaw);
  screenshot("turned");

  // Eight leaps in each direction carry the leader against the limits of the map. After 40 frames
  // without a key they must stand exactly on the ground, less than 150 units from the start.
  for (const pad::Bits way : {pad::kUp, pad::kLeft, pad::kDown, pad::kRight}) {
    hold(way);
    for (int leap = 0; leap < 8; ++leap) {
      press(pad::kCircle);
      wait(35);
    }
    release(way);
    wait(40);
    EXPECT_EQ(sceneObjects.Bcp.pos.y, sceneObjects.Bcp.groundY);
    EXPECT_LT(groundDistance(start, sceneObjects.Bcp.pos), 150);
  }
  screenshot("edge");
}

TEST_F(PlayTown, TheMouseWalksTalksAndOpensTheCamp) {
  arriveInNewGame();
  const WorldPos baker = Bchr[test::unitOfClass(kBaker)].pos;
  // Turns the way to the baker into a point on the screen, measured from its middle at 240, 136.
  // The offset is scaled to the length `reach`, rotated by the camera's yaw and halved vertically
  // for the slanted view. With yaw 0, reach 60 and the baker 30 away in x and 40 in z, the scale
  // is 1.2 and the point is 276, 112.
  const auto pointToward = [&](float reach) {
    const float yaw = BWadm.ang[kYaw];
    const float dx = baker.x - sceneObjects.Bcp.pos.x;
    const float dz = baker.z - sceneObjects.Bcp.pos.z;
    const float scale = reach / std::hypot(dx, dz);
    pointAt(240 + scale * (dx * std::cos(yaw) - dz * std::sin(yaw)),
            136 - scale * (dx * std::sin(yaw) + dz * std::cos(yaw)) / 2);
  };
  pointToward(60);
  input.mouseButtons.insert(MouseButton::kLeft);
  // The pointer is aimed afresh at each check, because the leader and the view move and an old
  // point would soon lie in another direction.
  waitUntil(
      "the leader reaches the baker",
      [&] {
        pointToward(60);
        return groundDistance(baker, sceneObjects.Bcp.pos) < 9;
      },
      200);
  pointToward(15);
  wait();
  screenshot("arrived");
  // The talk is expected within ten frames of letting the button go, with no further click.
  input.mouseButtons.erase(MouseButton::kLeft);
  waitUntil(
      "the baker answers", [] { return script.talkOpen != 0; }, 10);
  test::reachTown(*this);

  rightClick();
  EXPECT_EQ(townState.visit.Tmode, town_mode::kCamp);
  screenshotBothSkins("camp");
  rightClick();
  EXPECT_EQ(townState.visit.Tmode, town_mode::kWalk);
}

TEST_F(PlayTown, TheGateListsOpenStagesAndLeadsBack) {
  test::continueFrom(*this, [] {
    // The flags of the stages lie side by side, so adding 1 to 5 to the first one opens the next
    // five stages.
    for (int stage = 1; stage < 6; ++stage) f_on(flag::kFirstStageOpen + stage);
  });
  test::talkTo(*this, kGatekeeper);
  const WorldPos atGate = sceneObjects.Bcp.pos;
  waitForGateInput();
  EXPECT_EQ(gateAreaUnderCursor(), 0);
  screenshotBothSkins("areas");
  press(pad::kConfirm);
  waitForGateInput();
  press(pad::kUp);
  // Up from the top wraps to the last stage of the area. A stage number is the area times 100 plus
  // the place in it: 104 is the fourth stage of area 1, and dividing by 100 gives the area.
  EXPECT_EQ(gateStageUnderCursor(), 104);
  screenshotBothSkins("stages");

  // The right click backs out to the areas while the cursor is still low in the first list, and
  // the click then picks the second area, whose list is shorter.
  rightClick();
  clickAt(60, 82);
  waitForGateInput();
  EXPECT_EQ(gateStageUnderCursor() / 100, 2) << "the cursor is brought into the shorter list";
  press(pad::kCancel, 2);
  test::reachTown(*this);
  // Leaving the gate must put the leader back on the spot from which the gatekeeper was spoken to.
  EXPECT_NEAR(groundDistance(atGate, sceneObjects.Bcp.pos), 0, 0.1);
  wait(20);
  screenshot("back");
}

TEST_F(PlayTown, AnEmptyGateRefusesAndASeenOpeningCanBeReplayed) {
  constexpr int kFirstStageSeen = 111;
  test::continueFrom(*this, [] {
    f_off(flag::kFirstStageOpen);
    f_on(kFirstStageSeen);
    // The guests' stages are offered from the start but where they are hidden, as in the far town.
    f_on(flag::kSideTownB);
  });
  test::talkTo(*this, kGatekeeper);
  waitForGateInput();
  press(pad::kConfirm);
  // With no stage open, confirm starts nothing and there is no stage under the cursor, which reads
  // as 0.
  EXPECT_EQ(script.runningEvents, 0);
  EXPECT_EQ(gateStageUnderCursor(), 0);
  press(pad::kCancel);

  // Opened while the game runs, so the gatekeeper is spoken to a second time and the gate builds
  // its lists anew.
  f_on(flag::kFirstStageOpen);
  test::talkTo(*this, kGatekeeper);
  waitForGateInput();
  press(pad::kConfirm);
  waitForGateInput();
  press(pad::kTriangle);
  screenshotBothSkins("question");
  // Moves off the answer that the question starts on, so the confirm that follows agrees to the
  // replay.
  press(pad::kUp);
  press(pad::kConfirm);
  readTo([] { return true; });
  EXPECT_EQ(comd.currentStage.id, 101);
  screenshot("scene");
}

TEST_F(PlayTown, AChestANewWeaponAndThePlaceSurviveARestart) {
  constexpr int kSword = 205;
  // Played as a sitting of its own. What the second half finds can have come through the saved
  // file alone, not from memory.
  earlierSitting([this] {
    arriveInNewGame();
    // Money and item count are added up, so the check holds whichever of the two the chest gives.
    const auto wealth = [] { return comd.money + comd.bagCount; };
    const auto before = wealth();
    test::talkTo(*this, cls::kChest);
    wait(20);
    screenshotBothSkins("chest");
    EXPECT_GT(wealth(), before);
    test::reachTown(*this);

    // Written straight over the first place in the bag, so the sword is known to be there for the
    // equipment menu.
    MakeItem(&comd.bag[0], kSword, 0, 0);
    chooseInCamp(kEquipmentRow);
    press(pad::kConfirm, 2);
    screenshot("equipment");
    press(pad::kConfirm);
    press(pad::kCancel, 2);
    chooseInCamp(kSaveRow);
    test::waitForSaveMenu(*this, NSavedata::CSavedataMenu::kChooseMode);
    screenshot("saving");
    press(pad::kConfirm);
    test::confirmSaveRow(*this, 0);
    test::reachTown(*this);
    screenshot("saved");
  });

  test::reachTitleMenu(*this);
  test::continueGame(*this);
  test::reachTown(*this);
  screenshot("continued");
  EXPECT_EQ(comd.roster[0].equipment[kWeaponSlot].id, kSword);
  EXPECT_EQ(test::unitOfClass(cls::kChest), kNoUnit);
  // The leader is put back beside the cell of the chest, one cell off at most, even though the
  // chest itself is gone.
  EXPECT_LE(test::distance(test::cellOf(sceneObjects.Bcp), {25, 17}), 1)
      << "beside where the chest stood";
}

TEST_F(PlayTown, TheCampGivesHelpAndQuitsToATitleThatStartsAfresh) {
  arriveInNewGame();
  const auto startingMoney = comd.money;
  // An amount a new game would not start with, so money carried over from the abandoned game would
  // show at the end.
  comd.money += 777;
  chooseInCamp(kHelpRow);
  readToChoice();
  screenshotBothSkins("help");
  pressUntil(pad::kCancel, "the help ends", [] { return !script.talkOpen; });
  wait(2);
  // Closing the help must lead back to the top menu of the camp, from where the next row is
  // chosen.
  EXPECT_EQ(opening.FORmode, kTopMenu);

  chooseInCamp(kTitleRow);
  // Moves off the answer the question starts on; confirming at once would not lead to the title.
  press(pad::kUp);
  press(pad::kConfirm);
  waitUntil("the title menu", [] { return Mmode == game_mode::kTitle && isfadeEnd(); });
  EXPECT_EQ(script.runningEvents, 0);
  screenshot("title");

  test::chooseTitleRow(*this, title_row::kNewGame);
  skipScene();
  test::reachTown(*this);
  EXPECT_EQ(comd.money, startingMoney);
  screenshot("again");
}

/// Where a resident may be spoken to from: the four panels beside them that the leader can stand
/// on, a step from the resident's own height at most, with nobody on them.
std::vector<test::Cell> sidesOf(const CHARACTER& resident) {
  // The limit itself still counts: beside a resident at height 10, panels from 4 to 16 are
  // accepted.
  constexpr float kStepUp = 6;
  const test::Cell home = test::cellOf(resident);
  std::vector<test::Cell> sides;
  for (const auto& [dx, dz] :
       {std::pair(0, 1), std::pair(1, 0), std::pair(0, -1), std::pair(-1, 0)}) {
    const test::Cell side{home.x + dx, home.z + dz};
    const MF_CUBE* cube = GetCube(0, side.x, side.z);
    const bool taken = std::ranges::any_of(
        Bchr, [&](const CHARACTER& unit) { return unit.active && test::cellOf(unit) == side; });
    // The null test has to come first, as the other conditions read through the pointer.
    if (cube && !cube->noEntry && !(cube->flags & kCubeBarred) && !taken &&
        std::abs(cube->heights[0] - resident.pos.y) <= kStepUp) {
      sides.push_back(side);
    }
  }
  return sides;
}

/// The point of the screen that points at the ground under a resident's feet, at the leader's
/// height, as the town's mouse questions pick it.
std::pair<float, float> screenPointOver(const WorldPos& feet) {
  std::pair<float, float> best{};
  float nearest = 1e9f;
  // Goes backwards through the picking by trying it at every second pixel and keeping the nearest
  // hit. The result depends on the leader's present height and on the view, so it must be asked
  // for right before the click.
  for (int y = 1; y < kScreenHeight; y += 2) {
    for (int x = 1; x < kScreenWidth; x += 2) {
      const VEC3 point = clsTouchManager::getScreenToWorld(x, y, sceneObjects.Bcp.pos.y, true);
      const float away = std::hypot(point.x - feet.x, point.z - feet.z);
      if (away < nearest) {
        nearest = away;
        best = {static_cast<float>(x), static_cast<float>(y)};
      }
    }
  }
  return best;
}

TEST_F(PlayTown, MidgeCountsTheBitsOfThePiratesMap) {
  test::continueFrom(*this, [] {
    for (int piece = item::kMapPieceFirst; piece < item::kMapPieceFirst + 3; ++piece) {
      ITEM bit;
      MakeItem(&bit, piece, 0, 0);
      AddItem(kListBag, &bit);
      TreasureMapCheck(piece, 0);
    }
  });
  test::reachTown(*this);
  // Holding the pieces does not set the flag yet; the talk with Midge does, which is why it is
  // checked before and after.
  EXPECT_FALSE(f_get(flag::kSomeMapPieces));
  test::talkTo(*this, cls::kErrandChild);
  waitUntil("Midge speaks", [] { return script.talkOpen; });
  wait(120);
  screenshotBothSkins("midge_map");
  EXPECT_TRUE(f_get(flag::kSomeMapPieces)) << "three bits are a handful";
  EXPECT_FALSE(f_get(flag::kFewMapPieces));
  EXPECT_FALSE(f_get(flag::kMostMapPieces));
  test::reachTown(*this);
}

TEST_F(PlayTown, EveryResidentAnswersOnePressFromEachSideAndAClick) {
  test::continueFrom(*this, [] {
    f_on(flag::kLessonsSkipped);
    f_on(flag::kMonsterWeaponsEnabled);
  });
  test::reachTown(*this);
  // Units are remembered by index. Chests and town spots are left out, since they are not people
  // who answer.
  std::vector<int> residents;
  for (int unit = 0; unit < std::ssize(Bchr); ++unit) {
    const CHARACTER& resident = Bchr[unit];
    if (resident.active && resident.status && !cls::isChest(resident.status->classId) &&
        resident.status->classId != cls::kTownSpot) {
      residents.push_back(unit);
    }
  }
  // Too short a list ends the test here; otherwise the loop below could pass after trying almost
  // nobody.
  ASSERT_GE(residents.size(), 15U);
  int spokenTo = 0;
  for (const int unit : residents) {
    for (const test::Cell side : sidesOf(Bchr[unit])) {
      SCOPED_TRACE("resident " + std::to_string(unit) + " from " + std::to_string(side.x) + ", " +
                   std::to_string(side.z));
      // A side that cannot be reached is passed over. The total at the end makes sure that at
      // least 40 approaches were really made.
      if (!test::walkOnto(*this, side.x, side.z)) continue;
      ++spokenTo;
      // Up against them, as a player walks up to whoever they mean to speak to.
      const test::Cell home = test::cellOf(Bchr[unit]);
      test::walkToward(*this, home.x, home.z, 12);
      wait(2);
      // Checked before the key, so that an answer from a neighbour is not taken for one from this
      // resident.
      EXPECT_EQ(residentNearLeader(), unit);
      press(pad::kConfirm);
      wait(2);
      EXPECT_TRUE(script.talkOpen || script.runningEvents > 0) << "no answer to one press";
      test::backOutToTown(*this);
    }
    // And a click on them, from wherever the leader stands now, beside them.
    SCOPED_TRACE("a click on resident " + std::to_string(unit));
    // Worked out after the visits to all sides, when the leader's height and the view are those
    // the click will meet.
    const auto [x, y] = screenPointOver(Bchr[unit].pos);
    clickAt(x, y);
    EXPECT_TRUE(script.talkOpen || script.runningEvents > 0) << "no answer to a click";
    test::backOutToTown(*this);
  }
  EXPECT_GE(spokenTo, 40);
}

TEST_F(PlayTown, TheLeaderWalksUpEveryKerbOfTheTownWithoutAJump) {
  test::continueFrom(*this, [] { f_on(flag::kLessonsSkipped); });
  test::reachTown(*this);
  // Everybody is taken off the map, so that a blocked step can be blamed on the ground alone.
  for (CHARACTER& unit : Bchr) {
    if (unit.active) unit.destroy();
  }
  constexpr float kKerb = 4;
  const auto isOpen = [](const MF_CUBE* cube) { return cube && !(cube->flags & kCubeBarred); };
  int kerbs = 0;
  for (int z = 0; z < kMapCells; ++z) {
    for (int x = 0; x < kMapCells; ++x) {
      const MF_CUBE* low = GetCube(0, x, z);
      if (!isOpen(low)) continue;
      for (const auto& [dx, dz] :
           {std::pair(1, 0), std::pair(-1, 0), std::pair(0, 1), std::pair(0, -1)}) {
        const MF_CUBE* high = GetCube(0, x + dx, z + dz);
        // Heights shrink upwards, so the lower cell has the larger number. From 0 to -4 the
        // difference less the kerb is 0 and the pair counts; the way down gives -8 and is left
        // out, so a kerb is tried in its upward direction alone.
        if (!isOpen(high) || std::abs(low->heights[0] - high->heights[0] - kKerb) > 0.5f) continue;
        SCOPED_TRACE("from " + std::to_string(x) + ", " + std::to_string(z));
        ++kerbs;
        sceneObjects.Bcp.pos = {middleOfCell(x), 0, middleOfCell(z)};
        // x and z must be in place before the ground is looked up. Position and ground height get
        // the same value, so the leader stands there instead of falling or rising first.
        sceneObjects.Bcp.pos.y = sceneObjects.Bcp.groundY =
            get_hy(sceneObjects.Bcp.pos.x, sceneObjects.Bcp.pos.z, kAnyLayer);
        wait(2);
        test::walkToward(*this, x + dx, z + dz, 20);
        EXPECT_EQ(test::cellOf(sceneObjects.Bcp), (test::Cell{x + dx, z + dz}));
      }
    }
  }
  EXPECT_GE(kerbs, 20);
}

TEST_F(PlayTown, EveryoneInTownReadsAsWhoTheyAre) {
  test::continueFrom(*this, [] {
    f_on(flag::kLessonsSkipped);
    f_on(flag::kMonsterWeaponsEnabled);
  });
  test::reachTown(*this);
  EXPECT_NE(test::unitOfClass(cls::kChest), kNoUnit);
  EXPECT_THAT(test::namesReadTwice(), testing::IsEmpty());
  test::walkUpTo(*this, cls::kChest);
  screenshotBothSkins("chest_panel");
}

}  // namespace
