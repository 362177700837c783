/*
 * Builds the text and settings of a unit's name panel and passes them to drawUnitPanel. For a map
 * unit, RenderName first renews the cached equipment names if the panel was away, then picks an
 * assembly line or an ordinary title, and after the panel adds a vote stamp or a box for a carried
 * effect. g_RenderNameItemNameFlg is shared with other code: it is raised before the panel is
 * drawn and lowered straight after. The other two entry points work from a STATUS alone and leave
 * the cache and flag untouched.
 */
#include "game/units/menus/name_panels.h"

#include <algorithm>

#include "game/battle/battle_state.h"
#include "game/rules/campaign/campaign.h"
#include "game/script/script.h"
#include "game/units/map_unit.h"
#include "game/units/menus/unit_panel.h"
#include "records/ids/classes.h"
#include "records/ids/sprites.h"
#include "shell/draw/depths.h"
#include "shell/frame_count.h"
#include "shell/text/format_text.h"
#include "shell/text/item_name_cache.h"
#include "shell/text/program_text.h"
#include "shell/text/text_width.h"
#include "texts/panels.h"
#include "ui/widgets/list_cursor.h"
#include "ui/widgets/menu_parts.h"

namespace {

constexpr std::size_t kTitleLimit = 255;
constexpr int kFirstAssemblyStage = 21000;
constexpr int kLastAssemblyStage = 21099;
/// The entries of the item-name cache that belong to the panel's equipment.
constexpr int kFirstCacheEntry = 14;

// The frame in which RenderName last got as far as the cache check.
std::uint64_t g_u64OldRenderItemNameFrameCnt;

// Keeps the cache while the panel is drawn in consecutive frames. Last drawn in frame 10, it is
// kept in frame 11 (11 < 11 fails) and cleared in frame 12. Further calls within one frame clear
// nothing.
void dropStaleItemNames() {
  if (g_u64OldRenderItemNameFrameCnt + 1 < gu64FrameCnt) {
    for (int slot = 0; slot < kEquipmentSlots; ++slot) gClearDrawTextCache(kFirstCacheEntry + slot);
    g_RenderNameItemNameFlg = 1;
  }
  g_u64OldRenderItemNameFrameCnt = gu64FrameCnt;
}

bool sitsInAssembly(const CHARACTER& unit) {
  return comd.mapKind == kMapAssembly && unit.side != kSidePlayer &&
         unit.objectKind == kObjectNone && comd.currentStage.id >= kFirstAssemblyStage &&
         comd.currentStage.id <= kLastAssemblyStage;
}

// Only the exact weights 1, 5 and 10 have their own rank; a weight of 3 gets the grand title just
// as 20 does.
int senatorFormat(int voteWeight) {
  switch (voteWeight) {
    case 1: return text::kJuniorSenator;
    case 5: return text::kSeniorSenator;
    case 10: return text::kElderSenator;
    default: return text::kGrandSenator;
  }
}

// The order of the tests matters: a town monster is an onlooker even if it has a senator record,
// and the record must be known to exist before its vote weight is read. A swayed value other than
// 0 or 1 gives an empty line.
std::string assemblyLine(const CHARACTER& unit) {
  const STATUS& status = *unit.status;
  char line[kTitleLimit + 1];
  const auto named = [&](int format) {
    return formatText(line, GetInProgramText(format), status.name);
  };
  if (status.classId >= cls::kTownMonsterFirst && status.classId <= cls::kTownMonsterLast) {
    return named(text::kAssemblyOnlooker);
  }
  if (!unit.senator) {
    return unit.geoEffect != 0 ? carriedEffectLine(unit, text::kColouredSymbol, text::kPlainSymbol)
                               : titleLine(unit, RankStyle::kSpaced, kTitleLimit);
  }
  if (status.swayed == 0) return named(senatorFormat(unit.senator->voteWeight));
  return status.swayed == 1 ? named(text::kSwayedSenator) : "";
}

// A value other than 1 or 0 leaves the panel without a stamp.
void drawVote(int x, int y, int vote) {
  constexpr int kAngle = 335;
  if (vote == 1) {
    drawStamp(sprite::kVoteYes, classic_sprite::kVoteYes, x - 5, y + 29, 42, 26, kAngle, New_B);
  } else if (vote == 0) {
    drawStamp(sprite::kVoteNo, classic_sprite::kVoteNo, x - 5, y + 29, 42, 26, kAngle, New_R);
  }
}

// Stands at a fixed height and takes only x from the caller. The box is at least 181 wide and
// grows with longer text; RenderName passes the width on.
int drawCarriedEffect(int x, const CHARACTER& unit) {
  const std::string line =
      carriedEffectLine(unit, text::kCarriesColouredEffect, text::kCarriesEffect);
  const int width = std::max(GetStrWidth(line.c_str()) + menu::kPadding, 181);
  draw_box(x + 4, 154, kTextDepth, width, 21, COL_BL);
  menu::write(x + 8, 157, line.c_str(), COL_W, kPointerDepth);
  return width;
}

}  // namespace

void RenderName2ST(int x, int y, const STATUS* unit) {
  if (!unit) return;
  // Kept in a local because the panel is given a pointer to its characters, which must stay valid
  // until drawUnitPanel returns.
  const std::string title = titleLine(*unit, unit->side, RankStyle::kNone, 63);
  UnitPanel panel = panelFor(*unit, nullptr, title.c_str());
  panel.colourSide = unit->side;
  panel.faceDepth = kOffMapFaceDepth;
  drawUnitPanel(x, y, panel);
}

// Returns the width of the carried-effect box, or 0 when none is drawn. A seated unit returns
// early and so never gets that box.
int RenderName(int x, int y, const CHARACTER* unit, int, int noMarker) {
  if (!unit || !unit->status) return 0;
  // While talk is open the flag is raised on each call, not just after a gap in drawing.
  if (script.talkOpen) g_RenderNameItemNameFlg = 1;
  dropStaleItemNames();

  const bool seated = sitsInAssembly(*unit);
  const std::string title =
      seated ? assemblyLine(*unit) : titleLine(*unit, RankStyle::kSpaced, kTitleLimit);
  UnitPanel panel = panelFor(*unit->status, unit, title.c_str());
  panel.throwRange = unit->throwRange;
  drawUnitPanel(x, y, panel);
  g_RenderNameItemNameFlg = 0;

  if (seated) {
    if (!noMarker && unit->geoEffect == 0 && unit->senator) drawVote(x, y, unit->vote);
    return 0;
  }
  if (unit->geoEffect == 0 || cls::isGeoSymbol(unit->status->classId)) return 0;
  return drawCarriedEffect(x, *unit);
}

void RenderCharName(int x, int y, int depth, const STATUS* unit, int n) {
  if (!unit) return;
  menu::drawFace(*unit, x, y, depth, 16);
  menu::write(x + 22, y + 1, n < kShowTitle ? unit->name : unit->title, MjCol, depth);
  // The level ignores the depth argument and is drawn at kTextDepth.
  printS1L(x + 150, y + 5, kTextDepth, MjCol, unit->level);
}
