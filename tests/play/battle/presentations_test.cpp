// The events that show attacks and skills, played on a battlefield.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "game/battle/battle_state.h"
#include "game/battle/scene/battle_mode.h"
#include "game/rules/campaign/campaign.h"
#include "game/rules/campaign/flags.h"
#include "game/rules/combat/result.h"
#include "game/rules/tables.h"
#include "game/script/events.h"
#include "game/units/map_unit.h"
#include "game/units/placement.h"
#include "library/anim/play_manager_3d.h"
#include "records/ids/animations.h"
#include "records/ids/events.h"
#include "records/ids/flags.h"
#include "shell/game_mode.h"
#include "support/play/play_steps.h"

namespace {

constexpr int kFirstStage = 101;
constexpr int kSturdyFoe = 2060;
constexpr int kTakeUpArms = 951;
constexpr int kBorrowedGuise = 961;
constexpr int kFirstRuleSkill = 4002;
constexpr int kLastRuleSkill = 4005;
constexpr int kDamage = 7;  // Odd, so that shares of it do not come out even.
constexpr int kSecond = 60;

class PlayPresentations : public test::Play {
 protected:
  /// The party's first four around a cell, and a foe north of the first.
  void enterBattle() {
    test::reachTitleMenu(*this);
    test::makeNewCampaign();
    comd.currentStage.id = kFirstStage;
    ev_call(event::kStartStage, nullptr);
    pressUntil(pad::kConfirm, "the battle takes orders",
               [] { return Mmode == game_mode::kBattle && battleMode.Amode == amode::kField; });
    constexpr int kCells[][2] = {{24, 22}, {23, 22}, {25, 22}, {24, 21}};
    for (const auto& [x, z] : kCells) {
      party.push_back(char_addPC(static_cast<int>(party.size()), 0, 0, 0, 0));
      standOnCell(Bchr[party.back()], x, z);
    }
    foe = char_addTK(kSturdyFoe, 1, 50, 0, 0, 0, 180, 0, 0);
    standOnCell(Bchr[foe], 24, 23);
    wait(kSecond);
  }

  RESULT blowBy(int unit) const {
    RESULT result{};
    result.reset();
    result.actors[0] = static_cast<std::int16_t>(unit);
    result.target[0] = static_cast<std::int16_t>(foe);
    result.actorCount = result.targetCount = 1;
    result.hit[0] = kHit;
    result.amount[0] = kDamage;
    return result;
  }

  /// Plays the events side by side, one for each member, until the first is done. Each blow must
  /// have been shown whole and applied once, and everybody be back in place.
  void expectPresented(const std::vector<int>& events, int frames) {
    SCOPED_TRACE("event " + std::to_string(events[0]));
    const int hp = Bchr[foe].status->hp = 1000;
    std::vector<RESULT> blows;
    std::vector<WorldPos> places;
    for (std::size_t i = 0; i < events.size(); ++i) {
      blows.push_back(blowBy(party[i]));
      places.push_back(Bchr[party[i]].pos);
    }
    for (std::size_t i = 0; i < events.size(); ++i) ASSERT_GE(ev_call(events[i], &blows[i]), 0);
    waitUntil(
        "event " + std::to_string(events[0]) + " is done", [&] { return blows[0].done == 1; },
        frames);

    EXPECT_FALSE(gCheckBattleScriptRun());
    EXPECT_EQ(Bchr[foe].status->hp, hp - kDamage * std::ssize(events));
    EXPECT_EQ(Bchr[foe].poseNo, action::kIdle);
    for (std::size_t i = 0; i < events.size(); ++i) {
      const CHARACTER& unit = Bchr[party[i]];
      EXPECT_EQ(blows[i].shownPercent[0], 100);
      EXPECT_EQ(unit.poseNo, action::kIdle);
      EXPECT_NEAR(unit.pos.x, places[i].x, 0.01);
      EXPECT_NEAR(unit.pos.y, places[i].y, 0.01);
      EXPECT_NEAR(unit.pos.z, places[i].z, 0.01);
    }
  }

  /// Has the game itself execute an attack by the first member. Returns how many joined in.
  int executeAttack() {
    Bchr[foe].counterCount = 99;  // It has used up its counters: one would fell the attacker.
    Bres[0] = blowBy(party[0]);
    actionQueue.actdats = 1;
    actionQueue.actdatn = 0;
    go_Amode(amode::kExecuteQuietly);
    waitUntil("the queue is empty",
              [] { return actionQueue.actdats == 0 && battleMode.Amode == amode::kField; });
    EXPECT_FALSE(gCheckBattleScriptRun());
    EXPECT_EQ(sceneObjects.CameraMode, 0);
    for (const int unit : party) EXPECT_TRUE(Bchr[unit].active);
    return Bres[0].partnerCount;
  }

  std::vector<int> party;
  int foe = kNoUnit;
};

TEST_F(PlayPresentations, EveryAttackAndSkillAppliesItsOutcomeBrisklyAndTidiesUp) {
  enterBattle();
  for (int weapon = 1; weapon <= 7; ++weapon) {
    expectPresented({event::kActionBase + 100 * weapon}, kSecond);
  }
  expectPresented({event::kFallbackAction}, kSecond);
  expectPresented({event::kShortFallbackAction}, kSecond / 2);

  for (int row = 0; row < std::ssize(gameTables().magicdat); ++row) {
    const int skill = gameTables().magicdat[row].id;
    // These change the units themselves, or leave the outcome to the stage symbol's rules.
    if (skill == kTakeUpArms || (skill >= kFirstRuleSkill && skill <= kLastRuleSkill)) continue;
    expectPresented({event::kActionBase + skill}, 5 * kSecond / 2);
    expectPresented({event::kShortActionBase + skill}, 5 * kSecond / 2);
  }

  for (int size = 2; size <= 4; ++size) {
    std::vector<int> events;
    for (int place = 1; place <= size; ++place) {
      events.push_back(event::kTeamAttackBase + 100000 * size + place);
    }
    expectPresented(events, 2 * kSecond);
  }

  std::vector<int> tower{event::kTowerLeaderFallback};
  for (int partner = 0; partner < 3; ++partner) {
    f_on(flag::kTowerAttackMemberFirst + 1 + partner);
    tower.push_back(event::kTowerMemberFallback + partner);
    expectPresented(tower, 2 * kSecond);
  }
}

TEST_F(PlayPresentations, TheGameFindsItsEventsForATeamAttack) {
  enterBattle();
  int partners = 0;
  for (int tries = 0; tries < 20 && partners == 0; ++tries) partners = executeAttack();
  EXPECT_GT(partners, 0);
}

TEST_F(PlayPresentations, AMonsterBecomesAWeapon) {
  enterBattle();
  Bchr[foe].side = 0;
  RESULT change = blowBy(foe);
  change.target[0] = static_cast<std::int16_t>(party[0]);
  ASSERT_GE(ev_call(event::kBecomeWeapon, &change), 0);
  waitUntil(
      "the change is done", [&] { return change.done == 1; }, 2 * kSecond);
  EXPECT_FALSE(Bchr[foe].active);
  EXPECT_GT(Bchr[party[0]].weaponTurns, 0);
}

/// The user of Borrowed Guise wears a partner's look or a monster's. Each shape plays its own
/// table's pose for an entry and the user's own action for the other; a borrowed guard starts on
/// its fifth frame, and the user's own slash on its second. The lunge goes the way the user turns,
/// with its back to the camera, and the defending target it strikes braces to face ahead.
TEST_F(PlayPresentations, ABorrowedGuiseStrikesInTheShapeThatTheUserHasTakenOn) {
  constexpr int kGuard = 13, kThrust = 2;  // entries of the action tables
  constexpr int kSlash = 120, kStartled = 118;
  constexpr float kLunge = 2.5f;
  enterBattle();
  struct Case {
    const char* shape;
    int user;
    bool borrowed;
  };
  for (const auto& [shape, user, borrowed] :
       {Case{"a partner's look", party[0], true}, Case{"a monster's", party[2], false}}) {
    SCOPED_TRACE(shape);
    STATUS& status = *Bchr[user].status;
    const int partnerSlot = 1;
    status.hasSecondPartner = borrowed;
    status.secondPartnerSlot = partnerSlot;
    status.monsterForm = borrowed ? 0 : Bchr[foe].status->classId;
    const ActionRow* row = borrowed ? HUMANACTIONgetAD(comd.roster[partnerSlot].anime)
                                    : MONACTIONgetAD(status.monsterForm);
    ASSERT_NE(row, nullptr);
    ASSERT_NE(row->sequences[kThrust], kSlash);
    ASSERT_NE(row->sequences[kGuard], kStartled);

    CHARACTER& braced = Bchr[party[1]];
    braced.defending = 1;
    braced.facing = 90;
    RESULT blow = blowBy(user);
    blow.facing = 0;
    blow.target[1] = static_cast<std::int16_t>(party[1]);
    blow.hit[1] = kHit;
    blow.targetCount = 2;
    const int guard = row->sequences[kGuard] * 10 + 1;
    const int thrust = row->sequences[kThrust];
    const int heldSequence = borrowed ? guard : kSlash * 10 + 1;
    const float homeZ = Bchr[user].pos.z;
    std::set<int> poses, sequences;
    float nearest = 0, furthest = 0;
    std::int32_t guardTime = -1;
    afterFrame = [&] {
      const CHARACTER& unit = Bchr[user];
      poses.insert(unit.poseNo);
      sequences.insert(unit.wantedSequence);
      nearest = std::min(nearest, unit.pos.z - homeZ);
      furthest = std::max(furthest, unit.pos.z - homeZ);
      if (guardTime < 0 && unit.wantedSequence == heldSequence && unit.player->task) {
        guardTime = unit.player->task->frame;
      }
    };
    ASSERT_GE(ev_call(event::kActionBase + kBorrowedGuise, &blow), 0);
    waitUntil("the lunge", [&] { return Bchr[user].poseNo == (borrowed ? thrust : kSlash); });
    wait(4);
    screenshotBothSkins(borrowed ? "guise_of_a_partner" : "guise_of_a_monster");
    waitUntil(
        "the blow is done", [&] { return blow.done == 1; }, 3 * kSecond);
    afterFrame = nullptr;

    if (borrowed) {
      EXPECT_TRUE(sequences.contains(guard));
      EXPECT_TRUE(poses.contains(thrust));
      EXPECT_FALSE(poses.contains(kSlash));
      EXPECT_TRUE(poses.contains(kStartled));
      EXPECT_TRUE(sequences.contains(kStartled * 10 + 1));
    } else {
      EXPECT_TRUE(sequences.contains(kSlash * 10 + 1));
      EXPECT_TRUE(poses.contains(kSlash));
      EXPECT_TRUE(poses.contains(row->sequences[kGuard]));
      EXPECT_TRUE(sequences.contains(guard));
      EXPECT_FALSE(poses.contains(kStartled));
    }
    const int heldFrom = borrowed ? 4 : 1;
    EXPECT_GE(guardTime, Anm::toTime(heldFrom));
    EXPECT_LT(guardTime, Anm::toTime(heldFrom + 2));
    EXPECT_NEAR(nearest, -kLunge, 0.01);
    EXPECT_NEAR(furthest, 0, 0.01);
    EXPECT_EQ(braced.facing, 0);
    EXPECT_EQ(blow.shownPercent[0], 100);
    EXPECT_EQ(Bchr[user].poseNo, action::kIdle);
    EXPECT_NEAR(Bchr[user].pos.z, homeZ, 0.01);
    status.hasSecondPartner = 0;
    status.monsterForm = 0;
  }
}

TEST_F(PlayPresentations, TheSymbolsAndTheSendsEventsEnd) {
  enterBattle();
  f_on(flag::kSymbolSceneDone);
  for (const int id :
       {event::kSymbolTurn, event::kRuleSymbolTurn, event::kSymbolVolley, event::kSymbolBless,
        event::kSymbolCurse, event::kSymbolSummon, event::kSendToSymbol, event::kSendFirst}) {
    RESULT result = blowBy(party[0]);
    ASSERT_GE(ev_call(id, &result), 0);
    waitUntil(
        "event " + std::to_string(id) + " is done", [&] { return result.done == 1; }, 3 * kSecond);
    EXPECT_FALSE(gCheckBattleScriptRun()) << id;
  }
  EXPECT_TRUE(f_get(flag::kPresentationReady));
}

}  // namespace
