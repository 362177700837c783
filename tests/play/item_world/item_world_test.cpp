// Visits to the item world with a strong party, and the other business of its gate.
#include <gmock/gmock.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "game/battle/battle_state.h"
#include "game/battle/scene/battle_mode.h"
#include "game/battle/stage/entry.h"
#include "game/map/extra_field.h"
#include "game/map/floor/built_floor.h"
#include "game/map/floor/pirate_ship.h"
#include "game/map/ground.h"
#include "game/map/map_area.h"
#include "game/rules/campaign/campaign.h"
#include "game/rules/campaign/flags.h"
#include "game/rules/combat/battle_records.h"
#include "game/rules/item/bag.h"
#include "game/rules/item/creation.h"
#include "game/rules/tables.h"
#include "game/rules/unit/enemy_outfit.h"
#include "game/rules/unit/stats.h"
#include "game/rules/world_camera.h"
#include "game/script/events.h"
#include "game/script/script.h"
#include "game/script/talk/talk_state.h"
#include "game/town/item_world/gate_state.h"
#include "game/town/item_world/tally.h"
#include "game/town/town.h"
#include "game/units/apply_result.h"
#include "game/units/effects/popups.h"
#include "game/units/grid/geometry.h"
#include "game/units/map_unit.h"
#include "game/units/scene_objects.h"
#include "game/units/stage_bonus.h"
#include "records/ids/classes.h"
#include "records/ids/events.h"
#include "records/ids/flags.h"
#include "records/ids/habits.h"
#include "records/ids/items.h"
#include "records/ids/mouse_areas.h"
#include "records/ids/story_items.h"
#include "shell/game_config.h"
#include "shell/game_mode.h"
#include "support/data/item_guide.h"
#include "support/play/board.h"
#include "support/play/lines_shown.h"
#include "support/play/play_steps.h"
#include "support/play/spoil.h"
#include "support/play/test_player.h"

namespace {

using test::item_guide::kMetWick;
using test::item_guide::kWick;
constexpr int kEveryoneInTown = 3404;

/// The talk window's face square: its mean colour, and how far its pixels stray from that mean.
struct FaceSquare {
  std::array<int, 3> mean{};
  int spread = 0;
};

// Samples every third pixel of the square, one pixel in from its edge: 18 columns by 18 rows, 324
// samples. The first pass finds the mean colour, which the second needs to measure against. A
// sample counts by the channel that strays farthest: 130, 90, 100 against a mean of 100, 100, 100
// counts 30. A square of one colour has a spread of 0.
FaceSquare talkFace(const test::Screenshot& picture) {
  constexpr int kLeft = 44;
  constexpr int kTop = 205;
  constexpr int kSide = 54;
  constexpr int kStep = 3;
  std::vector<std::array<int, 3>> samples;
  for (int y = kTop + 1; y < kTop + kSide - 1; y += kStep) {
    for (int x = kLeft + 1; x < kLeft + kSide - 1; x += kStep) {
      const std::uint32_t colour = picture.at(static_cast<float>(x), static_cast<float>(y));
      samples.push_back({static_cast<int>(colour >> 16 & 0xFF),
                         static_cast<int>(colour >> 8 & 0xFF), static_cast<int>(colour & 0xFF)});
    }
  }
  FaceSquare square;
  for (const auto& sample : samples) {
    for (int channel = 0; channel < 3; ++channel) square.mean[channel] += sample[channel];
  }
  for (int& channel : square.mean) channel /= static_cast<int>(samples.size());
  for (const auto& sample : samples) {
    int farthest = 0;
    for (int channel = 0; channel < 3; ++channel) {
      farthest = std::max(farthest, std::abs(sample[channel] - square.mean[channel]));
    }
    square.spread += farthest;
  }
  square.spread /= static_cast<int>(samples.size());
  return square;
}

// Clears whatever residents MakeItem gave the item, so that it holds just the ones listed, in
// slots counted from 0. The list must not be longer than the item's habits, as the copy does not
// check. The item's status is worked out after the residents are in, and before the item goes into
// the bag.
void give(int itemId, std::initializer_list<HABIT> residents) {
  ITEM item;
  MakeItem(&item, itemId, kExactRarity + 100, 0);
  std::ranges::fill(item.habits, HABIT{});
  std::ranges::copy(residents, item.habits);
  MakeItemStatus(&item);
  AddItem(kListBag, &item);
}

// Health is filled last, from the maximum that makestatus has just worked out for the new level.
// The span covers the active members and leaves the rest of the roster alone.
void makePartyStrong() {
  for (STATUS& member : std::span(comd.roster, comd.activeCount)) {
    raiseToLevel(&member, 80);
    member.baseMove = 9;
    member.baseJump = 90;
    makestatus(&member, 0, 0);
    member.hp = member.stats[kStatHp];
  }
}

class PlayItemWorld : public test::Play {
 protected:
  /// The bag holds a sword, an armour and an Exit Lantern.
  void openGate(const std::function<void()>& prepare = [] {}) {
    // The callback sets up the save that the game then continues from. The bag is emptied first,
    // so the sword lies in slot 0, the armour in slot 1 and the lantern in slot 2, and the tests
    // rely on those places. The caller's prepare runs last and may change anything set up before
    // it.
    test::continueFrom(*this, [&] {
      makePartyStrong();
      f_on(kEveryoneInTown);
      f_on(kMetWick);
      std::ranges::fill(comd.bag, ITEM{});
      comd.bagCount = 0;
      give(item::kStarterSword,
           {{10005, habit::kAtk, 1}, {3, habit::kHp, 2}, {10007, habit::kAtk, 3}});
      give(item::kStarterArmour, {{4, habit::kDef, 4}});
      give(item::kExitLantern, {});
      prepare();
    });
    test::talkTo(*this, kWick);
    read("the gate opens", [] { return Mmode == game_mode::kItemWorldGate; });
    settle();
  }

  // The visit starts at the floor whose number, counted from 0, equals the floors already cleared:
  // enterSword(9) plays the tenth floor, where a boss stands.
  void enterSword(
      int floor, const std::function<void()>& prepare = [] {}) {
    openGate([&] {
      comd.bag[0].floorsCleared = floor;
      prepare();
    });
    // One press picks entering, one the sword in the first slot, and one says yes to the question.
    press(pad::kConfirm, 3);
    arriveOnFloor();
  }

  // When one floor leads to the next, the mode is still kBattle until the old scene goes. Waiting
  // for the idle mode first keeps the old floor from being taken for the new one.
  void arriveOnFloor() {
    waitUntil("the last scene is left", [] { return Mmode == game_mode::kIdle; });
    waitForMode(game_mode::kBattle);
    ASSERT_TRUE(player.awaitControl());
  }

  /// From the floor, as if its gate had drawn the room's event; returns once the floor is left.
  void callRoom(int roomEvent, int roomKind = 0) {
    // The battle is taken down and its mode set to scripted before the event is called. A roomKind
    // of 0 leaves the campaign's own value as it was.
    Battle_Destroy();
    set_Amode(amode::kScripted);
    if (roomKind) comd.roomKind = static_cast<std::uint8_t>(roomKind);
    ev_call(roomEvent, nullptr);
    waitUntil("the floor is left", [] { return Mmode == game_mode::kIdle; });
  }

  /// Confirms only while a talk is open.
  void read(std::string_view goal, const std::function<bool()>& reached) {
    // The goal is tested before each press, so no press follows once it is reached. Gives up after
    // kPatience frames.
    for (int waited = 0; !reached(); ++waited) {
      if (waited == kPatience) giveUp(goal);
      if (script.talkOpen) press(pad::kConfirm);
      wait();
    }
  }

  // Waits until keys are taken, no notice is up and no event runs, then 15 frames more, so that
  // the next press is not swallowed.
  void settle() {
    waitUntil("input is taken", [] { return !KEYstop && !MES_HIDE && script.runningEvents == 0; });
    wait(15);
  }

  // An ASSERT in a helper like this ends the helper and not the test that called it, which goes on
  // to its next line.
  void winFloor() {
    ASSERT_TRUE(player.fight());
    player.collectSpoils();
  }

  // The counter runs down to 0 as the levels are counted, and the picture waits for that. The item
  // world's village is a town as well, so town mode alone would not prove the way home; the flag
  // going off does, and reachTown is called after it.
  void leaveTally() {
    waitUntil("the levels are counted", [] { return visitTally.ITstFloor == 0; });
    wait(10);
    screenshotBothSkins("tally");
    pressUntil(pad::kConfirm, "the visit ends", [] { return script.runningEvents != 0; });
    waitUntil("the town is loaded", [] { return !f_get(flag::kItemWorldTown); });
    test::reachTown(*this);
    screenshot("home");
  }

  // A room is either a battle, which is left by winning it, or a place to walk about in, which is
  // left by talking to Wick. Both ways end on the next floor with the player in control, ready for
  // another callRoom.
  void leaveRoom(const std::string& name) {
    waitUntil("the room is there", [] { return Mmode != game_mode::kIdle; });
    wait(90);
    screenshot(name);
    if (Mmode == game_mode::kBattle) {
      winFloor();
      arriveOnFloor();
    } else {
      EXPECT_THAT(test::namesReadTwice(), testing::IsEmpty()) << name;
      test::talkTo(*this, kWick);
      read("the next floor", [] { return Mmode == game_mode::kBattle; });
      player.awaitControl();
    }
    EXPECT_EQ(comd.mapKind, kMapItemWorld);
  }

  static std::ptrdiff_t pirates() {
    return std::ranges::count_if(test::unitsOf(kSideEnemy),
                                 [](int unit) { return Bchr[unit].crew != 0; });
  }

  /// Ends the first turn on a floor where the crew is bound to come.
  void callCrew(
      int crew, const std::function<void()>& beforeTurnEnds = [] {}, bool newSkin = true) {
    // The flags and the skin are set in the save, before the visit begins, so that they already
    // hold when the first floor is built.
    enterSword(3, [=] {
      gameConfig().setNewUI(newSkin);
      f_on(flag::kForceChance);
      f_on(flag::kForceCrewBase + crew);
    });
    // Not every floor has a berth for a ship, or is free of other visitors.
    while (!comd.raidAllowed) {
      Battle_Destroy();
      ev_call(event::kNextFloor, nullptr);
      arriveOnFloor();
    }
    // One unit is put out and merely defends, so the raid finds the floor's enemies as they were.
    // The callback runs once control is back, just before the turn is ended.
    player.deploy();
    player.choose(test::Command::kDefend);
    player.awaitControl();
    beforeTurnEnds();
    press(pad::kEndTurn);
  }

  /// Where the captain lands, he stands on a deep gate; a ship's hold is a gate to a room.
  static void expectHatches(bool byShip) {
    // Works on the cells under the gates' positions. The fourth gate must be there for a ship and
    // must be missing for a crew on foot, so the check holds both ways.
    ASSERT_TRUE(comd.gate3Present);
    const test::Cell hatch{cellAt(comd.gate3Pos.x), cellAt(comd.gate3Pos.z)};
    EXPECT_TRUE(std::ranges::any_of(test::unitsOf(kSideEnemy), [&](int unit) {
      return Bchr[unit].crew != 0 && test::cellOf(Bchr[unit]) == hatch;
    }));
    ASSERT_EQ(comd.gate4Present != 0, byShip);
    if (!byShip) return;
    EXPECT_EQ(test::Cell(cellAt(comd.gate4Pos.x), cellAt(comd.gate4Pos.z)),
              test::cellOf(sceneObjects.Ship))
        << "the hold";
  }

  /// Each of the first crews has a captain and three hands.
  void meetCrew(int crew) {
    // After the landing, up to eight turns are played until the first of the four pirates falls,
    // which shows that the crew can be fought and not just looked at.
    callCrew(crew);
    waitUntil(
        "the crew arrives", [] { return f_get(flag::kPirateRaidArriving); }, 3 * kPatience);
    wait(150);
    screenshot("crew" + std::to_string(crew));
    ASSERT_TRUE(player.awaitControl());
    EXPECT_EQ(comd.pirateCrew, crew);
    EXPECT_EQ(pirates(), 4);
    expectHatches(comd.raidEventClass != 0);
    for (int turn = 0; turn < 8 && pirates() == 4 && player.awaitControl(); ++turn)
      player.playTurn();
    EXPECT_LT(pirates(), 4);
  }

  /// A crew that its developer switch calls in lands under its captain; a look at them, in the
  /// skin that the raid is played in. The banner is measured when it opens, so a picture of it
  /// in the other skin would show the first skin's window round the second skin's letters.
  void photographCrew(int crew, int captain, bool newSkin, const std::string& banner) {
    callCrew(
        crew, [] {}, newSkin);
    waitUntil(
        "the crew arrives", [] { return f_get(flag::kPirateRaidArriving); }, 3 * kPatience);
    // Every frame of the banner is drawn, so that the check of the text's fit sees all of it.
    const test::LinesShown texts;
    keepDrawing(true);
    wait(150);
    keepDrawing(false);
    screenshot("crew" + std::to_string(crew));
    EXPECT_TRUE(texts.shown(banner)) << banner;
    EXPECT_EQ(comd.pirateCrew, crew);
    EXPECT_NE(test::unitOfClass(captain), kNoUnit);
  }

  /// Wherever it has found room among the prizes.
  static const ITEM& swordInBag() {
    // Knows the sword by its count of floors cleared, which must equal the campaign's floor, and
    // takes the first match. It throws when there is none, so a caller can use the reference
    // without a check.
    const ITEM* sword = std::ranges::find(comd.bag, comd.floor, &ITEM::floorsCleared);
    if (sword == std::end(comd.bag)) throw std::runtime_error("the sword has not come back");
    return *sword;
  }

  // Its wishes, headsForGate and headsForRoom, stay set from one floor to the next until a test
  // changes them.
  test::TestPlayer player{*this};
};

// The sword starts with two attack residents, 10005 and 10007, around a health resident of 3.
// Combining must come before moving, because the later checks expect the one attack resident of
// 10012 that it leaves.
TEST_F(PlayItemWorld, MovesAndCombinesResidents) {
  openGate();
  screenshotBothSkins("menu");
  const ITEM& sword = comd.bag[0];
  const ITEM& armour = comd.bag[1];

  press(pad::kDown, 2);
  press(pad::kConfirm, 2);
  screenshotBothSkins("combine");
  press(pad::kConfirm);
  // The two add up as 5 + 7 on a single 10000, not as 20012, and the slot of the second is
  // emptied.
  EXPECT_EQ(sword.habits[0].value, 10012);
  EXPECT_EQ(sword.habits[2].type, habit::kNone);
  settle();
  press(pad::kDown);
  press(pad::kConfirm);
  EXPECT_EQ(MES_HIDE, 1) << "the armour's one resident has nobody to combine with";
  press(pad::kConfirm);
  EXPECT_EQ(MES_HIDE, 1) << "no second answer while the first is shown";
  settle();
  press(pad::kCancel);

  press(pad::kUp);
  press(pad::kConfirm, 2);
  press(pad::kDown);
  press(pad::kConfirm);
  press(pad::kDown);
  screenshotBothSkins("residents");
  // The health resident is tried first: with its value of 3 it refuses to move, and the armour's
  // second slot stays empty.
  press(pad::kConfirm);
  EXPECT_EQ(armour.habits[1].type, habit::kNone) << "an unruly resident stays";
  wait(10);
  screenshot("refusal");
  settle();
  press(pad::kUp);
  press(pad::kConfirm);
  EXPECT_EQ(armour.habits[1].value, 10012);
  // The health resident has moved up to the first slot, so the one who left leaves no gap.
  EXPECT_EQ(sword.habits[0].type, habit::kHp);
  // The resident's 12 gives the armour 24 points of attack over its base.
  EXPECT_EQ(armour.stats[kStatAtk], armour.baseStats[kStatAtk] + 24);
  settle();

  press(pad::kCancel, 2);
  test::reachTown(*this);
}

TEST_F(PlayItemWorld, RefusesAClearedItemAndTakesTheMouse) {
  // One more than the last floor means that nothing is left to visit, so the click on the sword
  // must not bring up the question, while the armour in the next row does.
  openGate([] { comd.bag[0].floorsCleared = comd.bag[0].lastFloor + 1; });
  clickAt(240, 64);
  clickAt(90, 43);
  EXPECT_FALSE(item_gate::visit.IMs);
  clickAt(90, 60);
  ASSERT_TRUE(item_gate::visit.IMs);
  screenshotBothSkins("question");
  click(mouse_area::kItemWorldEnterNo);
  EXPECT_FALSE(item_gate::visit.IMs);
  clickAt(90, 60);
  click(mouse_area::kItemWorldEnterYes);
  arriveOnFloor();
  EXPECT_EQ(comd.exploredItem.id, item::kStarterArmour);
  // The visited item has moved to exploredItem and its slot in the bag is left empty.
  EXPECT_EQ(comd.bag[1].id, item::kNone);
  EXPECT_EQ(comd.itemWorldEntries, 1);
}

TEST_F(PlayItemWorld, AVisitBeginsItsTallyCameraAndGateAnew) {
  // Fills the three records with rubbish in the save, so that whatever the start of a visit fails
  // to reset shows up in the comparisons below.
  enterSword(0, [] { test::spoil(visitTally, floorCamera, gateTaken); });
  // By now the first floor has counted its fighters and nothing else.
  const auto fighters = std::ranges::count_if(test::unitsOf(kSideEnemy), [](int unit) {
    const int classId = Bchr[unit].status->classId;
    return !cls::isTreasure(classId) && !cls::isGeoSymbol(classId);
  });
  // Whole records are compared, so every other field must be as it is in a new one. Chests, other
  // treasure and geo symbols are enemies by side but are not counted as fighters.
  VisitTally fresh{};
  fresh.ITstMons = static_cast<int>(fighters);
  EXPECT_TRUE(visitTally == fresh);
  EXPECT_TRUE(floorCamera == FloorCamera{});
  EXPECT_TRUE(gateTaken == GateTaken{});
}

TEST_F(PlayItemWorld, StartsOnTheDeepestForcedFloorAndCountsVisitsTo9999) {
  // The item alone would start at floor 3 and the flags ask for 5 and 10: the deepest wins. The
  // count of visits is already at its top and must stay there.
  enterSword(3, [] {
    f_on(flag::kForceFloorFirst + 5);
    f_on(flag::kForceFloorFirst + 10);
    comd.itemWorldEntries = 9999;
  });
  EXPECT_EQ(comd.floor, 10);
  EXPECT_EQ(builtFloor.s_floor, 10);
  EXPECT_EQ(builtFloor.s_BossType, kNoBoss);
  EXPECT_EQ(comd.itemWorldEntries, 9999);
}

TEST_F(PlayItemWorld, TheGuidedVisitOffersOnlyItsCertificate) {
  openGate([] {
    f_on(flag::kItemWorldTutorial);
    const int guidedCase = JUDGMENTgetNo(item::kLessonAward);
    ASSERT_GT(guidedCase, 0) << "the award of the guided visit has a row of its own";
    // Two certificates that differ in their judgment row alone: first the row before the guided
    // case, then the guided case itself. The row must be above 0 for the one before it to exist.
    for (const int judgmentRow : {guidedCase - 1, guidedCase}) {
      ITEM certificate;
      MakeItem(&certificate, item::kCertificate, 0, 0);
      certificate.judgmentRow = static_cast<std::uint8_t>(judgmentRow);
      AddItem(kListBag, &certificate);
    }
  });
  press(pad::kConfirm);
  ASSERT_EQ(item_gate::visit.IMmode, item_gate::kEnter);
  // Slots 0 to 3 hold the sword, the armour, the lantern and the wrong certificate, and none may
  // bring up the question. The last press of Down arrives at the right certificate in slot 4.
  for (int slot = 0; slot < 4; ++slot) {
    press(pad::kConfirm);
    EXPECT_FALSE(item_gate::visit.IMs) << "bag slot " << slot;
    press(pad::kDown);
  }
  press(pad::kConfirm);
  EXPECT_TRUE(item_gate::visit.IMs) << "the certificate of the guided case";
  screenshotBothSkins("guided");
  // The first press closes the question and the second the list of items.
  press(pad::kCancel, 2);
  ASSERT_EQ(item_gate::visit.IMmode, item_gate::kTopMenu);

  // Only entering and the keeper are offered, so the keeper is the second row.
  press(pad::kDown);
  press(pad::kConfirm);
  EXPECT_EQ(item_gate::visit.IMmode, item_gate::kKeeperTalks);
}

TEST_F(PlayItemWorld, WicksTourGoesThreeFloorsIntoHisCertificateAndFreesTheGate) {
  const auto lanterns = [] { return std::ranges::count(comd.bag, item::kExitLantern, &ITEM::id); };
  // Does not go through openGate, which marks Wick as already met: here he has to make his offer.
  test::continueFrom(*this, [] {
    makePartyStrong();
    f_on(kEveryoneInTown);
  });
  test::talkTo(*this, kWick);
  waitUntil("Wick speaks", [] { return script.talkOpen; });
  wait(90);
  // The talk opened in one skin; the other skin must show the same townsman, not a stand-in or
  // an empty square.
  const auto [first, second] = screenshotBothSkins("tour_offer_town");
  const FaceSquare faces[] = {talkFace(first), talkFace(second)};
  // Two empty squares would have matching means, so the spread is checked first to show that there
  // is a face in each.
  for (const FaceSquare& face : faces) EXPECT_GT(face.spread, 20) << "a face, not a plain patch";
  for (int channel = 0; channel < 3; ++channel) {
    EXPECT_NEAR(faces[0].mean[channel], faces[1].mean[channel], 30) << "channel " << channel;
  }
  // The first option of his offer is the tour.
  read("the gate opens", [] { return Mmode == game_mode::kItemWorldGate; });
  settle();
  ASSERT_TRUE(f_get(flag::kItemWorldTutorial));
  const int certificate = GetItem(kListBag, item::kCertificate);
  ASSERT_GE(certificate, 0) << "Wick hands over the certificate of the tour";
  EXPECT_EQ(lanterns(), 1);

  press(pad::kConfirm);
  // The certificate's place in the bag is also the number of presses down to its row.
  press(pad::kDown, certificate);
  press(pad::kConfirm, 2);
  waitUntil(
      "Wick greets the party", [] { return script.talkOpen; }, 3 * kPatience);
  wait(60);
  screenshotBothSkins("tour_arrival");
  // Kept before Wick's talk puts the panels out. Had none been shown to begin with, the wait below
  // would end at once, which the check for nonzero catches.
  const int geoShown = geoEffectsShown.EEF_on;
  pressUntil(pad::kConfirm, "Wick blinks the geo panels out",
             [] { return !geoEffectsShown.EEF_on; });
  screenshot("tour_geo_blink");
  EXPECT_NE(geoShown, 0);
  pressUntil(pad::kConfirm, "the critical strip", [] { return MES_HIDE || !script.talkOpen; });
  wait(20);
  screenshot("tour_strip");
  ASSERT_TRUE(player.awaitControl());
  EXPECT_EQ(comd.exploredItem.id, item::kCertificate);
  EXPECT_FALSE(f_get(flag::kTutorialArrivalTalk));
  EXPECT_EQ(geoEffectsShown.EEF_on, geoEffectsShown.EEF_on_old) << "the geo panels blink back";

  // The third floor has no gate, and winning it brings the party to it once more.
  bool lastFloorSeen = false;
  // The variable floor only counts the rounds, to stop a tour without an end; the depth itself is
  // comd.floor.
  for (int floor = 0; !f_get(flag::kTutorialTalksOver); ++floor) {
    ASSERT_LT(floor, 5) << "the tour does not end";
    // The last floor has no gate to head for, so the player has to win it by fighting.
    player.headsForGate = comd.floor != kLastTutorialFloor;
    winFloor();
    waitUntil("the floor is left", [] { return Mmode == game_mode::kIdle; });
    waitForMode(game_mode::kBattle);
    if (comd.floor == kLastTutorialFloor) {
      waitUntil(
          "Wick speaks", [] { return script.talkOpen; }, 3 * kPatience);
      wait(90);
      const bool firstVisit = !lastFloorSeen;
      // exchange hands back the old value while setting the new one, so the first arrival is saved
      // as tour_last_floor and the second as tour_over.
      screenshotBothSkins(std::exchange(lastFloorSeen, true) ? "tour_over" : "tour_last_floor");
      if (firstVisit) {
        const M_AR& stage = g_aMapAr[kExtraFieldArea];
        EXPECT_TRUE(stage.made) << "Wick raises a stage out of the floor";
        // Half the field's width back from the entrance cell puts the entrance in the middle of
        // the raised stage.
        EXPECT_EQ(stage.gridOffsetX, cellAt(comd.basePos.x) - kExtraFieldCells / 2);
        EXPECT_EQ(stage.gridOffsetZ, cellAt(comd.basePos.z) - kExtraFieldCells / 2)
            << "round the entrance";
      }
    }
    ASSERT_TRUE(player.awaitControl());
    EXPECT_FALSE(g_aMapAr[kExtraFieldArea].made) << "and lets it down before the floor is played";
  }
  EXPECT_FALSE(f_get(flag::kTutorialLastFloorTalk));
  EXPECT_FALSE(f_get(flag::kItemWorldTutorial));
  EXPECT_EQ(comd.floor, kLastTutorialFloor);
  EXPECT_EQ(lanterns(), 2) << "one on the house";

  player.headsForGate = false;
  winFloor();
  arriveOnFloor();
  EXPECT_EQ(comd.floor, kLastTutorialFloor + 1) << "after the tour the floors go on as usual";
}

TEST_F(PlayItemWorld, ClearsAFloorTakesAGateAndLightsTheLantern) {
  // Three floors left in three ways: the first is won, the second is left by its gate and the
  // third by the lantern. The tally must therefore show one floor won.
  enterSword(0);
  screenshotBothSkins("floor");
  winFloor();
  arriveOnFloor();
  EXPECT_EQ(comd.floor, 1);
  player.headsForGate = true;
  winFloor();
  arriveOnFloor();
  EXPECT_EQ(comd.floor, 2);

  player.deploy();
  player.choose(test::Command::kItem);
  press(pad::kDown, 2);
  pressUntil(
      pad::kConfirm, "the lantern is asked about",
      [] { return battleMode.Amode == amode::kExitItemQuestion; }, 100);
  screenshot("lantern");
  press(pad::kUp);
  press(pad::kConfirm);
  waitUntil("the tally opens", [] { return battleMode.Amode == amode::kVisitResults; });
  leaveTally();
  EXPECT_EQ(swordInBag().level, 2);
  EXPECT_EQ(tallyShown.ITstFloorS_, 1) << "a floor left by its gate is not won";
  EXPECT_EQ(GetItem(kListBag, item::kExitLantern), -1);
}

TEST_F(PlayItemWorld, BeatsTheGeneralAndGoesHomeFromTheVillage) {
  // Floor 9 is a boss floor, and behind it lies the village, where the choice of going home or on
  // is made.
  enterSword(9, [] { f_on(flag::kForceSpecialFloor); });
  const int attack = comd.exploredItem.baseStats[kStatAtk];
  screenshot("arena");
  winFloor();
  EXPECT_EQ(visitTally.ITstBoss[0], 1);
  test::reachTown(*this);
  screenshotBothSkins("village");

  test::talkTo(*this, kWick);
  wait(120);
  screenshot("choice");
  press(pad::kDown);
  press(pad::kConfirm);
  waitUntil("the tally opens", [] { return townState.visit.Tmode == town_mode::kTally; });
  leaveTally();
  EXPECT_EQ(swordInBag().level, 1);
  EXPECT_EQ(swordInBag().floorsCleared, 10);
  // The sword has two attack residents, in slots 0 and 2, so beating the general adds 2 * 3 = 6.
  EXPECT_GE(swordInBag().baseStats[kStatAtk], attack + 6)
      << "3 points for each resident of the stat";
}

TEST_F(PlayItemWorld, WickTipsTheNextGaugeForCoinsOrForHalfOfEveryonesHpAndSp) {
  constexpr int kTipTheGauge = 3;
  // 15,000 coins pay the fee of 10,000 once and leave 5,000, too few for a second time, which is
  // when Wick asks for health instead.
  enterSword(9, [] {
    f_on(flag::kForceSpecialFloor);
    comd.money = 15'000;
  });
  winFloor();
  test::reachTown(*this);
  // With pays the price is accepted before the talk is left; without it nothing is agreed to
  // beforehand.
  const auto askWick = [this](bool pays, const std::string& name) {
    test::talkTo(*this, kWick);
    wait(120);
    press(pad::kDown, kTipTheGauge);
    press(pad::kConfirm);
    waitUntil("Wick names his price", [] { return script.talkOpen; });
    wait(240);
    screenshotBothSkins(name);
    if (pays) press(pad::kConfirm);
    test::reachTown(*this);
  };

  const std::int64_t money = comd.money;
  askWick(true, "gauge_price");
  EXPECT_EQ(comd.money, money - 10'000);
  EXPECT_TRUE(f_get(flag::kBonusGaugeBoost));
  askWick(false, "gauge_tipped");
  EXPECT_EQ(comd.money, money - 10'000) << "a tipped gauge is not sold twice";

  // As the next battle would, which spends the boost.
  f_off(flag::kBonusGaugeBoost);
  const STATUS& leader = comd.roster[0];
  // Copied, because leader refers to the live roster and changes when the price is taken.
  const int hp = leader.hp;
  askWick(true, "gauge_price_in_kind");
  EXPECT_EQ(comd.money, money - 10'000) << "5,000 coins do not cover the fee";
  EXPECT_EQ(leader.hp, hp / 2);
  EXPECT_TRUE(f_get(flag::kBonusGaugeBoost));
}

TEST_F(PlayItemWorld, SeesALessonAndTheClerkInTheVillageAndGoesDeeper) {
  constexpr int kClerk = 2905;
  enterSword(9, [] {
    f_on(flag::kForceSpecialFloor);
    comd.bag[0].habits[3] = {10090, habit::kTeacher, 4};
  });
  winFloor();
  test::reachTown(*this);
  const HABIT* residents = comd.exploredItem.habits;
  // The sum is checked because either attack resident may be the pupil: 10005 + 10007 + 1 = 20013.
  EXPECT_EQ(residents[0].value + residents[2].value, 10005 + 10007 + 1);
  // Looks for any event within the teacher's hundred, so he is found even if his event number
  // within it changes.
  const auto teacher = [] {
    return std::ranges::find_if(Bchr, [](const CHARACTER& unit) {
      return unit.active && unit.eventNo / 100 == talk::kTeacherFirst / 100;
    });
  };
  test::talkTo(*this, teacher()->status->classId);
  read("the lesson's result", [] { return MES_HIDE != 0; });
  wait(20);
  screenshot("lesson");

  test::talkTo(*this, kClerk);
  read("the assembly", [] { return Mmode == game_mode::kAssembly; });
  settle();
  screenshot("assembly");
  pressUntil(
      pad::kCancel, "the village", [] { return Mmode == game_mode::kTown; }, kPatience);
  test::talkTo(*this, kWick);
  // Leaving for the assembly and coming back must not lose the village's residents.
  EXPECT_NE(teacher(), std::end(Bchr));
  read("the next floor", [] { return Mmode == game_mode::kBattle; });
  ASSERT_TRUE(player.awaitControl());
  EXPECT_EQ(comd.floor, 10);
}

TEST_F(PlayItemWorld, TheVillagesArchivistCopiesHisLedgerAndItsSecretAndChestAreFoundOnce) {
  constexpr int kArchivist = 2922;
  constexpr int kVillageChest = 6;
  constexpr int kVillageSecret = flag::kTownSecretLast;
  // Counts the generic classes without an entry of their own. There must be some before the talk,
  // or finding none afterwards would prove nothing.
  const auto unknownClasses = [] {
    return std::ranges::count_if(gameTables().jobdat, [](const stcCharacterDat& row) {
      return cls::isGeneric(row.id) && getKdat(row.id) < 0;
    });
  };
  enterSword(9, [] { f_on(flag::kForceSpecialFloor); });
  winFloor();
  test::reachTown(*this);
  screenshotBothSkins("village_keepers");
  ASSERT_GT(unknownClasses(), 0);

  test::talkTo(*this, kArchivist);
  waitUntil("he speaks", [] { return script.talkOpen; });
  wait(60);
  screenshotBothSkins("village_archivist");
  read("the ledger is copied", [] { return !script.talkOpen; });
  settle();
  EXPECT_EQ(unknownClasses(), 0) << "every creature of an item is in the encyclopedia";

  const std::int64_t money = comd.money;
  test::talkTo(*this, cls::kTownSpot);
  read("the secret is found", [] { return !script.talkOpen; });
  settle();
  EXPECT_TRUE(f_get(kVillageSecret));
  EXPECT_EQ(comd.money, money + 5000);
  // Walks up and presses once instead of using talkTo, since no talk is expected this time.
  test::walkUpTo(*this, cls::kTownSpot);
  press(pad::kConfirm);
  wait(30);
  EXPECT_FALSE(script.talkOpen) << "a secret is found once";
  EXPECT_EQ(comd.money, money + 5000);

  ASSERT_EQ(Bchr[kVillageChest].status->classId, cls::kChest);
  test::walkUpToUnit(*this, kVillageChest);
  pressUntil(
      pad::kConfirm, "the chest opens", [] { return !Bchr[kVillageChest].active; }, 60);
  EXPECT_TRUE(f_get(flag::kTownChestLast));
  settle();

  // The next village, ten floors down, has neither.
  test::talkTo(*this, kWick);
  read("the next floor", [] { return Mmode == game_mode::kBattle; });
  ASSERT_TRUE(player.awaitControl());
  // Jumps straight to the next boss depth and calls the village's event, which spares the test
  // nine floors.
  comd.floor = 19;
  Battle_Destroy();
  ev_call(event::kItemTown, nullptr);
  test::reachTown(*this);
  EXPECT_EQ(test::unitOfClass(cls::kTownSpot), kNoUnit);
  const CHARACTER& chestSlot = Bchr[kVillageChest];
  // The slot may be empty, without a status or taken by somebody else; each is tested before the
  // class is read.
  EXPECT_FALSE(chestSlot.active && chestSlot.status && chestSlot.status->classId == cls::kChest);
  EXPECT_NE(test::unitOfClass(kArchivist), kNoUnit) << "he stays";
}

TEST_F(PlayItemWorld, EveryKindOfRoomLeadsOn) {
  constexpr int kFirstRoom = 3002001;
  enterSword(3);
  // The six rooms have consecutive event numbers, 3002001 to 3002006, and all are seen in one
  // visit, each from the floor that the last one led to.
  for (int room = 0; room < 6; ++room) {
    callRoom(kFirstRoom + room);
    leaveRoom("room" + std::to_string(room));
  }
}

TEST_F(PlayItemWorld, EndsWithTheLastFloor) {
  // Floor 29, counted from 0, is the sword's thirtieth and last. The tally opens straight from the
  // battle, with no further floor to arrive on.
  enterSword(29);
  const int slots = comd.exploredItem.habitSlots;
  winFloor();
  waitUntil("the tally opens", [] { return battleMode.Amode == amode::kVisitResults; });
  leaveTally();
  EXPECT_EQ(swordInBag().floorsCleared, 30);
  EXPECT_EQ(swordInBag().habitSlots, slots + 1) << "the king's gift";
}

// Looks in the warehouse as well as the bag, as a prize may be in either. A negative index means
// that the item was not found.
bool holds(int itemId) {
  return GetItem(kListBag, itemId) >= 0 || GetItem(kListWarehouse, itemId) >= 0;
}

TEST_F(PlayItemWorld, AnHourglassHallIsWonByHoldingOutForThreeTurns) {
  constexpr int kHourglassHall = 39;
  constexpr int kHourglassEvent = 3002007;
  enterSword(3);
  // The first hall outlasted keeps a key; the next, on the floor below, an old prize.
  for (const bool keyGiven : {false, true}) {
    SCOPED_TRACE(keyGiven ? "a later hall" : "the first hall");
    callRoom(kHourglassEvent, kHourglassHall);
    waitForMode(game_mode::kBattle);
    ASSERT_TRUE(player.awaitControl());
    ASSERT_TRUE(f_get(flag::kTimedRoom));
    screenshot("hourglass");
    const int levels = visitTally.ITstFloor;
    // Whatever the fight knocks out of the gauge, as a spoiler's skill would.
    const std::span gauge(bonus, kBonusPrizes);
    for (BONUS& prize : gauge) prize.kind = kBonusNothing;

    // The guards are made too hardy to fall in three turns, and one of the party only defends, so
    // that only the sand can end it.
    for (const int unit : test::unitsOf(kSideEnemy)) Bchr[unit].status->hp = 99'999'999;
    player.deploy();
    player.choose(test::Command::kDefend);
    // Four rounds leave room for one more than the three turns the hall should last. Each round
    // waits for the field to be left before it waits for the next turn, or the old turn would pass
    // for the new one.
    for (int turn = 0; turn < 4 && !script.talkOpen; ++turn) {
      ASSERT_TRUE(player.awaitControl());
      pressUntil(pad::kEndTurn, "the turn ends", [] { return battleMode.Amode != amode::kField; });
      waitUntil(
          "the next turn or the end of the sand",
          [] { return script.talkOpen || battleMode.Amode == amode::kField; }, 3 * kPatience);
    }
    ASSERT_TRUE(script.talkOpen) << "the hourglass never runs out";
    EXPECT_EQ(comd.turn, 3);
    wait(90);
    screenshotBothSkins(keyGiven ? "hourglass_prize" : "hourglass_time_up");
    if (!keyGiven) {
      // Copied as text, since the window's lines change with the page. The new page counts as
      // reached when its text differs and the talk is waiting for a key, so the picture shows it
      // fully written.
      const std::string firstPage = script.windows[kTalkWindow].lines[0];
      pressUntil(pad::kConfirm, "the purse's page", [&] {
        const TalkMode mode = script.talk.mode;
        return (mode == TalkMode::kPageWait || mode == TalkMode::kCloseWait) &&
               firstPage != script.windows[kTalkWindow].lines[0];
      });
      screenshotBothSkins("hourglass_purse");
    }
    // Control does not come back, because the hall ends as a won battle does.
    EXPECT_FALSE(player.awaitControl()) << "the hall is won";
    EXPECT_TRUE(std::ranges::none_of(gauge, [](const BONUS& prize) {
      return prize.kind == kBonusNothing;
    })) << "the guards fill the purse afresh";
    player.collectSpoils();
    EXPECT_EQ(visitTally.ITstFloor, levels + 3) << "the hall is worth three item levels";
    EXPECT_TRUE(holds(item::kHollowKey)) << "the key to what the guards kept";
    EXPECT_EQ(holds(item::kRewardFist), keyGiven) << "the prize nobody claimed";
    arriveOnFloor();
    EXPECT_EQ(comd.mapKind, kMapItemWorld) << "the hall leads on";
    EXPECT_FALSE(f_get(flag::kTimedRoom)) << "the next floor has no hourglass";
  }
}

TEST_F(PlayItemWorld, ADiceParlourWinsOrLosesOneStakePerVisit) {
  constexpr int kDiceParlour = 40;
  constexpr int kMothUp = 3040201;
  constexpr int kLanternUp = 3040202;
  constexpr std::int64_t kPurse = 100'000;
  constexpr std::int64_t kStakes[] = {500, 5'000, 50'000};
  enterSword(3);
  // Enough for even the highest stake of 50,000 to be lost and paid in full.
  comd.money = kPurse;
  callRoom(ROOMgetAD(kDiceParlour)->result, kDiceParlour);
  waitUntil("the room is there", [] { return Mmode != game_mode::kIdle; });
  wait(90);
  const int host = test::unitOfClass(cls::kMinstrel);
  ASSERT_NE(host, kNoUnit);
  EXPECT_THAT(Bchr[host].eventNo, testing::AnyOf(kMothUp, kLanternUp)) << "the throw is drawn";

  // Both faces of the die, one after the other: the house lets the second throw go ahead only
  // because the test forgets the first.
  for (const auto& [face, sign] : {std::pair{kMothUp, -1}, std::pair{kLanternUp, 1}}) {
    f_off(flag::kRoomServiceUsed);
    Bchr[host].eventNo = face;
    const std::int64_t before = comd.money;
    test::talkTo(*this, cls::kMinstrel);
    waitUntil("the host speaks", [] { return script.talkOpen; });
    wait(40);
    if (sign < 0) screenshotBothSkins("dice_offer");
    read("the die lands", [] { return MES_HIDE != 0; });
    wait(20);
    screenshotBothSkins(sign < 0 ? "dice_lost" : "dice_won");
    // The sign turns a loss into a positive amount: 5,000 coins lost is -1 * -5,000 = 5,000, one
    // of the stakes. A win when the lantern is up is checked by the same line.
    EXPECT_THAT(sign * (comd.money - before), testing::AnyOfArray(kStakes)) << face;
    read("the talk ends", [] { return !script.talkOpen; });
    settle();

    // The flag is left alone this time, so the host must turn the visitor away and the purse must
    // not change.
    const std::int64_t after = comd.money;
    test::talkTo(*this, cls::kMinstrel);
    read("the host refuses", [] { return !script.talkOpen; });
    settle();
    EXPECT_EQ(comd.money, after) << "one throw a visitor";
  }
  test::talkTo(*this, kWick);
  read("the next floor", [] { return Mmode == game_mode::kBattle; });
  ASSERT_TRUE(player.awaitControl());
}

TEST_F(PlayItemWorld, AWaysideShrinesOfferingBoxTalksAndBlesses) {
  constexpr int kWaysideShrine = 41;
  constexpr int kFirstBlessing = 3041201;
  enterSword(3);
  // Counts the kinds of rare gift in hand and not the pieces, so the gift shows as one more kind.
  const auto rareGifts = [] {
    return std::ranges::count_if(item::kRareGifts, [](int id) { return holds(id); });
  };
  const auto giftsBefore = rareGifts();
  callRoom(ROOMgetAD(kWaysideShrine)->result, kWaysideShrine);
  waitUntil("the room is there", [] { return Mmode != game_mode::kIdle; });
  wait(90);
  const int box = test::unitOfClass(cls::kChest);
  ASSERT_NE(box, kNoUnit);
  // The box's event is one of six in a row, from the first blessing to the fifth after it.
  EXPECT_THAT(Bchr[box].eventNo - kFirstBlessing, testing::AllOf(testing::Ge(0), testing::Le(5)));
  EXPECT_TRUE(f_get(flag::kChestsTalk));

  test::talkTo(*this, cls::kChest);
  waitUntil("the box answers", [] { return script.talkOpen; });
  wait(40);
  screenshotBothSkins("shrine_box");
  read("the blessing", [] { return MES_HIDE != 0; });
  wait(40);
  screenshotBothSkins("shrine_blessing");
  read("the gift", [&] { return rareGifts() > giftsBefore; });
  wait(40);
  screenshotBothSkins("shrine_gift");
  read("the talk ends", [] { return !script.talkOpen; });
  settle();
  EXPECT_EQ(rareGifts(), giftsBefore + 1);
  EXPECT_TRUE(Bchr[box].active) << "the box talks rather than opens";

  // The second talk has to end by itself, with no new gift.
  test::talkTo(*this, cls::kChest);
  read("the empty box", [] { return !script.talkOpen; });
  settle();
  EXPECT_EQ(rareGifts(), giftsBefore + 1) << "one blessing a shrine";

  test::talkTo(*this, kWick);
  read("the next floor", [] { return Mmode == game_mode::kBattle; });
  ASSERT_TRUE(player.awaitControl());
  EXPECT_FALSE(f_get(flag::kChestsTalk)) << "the next chest has a lid again";
}

TEST_F(PlayItemWorld, APrizeRingsChampionFightsAtTheDepthAndHisPurseIsShown) {
  constexpr int kPrizeRing = 42;
  constexpr int kPrizefighter = cls::kBrawler + 2;
  constexpr int kDeepRank = 30;
  enterSword(9, [] {
    // Runs after makePartyStrong, so level 400 takes the place of its 80; the champion's level is
    // above 100 here.
    for (STATUS& member : std::span(comd.roster, comd.activeCount)) raiseToLevel(&member, 400);
  });
  // An item of this rank fields foes above the champion's least level on this floor.
  ITEM& sword = comd.exploredItem;
  // Set after the first floor is built, so it bears on the room that is called next.
  sword.rank = kDeepRank;
  const int floorLevel = RNKtoLV(&sword, comd.floor);
  ASSERT_GT(floorLevel, 100);
  // 30 + 30 / 3 + (9 + 1) / 5 = 42, in whole numbers. The purse may be up to six above that, 42 to
  // 48 here, and is capped at 70 for greater depths.
  const int lowest = kDeepRank + kDeepRank / 3 + (comd.floor + 1) / 5;
  callRoom(ROOMgetAD(kPrizeRing)->result, kPrizeRing);
  waitUntil("the purse is held up",
            [] { return f_get(flag::kBonusGaugeAtActor) && sceneMarks.BonusPosChr >= 0; });
  wait(40);
  EXPECT_GE(sceneMarks.BonusPosChr, 0) << "the purse stays up";
  screenshotBothSkins("ring_purse");
  const int champion = test::unitOfClass(kPrizefighter);
  ASSERT_NE(champion, kNoUnit);
  EXPECT_EQ(Bchr[champion].status->level, floorLevel) << "hired for the depth";
  EXPECT_THAT(comd.currentStage.level,
              testing::AllOf(testing::Ge(lowest), testing::Le(std::min(lowest + 6, 70))))
      << "the purse is a deep one";
  ASSERT_TRUE(player.awaitControl());
  EXPECT_FALSE(f_get(flag::kBonusGaugeAtActor)) << "the purse is put away for the bout";
  EXPECT_EQ(sceneMarks.BonusPosChr, kNoUnit);

  // The two seconds stand in the slots right after the first unit, on the neutral side.
  for (const int second : {1, 2}) {
    EXPECT_EQ(Bchr[second].side, kSideNeutral);
    EXPECT_EQ(Bchr[second].status->classId, cls::kBrawler);
  }
  EXPECT_EQ(AInpc[kSideNeutral][kSidePlayer], 0) << "the seconds back the party";
  EXPECT_EQ(AInpc[kSideNeutral][kSideEnemy], 1) << "and go for the champion";
  winFloor();
  arriveOnFloor();
}

TEST_F(PlayItemWorld, APaintStoreRepaintsOneOfThePartyForNothing) {
  constexpr int kPainter = 2917;
  constexpr int kPaintStoreEvent = 3002008;
  enterSword(3);
  callRoom(kPaintStoreEvent);
  waitUntil("the room is there", [] { return Mmode != game_mode::kIdle; });
  wait(90);
  test::talkTo(*this, kPainter);
  read("the paints come out", [] { return Mmode == game_mode::kPaintShop; });
  settle();
  EXPECT_TRUE(f_get(flag::kFreeRepaint));
  screenshotBothSkins("paint_store");
  // Taken after the paints come out and before one is chosen, so any charge for the painting
  // itself would show.
  const std::int64_t money = comd.money;
  press(pad::kConfirm);
  press(pad::kConfirm, 2);
  EXPECT_EQ(comd.money, money) << "the painting is free";
  test::backOutToTown(*this);
  test::talkTo(*this, kWick);
  read("the next floor", [] { return Mmode == game_mode::kBattle; });
  ASSERT_TRUE(player.awaitControl());
  EXPECT_FALSE(f_get(flag::kFreeRepaint)) << "the next floor's painters charge again";
}

TEST_F(PlayItemWorld, VisitsAHiddenRoom) {
  enterSword(3, [] { f_on(flag::kForceChance); });
  // The wish stays set, so each new floor sends the player to the second gate again. A floor won
  // without reaching it leads on to the next, and the test fails if none is reached before floor
  // 8.
  player.headsForRoom = true;
  // A floor may be won before anybody gets to its second gate.
  while (player.fight() && battleMode.Amode != amode::kRoomEvent) {
    ASSERT_LT(comd.floor, 8);
    player.collectSpoils();
    arriveOnFloor();
  }
  waitUntil("the floor is left", [] { return Mmode == game_mode::kIdle; });
  leaveRoom("room");
}

TEST_F(PlayItemWorld, IsRaidedFromALargeShip) { meetCrew(1); }
TEST_F(PlayItemWorld, IsRaidedOnFoot) { meetCrew(2); }
TEST_F(PlayItemWorld, IsRaidedFromASmallShip) { meetCrew(3); }
// The hard world's own crews, whom only the greatest items' deepest floors below the mirror draw.
class PlayItemWorldCrews : public PlayItemWorld, public testing::WithParamInterface<bool> {};
INSTANTIATE_TEST_SUITE_P(, PlayItemWorldCrews, testing::Bool(),
                         [](const auto& skin) { return skin.param ? "new" : "classic"; });
TEST_P(PlayItemWorldCrews, TheKingsCrewComesAboardItsGreatShip) {
  photographCrew(
      17, cls::kPirateKing, GetParam(),
      test::playsInJapanese() ? "王家の海賊団が襲ってきた！" : "Royal Pirates on the attack!");
}
TEST_P(PlayItemWorldCrews, TheTyrantsCrewComesOnFoot) {
  photographCrew(
      18, cls::kTyrant, GetParam(),
      test::playsInJapanese() ? "暴君の海賊団が襲ってきた！" : "Tyrant's Pirates on the attack!");
}

TEST_F(PlayItemWorld, ACrewWithNowhereToLandStaysAway) {
  const auto residents = [] {
    // Uses the type itself as the test, so every resident of a type other than 0 is counted.
    return std::ranges::count_if(comd.exploredItem.habits, &HABIT::type);
  };
  const auto hideGround = [](int hidden) {
    for (MF_CUBE& cube : g_aMapAr[kMainArea].allCubes()) cube.offGroup = hidden;
  };
  std::ptrdiff_t before = 0;
  // The ground is hidden while the player still has control, after the floor has allowed a raid,
  // so the crew is drawn but finds no cell to land on.
  callCrew(3, [&] {
    before = residents();
    hideGround(1);
  });
  waitUntil("the raid is over",
            [] { return battleMode.Amode != amode::kFloorEvent && comd.raidDrawn; });
  // Put back before control returns, so that the party stands on visible ground again.
  hideGround(0);
  EXPECT_EQ(comd.pirateCrew, 3);
  EXPECT_FALSE(f_get(flag::kPirateRaidArriving));
  EXPECT_EQ(residents(), before) << "no resident joins a crew that stays away";
  ASSERT_TRUE(player.awaitControl());
  EXPECT_EQ(pirates(), 0);
}

TEST_F(PlayItemWorld, ShowsASheetOfTwentyFloors) {
  constexpr int kColumns = 5;
  constexpr int kRows = 4;
  constexpr int kShrink = 2;
  // The sheet goes down to floor 99, so the sword's last floor is moved there first.
  enterSword(0, [] { comd.bag[0].lastFloor = 99; });
  test::Screenshot sheet{960 / kShrink * kColumns, 544 / kShrink * kRows};
  sheet.pixels.resize(sheet.width * sheet.height);
  for (int tile = 0; tile < kColumns * kRows; ++tile) {
    // Tiles 1, 7, 13 and 19 show floors 9, 39, 69 and 99; the others show five times their number,
    // as tile 2 shows floor 10.
    comd.floor = tile % 6 == 1 ? 5 * tile + 4 : 5 * tile;  // Four boss floors, the last among them.
    Battle_Destroy();
    ev_call(event::kNextFloor, nullptr);
    arriveOnFloor();
    BWadm.zoom(1900, 0);
    const test::Screenshot picture = look();
    // At least a quarter of the picture must be lit, which a black or nearly empty floor would
    // fail.
    EXPECT_GT(picture.litPixels(), 960 * 544 / 4);
    for (int y = 0; y < 544 / kShrink; ++y) {
      for (int x = 0; x < 960 / kShrink; ++x) {
        // Worked out from left to right in whole numbers: tile 7 is in row 7 / 5 = 1, which starts
        // at 1 * 544 / 2 = 272, and in column 7 % 5 = 2, which starts at 960. Dividing in another
        // order would shift the tiles. Every second pixel is taken in both directions.
        const int row = tile / kColumns * 544 / kShrink + y;
        sheet.pixels[row * sheet.width + tile % kColumns * 960 / kShrink + x] =
            picture.pixel(x * kShrink, y * kShrink);
      }
    }
  }
  sheet.save("twenty_floors");
}

}  // namespace
