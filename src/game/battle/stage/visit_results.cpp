#include "game/battle/stage/visit_results.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>

#include "game/battle/battle_state.h"
#include "game/battle/scene/battle_mode.h"
#include "game/battle/scene/command_state.h"
#include "game/battle/scene/mode_steps.h"
#include "game/battle/stage/stage_clear.h"
#include "game/rules/campaign/campaign.h"
#include "game/rules/campaign/flags.h"
#include "game/rules/item/bag.h"
#include "game/rules/item/creation.h"
#include "game/rules/tables.h"
#include "game/rules/world_camera.h"
#include "game/script/events.h"
#include "game/town/item_world/level_up.h"
#include "game/units/effects/popups.h"
#include "game/units/effects/starters.h"
#include "game/units/menus/item_panels.h"
#include "game/units/sound.h"
#include "library/legacy_pad.h"
#include "library/sound/front_end.h"
#include "records/ids/animations.h"
#include "records/ids/events.h"
#include "records/ids/flags.h"
#include "records/ids/habits.h"
#include "records/ids/sounds.h"
#include "records/item.h"
#include "records/kinds.h"
#include "records/tables/items.h"
#include "shell/draw/windows.h"
#include "shell/game_config.h"
#include "shell/text/draw_text.h"
#include "shell/text/format_text.h"
#include "shell/text/program_text.h"
#include "shell/text/text_width.h"
#include "texts/battle_scene.h"
#include "ui/input/pad.h"

namespace {

constexpr int kLevelsPerSphere = 5;
constexpr int kLastRisingLevel = 199;
constexpr int kMaxItemStat = 99999;
constexpr int kSlowestStep = 90;
constexpr int kShortestPopupStep = 30;
constexpr int kHurriedStep = 10;
constexpr int kPanelX = 15;
constexpr int kPanelY = 183;

/// Kings and sovereigns each make room for a resident.
int greatBosses() { return ITstBoss[1] + ITstBoss[2]; }

void applyBossBonus(ITEM& world) {
  world.habitSlots = std::min(world.habitSlots + greatBosses(), kMaxHabits);
  const stcItemDat* row = MITEMgetAD(world.id);
  if (!row) return;
  const std::int64_t weight = ITstBoss[0] + 2 * ITstBoss[1] + 3 * ITstBoss[2];
  for (int stat = 0; stat < kStatCount; ++stat) {
    const auto residents = std::ranges::count(usableHabits(world), habit::kHp + stat, &HABIT::type);
    const int growth = std::abs(row->stats[stat]) * (world.statBonus[stat] / 5 + 10);
    const std::int64_t hundredths = weight * (300 * residents + growth) + world.statFractions[stat];
    world.statFractions[stat] = hundredths % 100;
    world.baseStats[stat] = std::clamp<std::int64_t>(world.baseStats[stat] + hundredths / 100,
                                                     -kMaxItemStat, kMaxItemStat);
  }
}

void sparkle(float x, float y) {
  constexpr int kRiseMark = 17;
  const float position[] = {x, y, 55555, 0};
  ef_call2D(anm::kMarkers, kRiseMark, kUntilLoopEnds, 100, 100, position, &BWadm,
            kEffect2dOnScreen);
}

void showLevelStep() {
  const ITEM& world = comd.exploredItem;
  const ITEM before = world;
  raiseExploredItem();
  sparkle(189, kPanelY + 12);
  for (int stat = 0; stat < kStatCount; ++stat) {
    if (world.stats[stat] != before.stats[stat])
      sparkle(80 + 70 * (stat % 4), 228 + 14 * (stat / 4));
  }
  if (world.habitSlots != before.habitSlots) sparkle(189, 213);
  if (ITclrT >= kShortestPopupStep) {
    mes_call(kAutomatic, 156, kAutomatic, 1, ITclrT, MjColb, GetInProgramText(text::kItemLevelUp),
             "", 0);
  }
  SEplay(se::kLevelUp);
}

class TallyWindow {
 public:
  TallyWindow(int x, int width, int height, int titleId) : x_(x), width_(width) {
    draw_window(x, 12, kWindowDepth, width, height, kMenuLevel);
    draw_window_line(x, 29, kTextDepth, width, kMenuLevel);
    DrawStrWinCenter(x, 15, kTextDepth, width, MjCol, GetInProgramText(titleId));
  }

  void addRow(int labelId, const char* format, int value, const int* colour = MjCol) {
    char shown[64];
    formatText(shown, format, value);
    DrawStr1Str2Justification(x_ + 8, y_, kTextDepth, width_ - 16, colour,
                              GetInProgramText(labelId), shown);
    y_ += kListRowHeight;
  }

  void addLine(int formatId, int value, const int* colour) {
    char shown[128];
    draw_mj(x_ + 8, y_, kTextDepth, colour, formatText(shown, GetInProgramText(formatId), value),
            kMenuLevel);
    y_ += kListRowHeight;
  }

 private:
  int x_;
  int width_;
  int y_ = 36;
};

void drawTally() {
  const int width = isJapanese() ? 226
                                 : GetStrWidth(GetInProgramText(text::kVisitEnemiesMet)) +
                                       GetStrWidth("9999") + 16;
  TallyWindow window(19, width, ITstSphere > 0 ? 149 : 132, text::kVisitResults);
  window.addRow(text::kVisitFloors, "%d", ITstFloorS_);
  window.addRow(text::kVisitEventLevels, "%d",
                ITstFloor_ - ITstFloorS_ - kLevelsPerSphere * ITstSphere, MjColr);
  if (ITstSphere > 0) window.addRow(text::kVisitSpheres, "%d", ITstSphere);
  window.addRow(text::kVisitLevels, GetInProgramText(text::kVisitLevelsGained),
                ITstFloor_ - ITstFloor);
  window.addRow(text::kVisitEnemiesMet, "%d", ITstMons);
  window.addRow(text::kVisitEnemiesDefeated, "%d", ITstMon);
  if (ITstMons <= 0) return;
  window.addRow(text::kVisitDefeatRate, GetInProgramText(text::kPercentValue),
                std::min(ITstMon * 100 / ITstMons, 100));
}

void drawBosses() {
  const int ranks = std::ranges::count_if(ITstBoss, [](int count) { return count > 0; });
  if (ranks == 0) return;
  const int width = GetStrWidth(GetInProgramText(text::kVisitGenerals)) + 16;
  TallyWindow window(461 - width, width, 25 + kListRowHeight * ranks, text::kVisitBosses);
  const int glow[] = {MjColr[0] + 2 * pulse(), MjColr[1] + pulse(), MjColr[2], MjColr[3]};
  for (int rank = 0; rank < std::ssize(ITstBoss); ++rank) {
    if (ITstBoss[rank] <= 0) continue;
    window.addLine(text::kVisitGenerals + rank, ITstBoss[rank], rank == 0 ? MjCol : glow);
  }
}

void keepItemAside() {
  DrawStrWindow(240, 24, kAutomatic, 53333, 55555, MjColr, kMenuLevel, 'c', 't',
                {GetInProgramText(text::kStorageFull), GetInProgramText(text::kItemKeptAside),
                 GetInProgramText(text::kItemKeptAsideAdvice)});
  f_on(flag::kSpareItemKept);
  comd.keptItem = comd.exploredItem;
}

void bringItemHome() {
  ITEM& world = comd.exploredItem;
  SEplay(se::kAccept);
  MakeItemStatus(&world);
  if (AddItem(kListBag, &world) < 0 && AddItem(kListWarehouse, &world) < 0) SHPitem2 = world;
  f_off(flag::kItemWorldTown);
  set_Amode(amode::kScripted);
  ev_call(event::kReloadTown, nullptr);
}

}  // namespace

bool raiseExploredItem() {
  ITEM& world = comd.exploredItem;
  ITstFloor = world.level >= kLastRisingLevel ? 0 : ITstFloor - 1;
  const bool last = ITstFloor == 0;
  if (last) applyBossBonus(world);
  if (world.level <= kLastRisingLevel) ++world.level;
  MakeItemStatus(&world);
  return last;
}

void runVisitResultsStart() {
  comd.exploredItem.floorsCleared = comd.floor;
  MakeItemStatus(&comd.exploredItem);
  SndBgm_SetVol(40, 30);
  SEplay(se::kFanfare);
  ITstFloor += ITstSphere * kLevelsPerSphere;
  ITclrT =
      ITstFloor < 1 ? kSlowestStep : std::clamp(300 / ITstFloor, kShortestPopupStep, kSlowestStep);
  ITstFloor_ = ITstFloor;
  ITstFloorS_ = ITstFloorS;
  AreaClear2();
  CMtime = kSlowestStep;
  set_Amode(amode::kVisitResults);
}

void runVisitResults() {
  drawTally();
  drawBosses();
  RenderItemStatus(&comd.exploredItem, kPanelX, kPanelY, kWindowDepth);
  CMtime = std::max(CMtime - g_pause_incframe, 0);

  if (ITstFloor > 0) {
    if (PAD::isOK()) ITclrT = kHurriedStep;
    if (CMtime > 0) return;
    CMtime = ITclrT;
    return showLevelStep();
  }
  if (get_emptyITEMs(kListBagAndWarehouse) == 0) keepItemAside();
  if (CMtime == 0 && PAD::isOK()) bringItemHome();
}
