/*
 * Draws the panels that describe an item, a resident or a senator. The two item panels share the
 * heading and the two value columns; the large one adds a list of residents, four to a page,
 * turned by button or click. The page is held in the shared RISmode and is brought back into range
 * on each draw, so it may carry over from one item to another. A resident's details come partly
 * through the scratch INT2 to INT4, which is why those are copied right after the call that fills
 * them.
 */
#include "game/units/menus/item_panels.h"

#include <algorithm>

#include "game/rules/campaign/campaign.h"
#include "game/rules/item/creation.h"
#include "game/rules/scratch.h"
#include "game/rules/tables.h"
#include "game/units/menus/unit_panel.h"
#include "library/draw/sprites.h"
#include "records/ids/habits.h"
#include "records/ids/sounds.h"
#include "shell/draw/depths.h"
#include "shell/draw/numbers.h"
#include "shell/draw/skin_draw.h"
#include "shell/draw/system_textures.h"
#include "shell/game_config.h"
#include "shell/input/pad.h"
#include "shell/script_operands.h"
#include "shell/text/draw_text.h"
#include "shell/text/text_width.h"
#include "texts/panels.h"
#include "ui/input/mouse_areas.h"
#include "ui/menu_steps.h"
#include "ui/widgets/menu_parts.h"

namespace {

constexpr int kResidentsPerPage = 4;

void print(int x, int y, long long value) {
  printStNumS(x, y, kTextDepth, COL_W, value, kMenuLevel);
}

void drawSlash(int x, int y) {
  drawSkinSprite(sprite::kSmallSlash, classic_sprite::kSmallSlash, &NumTex, x, y, kTextDepth, 6, 6,
                 COL_W, kMenuLevel);
}

// The width is also the width cut from the texture, so 203 shows just the left part of the
// 442-pixel frame.
void drawClassicFrame(int x, int y, int width) {
  Vel2d::RenderPalette(&StatTex, ColorBytes(COL_W), x + 4, y, kInsetDepth, width, 77, 0, 0, width,
                       77, 0, kMenuLevel, Vel2d::kBlendUnchanged);
  if (!isJapanese()) return;
  constexpr PictureLabel kLabels[] = {{7, 21, text::kPanelRarityLabel},
                                      {107, 21, text::kPanelLevelLabel},
                                      {107, 30, text::kPanelResidentsLabel},
                                      {107, 39, text::kPanelMoveLabel}};
  drawPictureLabels(x + 4, y, kLabels, 0.6f);
}

// Empty habits are not counted. runResidents uses the result as the end of its slot walk, so
// filled habits need to come before empty ones for the last of them to be listed.
int residentCount(const ITEM& item) {
  return std::ranges::count_if(usableHabits(item), [](const HABIT& h) { return h.type != 0; });
}

void drawHeading(const ITEM& item, int x, int y, int depth) {
  const int wide = item_name(&item, x + 8, y + 4, depth, kItemNameWhite, 0);
  // Follows the end of the name. With a normal icon a 60-pixel name runs from x + 22 to x + 82 and
  // the mark stands at x + 88; with a wide icon the name ends at x + 85 and the mark moves to x +
  // 94.
  const int markX = x + GetStrWidth(item.name) + 6 * wide + 28;
  if (item.rarityClass == kRarityRare) {
    menu::drawIcon(sprite::kRareMark, {168, 96, 32, 32}, markX, y + 2, depth, 14, 14);
  } else if (item.rarityClass == kRarityLegendary) {
    menu::drawIcon(sprite::kLegendaryMark, {200, 96, 32, 32}, markX, y + (isNewSkin() ? 2 : 3),
                   depth, 14, 14);
  }
}

/// Returns the x of the slash between the residents and their places.
int drawValues(const ITEM& item, int x, int y, int rarity) {
  // One entry per printed line: the offset from the panel's top, then the left and right values.
  // The rarity is a parameter because only the large panel adds the item's shift to it.
  const struct {
    int y, left, right;
  } rows[] = {{21, rarity, item.level},
              {30, item.stats[kStatHp], item.habitSlots},
              {39, item.stats[kStatSp], item.moveBonus},
              {49, item.stats[kStatAtk], item.stats[kStatDef]},
              {58, item.stats[kStatInt], item.stats[kStatRes]},
              {67, item.stats[kStatHit], item.stats[kStatSpd]}};
  for (const auto& row : rows) {
    print(x + 95, y + row.y, row.left);
    print(x + 196, y + row.y, row.right);
  }
  // Makes room for the number of places, 10 pixels a digit place. When get_place gives 2, the
  // resident count is printed at x + 170 and the slash belongs at x + 179.
  const int placesWidth = 10 * get_place(item.habitSlots);
  print(x + 190 - placesWidth, y + 30, residentCount(item));
  return x + 199 - placesWidth;
}

void turnResidentPage(int x, int y, int pages) {
  constexpr int kArea = mouse_area::kItemPanelPage;
  // The area is added only while none is reported for it, so repeated frames do not add it again.
  if (!TOUCH_EVENT::isMouseEvent(kArea)) {
    TOUCH_EVENT::addMouseEventRect(kArea, x + 390, y + 65, 26, 14, Touch::kLeftButton);
  }
  if (pages > 1 && (pressed(pad::kSelect) || clicked(kArea))) {
    answerInput(se::kPage);
    if (++RISmode >= pages) RISmode = 0;
  }
  // RISmode may come from an item with more pages: page 2 on an item with a single page becomes 0.
  // This needs pages to be at least 1, which runResidents ensures.
  RISmode = std::clamp(RISmode, 0, pages - 1);
}

void drawResident(const ITEM& item, const HABIT& resident, int x, int y) {
  const int level = getHBst(&resident);
  // INT2 is filled by getHBst, so it is read before the drawing calls get a chance to reuse the
  // scratch.
  const bool subdued = INT2 != 0;
  menu::drawIcon(subdued ? sprite::kResidentSubdued : sprite::kResident, {232, subdued ? 112 : 96},
                 x + 210, y + 5, kTextDepth, 12, 12);
  // Such a resident shows the name of the roster unit it refers to. An index outside the roster
  // falls back to the general name of its type.
  const bool isPartner = resident.type == habit::kSecondPartner && item.secondPartner < kRosterSize;
  menu::write(x + 226, y + 4,
              isPartner ? comd.roster[item.secondPartner].name : habitName(resident.type), COL_W);
  print(x + 424, y + 7, level);
}

void runResidents(const ITEM& item, int x, int y) {
  const int count = residentCount(item);
  // Rounds up and never gives 0: no residents or 4 make one page, 5 make two.
  const int pages = std::max(count - 1, 0) / kResidentsPerPage + 1;
  turnResidentPage(x, y, pages);

  print(x + 419, y + 66, RISmode + 1);
  print(x + 435, y + 66, pages);
  drawSlash(x + 428, y + 67);
  draw_btn(x + 390, y + 65, kTextDepth, 26, 14, COL_W, button_kind::kSelect, kMenuLevel);

  // With 6 residents, page 1 starts at slot 4 and draws slots 4 and 5 on the first two lines.
  const int first = RISmode * kResidentsPerPage;
  for (int slot = first; slot < std::min(first + kResidentsPerPage, count); ++slot) {
    const HABIT& resident = item.habits[slot];
    if (resident.type != 0) drawResident(item, resident, x, y + menu::kRow * (slot - first));
  }
}

}  // namespace

// An unknown type takes the name in the table's first row, and an empty table gives an empty
// string, so the result is null only if a row's own name is.
const char* habitName(int type) {
  const stcHabitDat* row = HJgetAD(type);
  if (row) return row->name;
  return std::ssize(gameTables().HJdat) > 0 ? gameTables().HJdat[0].name : "";
}

// An empty item returns before the residents are handled, so the page button is not read for it.
// drawValues must run before the slash, whose x it returns.
void RenderItemStatus(const ITEM* item, int x, int y, int depth) {
  if (item->id == 0) return;
  if (isNewSkin()) {
    NEW_UI::draw_ItemStatus(x + 4, y, kInsetDepth, COL_W, WinPal);
  } else {
    drawClassicFrame(x, y, 442);
  }
  drawHeading(*item, x, y, depth);
  drawSlash(drawValues(*item, x, y, item->rarity + item->rarityShift), y + 31);
  runResidents(*item, x, y);
}

// Uses the classic frame under both skins and prints the rarity without its shift. It leaves
// RISmode alone.
void RenderItemStatus2(const ITEM* item, int x, int y, int depth) {
  if (item->id == 0) return;
  drawClassicFrame(x, y, 203);
  drawHeading(*item, x, y, depth);
  const int slashX = drawValues(*item, x, y, item->rarity);
  sp_renderP(&NumTex, COL_W, slashX, y + 31, kTextDepth, 6, 6, 132, 0, 12, 12, 0, kMenuLevel);
}

void RenderHBstatus2(int x, int y, const HABIT* habit, int) {
  const int level = getHBst(habit);
  // Saved before getHBst2 runs, because that call reports through the same scratch: the look in
  // INT3 and the name's offset in INT4.
  const bool subdued = INT2 != 0;
  getHBst2(habit);
  const int look = INT3;
  // The name is found by its offset into one block of text; while the block is not loaded the line
  // stays blank.
  const char* name = gameTables().NAMEad ? gameTables().NAMEad + INT4 : "";

  draw_window(x, y, kResidentDepth, 179, 59, kMenuLevel);
  menu::write(x + 8, y + 3, name, COL_TS, kResidentTextDepth);
  draw_window_line(x, y + 17, kResidentInsetDepth, 179, kMenuLevel);
  menu::drawClassFace(look, x + 6, y + 23, kResidentInsetDepth, 16);
  menu::write(x + 22, y + 24, habitName(habit->type), COL_TS, kResidentTextDepth);
  printS1(x + 167, y + 29, kResidentTextDepth, COL_TS, level, kMenuLevel);
  menu::write(x + 22, y + 41, subdued ? text::kResidentTamed : text::kResidentUnruly,
              subdued ? COL_Bw : COL_Rw, kResidentTextDepth);
}

void RenderOBStatus(const OBSTATUS* member, int x, int y, int depth) {
  // Strips of the number texture that join without gaps: 21 + 32 = 53, 53 + 16 = 69 and 69 + 8 =
  // 77. A changed height means moving the strips below it.
  constexpr struct {
    int y, u, v, height;
  } kLabels[] = {{21, 0, 136, 32}, {53, 32, 152, 16}, {69, 0, 168, 8}, {77, 32, 168, 8}};
  draw_window(x, y, depth, 200, 148, kMenuLevel);
  menu::write(x + 8, y + 3, member->name, COL_TS, depth + 1000);
  sp_renderP(&Waku, COL_W, x + 2, y + 15, depth + 1000, 193, 8, 8, 8, 7, 8, WinPal, kMenuLevel);
  for (const auto& label : kLabels) {
    sp_renderP(&NumTex, COL_TS, x + 8, y + label.y, depth + 1000, 26, label.height, label.u,
               label.v, 26, label.height, 0, kMenuLevel);
  }
}
