// The victory's count-down of the bonus gauge, and its payout.
#include "game/battle/stage/results.h"

#include <algorithm>

#include "game/battle/action/gauges.h"
#include "game/battle/scene/battle_mode.h"
#include "game/battle/scene/command_state.h"
#include "game/battle/stage/gates.h"
#include "game/rules/campaign/campaign.h"
#include "game/rules/campaign/flags.h"
#include "game/rules/item/bag.h"
#include "game/rules/item/creation.h"
#include "game/rules/unit/monster_forms.h"
#include "game/rules/unit/stats.h"
#include "game/rules/world_camera.h"
#include "game/town/item_world/level_up.h"
#include "game/units/effects/popups.h"
#include "game/units/effects/starters.h"
#include "game/units/map_unit.h"
#include "game/units/results/defeat.h"
#include "game/units/sound.h"
#include "game/units/stage_bonus.h"
#include "library/draw/packets.h"
#include "library/draw/sprites.h"
#include "library/legacy_pad.h"
#include "records/campaign.h"
#include "records/ids/animations.h"
#include "records/ids/flags.h"
#include "records/ids/sounds.h"
#include "records/ids/sprites.h"
#include "records/item.h"
#include "records/kinds.h"
#include "records/status.h"
#include "shell/draw/background.h"
#include "shell/draw/colors.h"
#include "shell/draw/depths.h"
#include "shell/draw/skin_draw.h"
#include "shell/draw/system_textures.h"
#include "shell/draw/windows.h"
#include "shell/input/pad.h"
#include "shell/script_operands.h"
#include "shell/text/format_text.h"
#include "shell/text/program_text.h"
#include "shell/text/text_width.h"
#include "texts/battle_scene.h"
#include "ui/widgets/widgets.h"

namespace {

// A value of CMtime that the count itself, running from 0 upwards, does not take.
constexpr int kNotStarted = -1;
/// CMtime stops here until the player confirms.
constexpr int kCounted = 300;
constexpr int kLastFrame = 329;
constexpr int kBannerVictory = 5;
constexpr int kMostShownMoney = 9'999'999;
constexpr int kRoomBonusLevels = 3;
constexpr int kNoticeFrames = 150;

// The position is the middle of the 480 by 272 screen. The effect has no end of its own and stays
// until ef_call2D_cancel.
void playOverScreen(int anime, int sequence, float scale, float depth) {
  const float position[] = {240, 136, depth, 0};
  ef_call2D(anime, sequence, kUntilCancelled, scale, 100, position, &BWadm, kEffect2dOnScreen);
}

void startCountDown() {
  // Cleared before the count, so the window shows 0 and payOutVictory has nothing to pay from it.
  if (f_get(flag::kNoSpoilsBattle)) comd.battleMoney = 0;
  // A fuller gauge is swept faster: level 0 gives speed 1, level 2 gives 3, and from level 4 on it
  // is 5.
  victoryGauge.GSpeed = std::clamp(comd.bonusLevel + 1, 1, 5);
  mes_call2(kBannerVictory, 0);
  f_off(flag::kBattleScratch);
  SEplay(se::kStageClear);
  playOverScreen(anm::kBanners, 6, 140, kPointerDepth);
  playOverScreen(anm::kClearBackdrop, 4, 150, kVictoryBackdropDepth);
  victoryGauge.CMdtime = 0;
  // An empty gauge has nothing to count down, so the clock starts at the point where it waits for
  // the player.
  sharedClocks.CMtime = victoryGauge.IGp == 0 ? kCounted : 0;
}

void drawBackdrop() {
  // The shade deepens by 3 a frame and stays at 64 from frame 22. After the player confirms, it
  // fades by 2 a frame: 60 at frame 301, 4 at frame 329.
  const int alpha = sharedClocks.CMtime <= kCounted ? std::min(3 * sharedClocks.CMtime, 64)
                                                    : std::max(662 - 2 * sharedClocks.CMtime, 0);
  const int shade[] = {28, 12, 6, alpha};
  sp_renderR(&Stex1, shade, 0, 0, 0, 0, 0, kVictoryShadeDepth, 480, 272, 250, 5, 4, 4, 0,
             kMenuLevel);
  Vel2d::Render(&Wbg[1], ColorBytes(COL_W), 261, 70, kVictoryPictureDepth, 200, 200, 0, 0,
                Wbg[1].width, Wbg[1].height, kMenuLevel, Vel2d::kBlendUnchanged);
}

void drawMoney() {
  draw_window(290, 48, kWindowDepth, 171, 42, kMenuLevel);
  draw_window_line(290, 65, kTextDepth, 171, kMenuLevel);
  DrawStrWinCenter(290, 51, kTextDepth, 171, MjCol, GetInProgramText(text::kMoneyWon));
  // The sum climbs in step with the clock: 9000 won reads 4500 at frame 150. Clamping the clock to
  // 300 holds the full sum during the fade. The multiplication comes before the division, which
  // would otherwise give 0 until the end.
  const std::int64_t counted =
      std::min(sharedClocks.CMtime, kCounted) * std::min(comd.battleMoney, kMaxMoney) / kCounted;
  char digits[32];
  formatText(digits, "%d", counted);
  DrawString(412, 72, kTextDepth, MjCol, 'r',
             counted > kMostShownMoney ? GetInProgramText(text::kCountlessMoney) : digits);
  drawSkinSprite(sprite::kMoney, classic_sprite::kMoney, &Stex1, 441, 78, kTextDepth, 17, 8, COL_W,
                 kMenuLevel);
}

/// Returns how many prizes have been earned by now.
int drainGauge() {
  // The gauge drains evenly over 300 frames from the points it held: 450 points at frame 100 leave
  // 200 * 450 / 300 = 300, so level 3 and 0 points. Starting from level 4, one prize is earned by
  // then. At frame 300 the count becomes level plus one, here 5, which also awards the first row.
  const int points = std::max(kCounted - sharedClocks.CMtime, 0) * victoryGauge.IGp / kCounted;
  comd.bonusLevel = points / 100;
  comd.bonusPoints = points % 100;
  const int earned =
      sharedClocks.CMtime >= kCounted ? victoryGauge.IGlv + 1 : victoryGauge.IGlv - comd.bonusLevel;
  // CMbn remembers the count last announced, so the sound plays once per rise and not on each
  // frame.
  if (earned > victoryGauge.CMbn) {
    victoryGauge.CMbn = earned;
    SEplay(se::kGain);
  }
  return earned;
}

void skipOrContinue() {
  // The first press cuts the count short, and a press at the stop moves the clock to 301, from
  // where it runs on. Past the stop, buttons do nothing, so the fade is not started over.
  if (sharedClocks.CMtime > kCounted || (!PAD::isOK() && !PAD::isCancel())) return;
  SEplay(se::kAccept);
  if (sharedClocks.CMtime == kCounted) {
    ++sharedClocks.CMtime;
  } else {
    sharedClocks.CMtime = victoryGauge.CMdtime = kCounted;
  }
}

bool isPlayerUnit(const CHARACTER& unit) { return unit.active && unit.side == kSidePlayer; }

// The amount is not divided: the unit and each of its partners receive all of it, up to the
// maximum. A dazed unit gets nothing, and neither do its partners through it.
void shareExperience(int amount) {
  for (const CHARACTER& unit : Bchr) {
    if (!isPlayerUnit(unit) || unit.status->conditions[kAilmentDaze]) continue;
    for (STATUS* gainer :
         {unit.status, firstPartnerOf(unit.status), secondPartnerOf(unit.status)}) {
      if (gainer) gainer->exp = std::min(gainer->exp + amount, kMaxExperience);
    }
  }
}

/// Returns how many items found no room.
int payPrizes() {
  int lost = 0;
  // The rows run to IGlv inclusive, so level 0 still pays one prize. This matches the count that
  // drainGauge reaches at the end. The level is taken from IGlv because comd.bonusLevel has been
  // drained by now.
  for (int row = 0; row <= victoryGauge.IGlv && row < kBonusPrizes; ++row) {
    const BONUS& prize = bonus[row];
    if (prize.kind == kBonusMoney) gainMoney(prize.value);
    if (prize.kind == kBonusExperience) shareExperience(prize.value);
    if (prize.kind == kBonusItem) {
      // The warehouse is tried only when the bag refuses the item, so a prize is never stored
      // twice. It counts as lost when both return a negative slot.
      lost += AddItem(kListBag, &prize.item) < 0 && AddItem(kListWarehouse, &prize.item) < 0;
    }
  }
  return lost;
}

// Each notice starts when the one before it has run out, by adding up the delays. With no spheres,
// a notice of lost items starts at 0 and a room's notice at 150.
void announceExtras(int spheres, int lostItems) {
  int delay = 0;
  if (spheres > 0) {
    announceSpheres(delay);
    delay += kSphereMessageFrames;
  }
  if (lostItems > 0) {
    char line[128];
    formatText(line, "%d%s", lostItems, GetInProgramText(text::kPrizesLost));
    mes_call(kAutomatic, 48, kAutomatic, 2, kNoticeFrames, MjColr,
             GetInProgramText(text::kStorageFull), line, delay);
    DelaySE(se::kRefuse, 128, 22000, delay);
    delay += kNoticeFrames;
  }
  for (const int room : {flag::kTimedRoom, flag::kBonusRoom}) {
    if (!f_get(room)) continue;
    // The reward itself is given here beside its message, so a cleared room raises the tally by 3
    // even though the function mainly shows text.
    visitTally.ITstFloor += kRoomBonusLevels;
    mes_call(kAutomatic, 48, kAutomatic, 2, kNoticeFrames, COL_Bw,
             GetInProgramText(text::kRoomCleared), GetInProgramText(text::kRoomRaisesItem), delay);
    DelaySE(se::kFanfare, 128, 22000, delay);
    delay += kNoticeFrames;
  }
}

}  // namespace

void payOutVictory() {
  // Prizes come before the stats are made, so that experience won here already counts towards the
  // new level.
  const int lostItems = payPrizes();
  for (const CHARACTER& unit : Bchr) {
    if (!isPlayerUnit(unit)) continue;
    makestatus(unit.status, 0, 0);
    // The equipment is visited after the stats, for each of the player's units still on the map.
    for (ITEM& piece : unit.status->equipment) SetJobHabit(unit.status, &piece);
  }
  announceExtras(collectSpheres(SphereRule::kOwnCarrier), lostItems);
  gainMoney(comd.battleMoney);
}

// One frame of the victory scene: wait, count, pause for the player, fade, then pay out and leave.
// It draws and advances in the same call, so it has to run once per frame while the mode lasts.
void runVictory() {
  if (MES_HIDE) return;
  if (sharedClocks.CMtime == kNotStarted) {
    if (WaitCnt(30)) startCountDown();
    return;
  }
  // The bonus display slides in on a clock of its own, faster with a higher GSpeed, and stops at
  // 300 as well.
  victoryGauge.CMdtime =
      std::min(victoryGauge.CMdtime + victoryGauge.GSpeed * g_pause_incframe * 15, kCounted);
  // The clock rests at exactly 300 until skipOrContinue pushes it past; from 301 it advances
  // again.
  if (sharedClocks.CMtime != kCounted) sharedClocks.CMtime += g_pause_incframe;
  drawBackdrop();
  drawMoney();
  if (sharedClocks.CMtime < kCounted && sharedClocks.CMtime % 5 == 0) SEplay(se::kTally);
  const int earned = drainGauge();
  RenderIGauge(victoryGauge.CMdtime - 172, 54, kUnderTextDepth);
  B_bonus(victoryGauge.CMdtime - 281, 48, 1, earned, 1);
  skipOrContinue();
  // The payout waits until the fade is over, so its notices do not compete with the count. It has
  // to happen once, and the change of scene below follows in the same frame.
  if (sharedClocks.CMtime <= kLastFrame) return;

  payOutVictory();
  if (comd.mapKind == kMapAssembly) {
    expireBattleBills();
    returnToAssembly(true);
  } else {
    ef_call2D_cancel();
    set_Amode(amode::kAfterVictory);
  }
}
