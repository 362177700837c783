/*
 * Runs two successive menus: the list of the selected unit's skills, then the choice of size for a
 * skill whose area has no fixed shape. B_magic takes input, and choose either refuses, carries out
 * the geo reshuffle at once, or lets aim fill aimedSkill and open the next mode. B_magic1 finds
 * the skill again through aimedSkill.MGno and reads the number of sizes that aim left in
 * battleMenus. Both handle input before drawing, so the menu is still drawn on the frame that
 * leaves it.
 */
#include "game/battle/menu/skill_menu.h"

#include <algorithm>

#include "game/battle/action/partners.h"
#include "game/battle/battle_state.h"
#include "game/battle/menu/menu_steps.h"
#include "game/battle/scene/battle_mode.h"
#include "game/battle/scene/command_state.h"
#include "game/battle/scene/mode_steps.h"
#include "game/rules/campaign/campaign.h"
#include "game/rules/campaign/flags.h"
#include "game/rules/combat/modifiers.h"
#include "game/rules/id_range.h"
#include "game/rules/scratch.h"
#include "game/rules/tables.h"
#include "game/rules/unit/experience.h"
#include "game/rules/unit/skills.h"
#include "game/rules/world_camera.h"
#include "game/units/grid/geo_panels.h"
#include "game/units/menus/info_windows.h"
#include "game/units/scene_objects.h"
#include "game/units/sound.h"
#include "library/random.h"
#include "records/ids/classes.h"
#include "records/ids/flags.h"
#include "records/ids/pad.h"
#include "records/ids/skills.h"
#include "records/ids/sounds.h"
#include "shell/debug_switches.h"
#include "shell/draw/depths.h"
#include "shell/draw/numbers.h"
#include "shell/draw/skin_draw.h"
#include "shell/draw/system_textures.h"
#include "shell/game_config.h"
#include "shell/script_operands.h"
#include "shell/text/format_text.h"
#include "shell/text/program_text.h"
#include "shell/text/text_width.h"
#include "texts/battle_menus.h"
#include "texts/battle_scene.h"
#include "ui/input/mouse_areas.h"
#include "ui/widgets/list_cursor.h"
#include "ui/widgets/widgets.h"

namespace {

using namespace battle_menu;

constexpr int kVisibleSkills = 8;
constexpr int kSizesInColumn = 4;

/// One entry of a unit's skill list.
struct Skill {
  // Members are initialised in the order of their declaration, and rowOf(id()) reads owner and
  // slot. Both must therefore stay declared above row.
  Skill(const STATUS& unit, int listSlot) : owner(unit), slot(listSlot), row(rowOf(id())) {}

  // An id without a table row gets a zeroed one, so that row can always be a reference.
  static const stcMagicDat& rowOf(int skillId) {
    static constexpr stcMagicDat kUnknown{};
    const stcMagicDat* found = MAGICgetAD(skillId);
    return found ? *found : kUnknown;
  }

  int id() const { return owner.skillIds[slot]; }
  int level() const { return owner.skillLevels[slot]; }
  int cost(int size = 1) const { return get_magicsp(&owner, id(), size); }

  const STATUS& owner;
  int slot;
  const stcMagicDat& row;
};

// Some skills work only in the item world. The reshuffle also works only until reshuffleGeoPanels
// sets MG901.
bool suitsPlace(int skillId) {
  const bool inItemWorld = comd.mapKind == kMapItemWorld;
  switch (skillId) {
    case skill::kGeoReshuffle: return inItemWorld && skillsUsedOnce.MG901 == 0;
    case skill::kPlayerPrizeSkill:
    case skill::kShatterSymbol:
    case skill::kBlink: return inItemWorld;
    default: return true;
  }
}

// The cost is passed in, not worked out here, because choose charges 0 while kFreeSkills is set.
bool isUsable(const Skill& skill, int cost) {
  const int weapon = skill.row.weaponType;
  return cost <= skill.owner.sp && (weapon == kWeaponNone || weapon == skill.owner.weaponType) &&
         suitsPlace(skill.id());
}

// A carry is recorded on both units, so both links are cut together; otherwise one unit would
// still point at the other. A holder who is being carried in turn keeps the carried pose.
void dropCarriedSymbols() {
  for (CHARACTER& symbol : Bchr) {
    if (!symbol.active || symbol.holderIdx < 0 || !cls::isGeoSymbol(symbol.status->classId))
      continue;
    CHARACTER& holder = Bchr[symbol.holderIdx];
    holder.carryIdx = kNoUnit;
    holder.poseNo = holder.holderIdx >= 0 ? kPoseCarried : kPoseIdle;
    symbol.holderIdx = kNoUnit;
  }
}

/// The one skill that needs no target and acts at once.
void reshuffleGeoPanels(CHARACTER& unit, int cost) {
  // With MUGEN set the unit isn't marked as having acted, but the SP is still spent.
  if (!MUGEN) unit.actState = kActed;
  SEplay(se::kRumble);
  BWadm.setvib(8, 15);
  skillsUsedOnce.MG901 = 1;
  unit.status->sp -= cost;
  mgxp_get(unit.status, skill::kGeoReshuffle);
  MagicLvUp(unit.status);
  set_Amode(amode::kField);
  dropCarriedSymbols();
  // Integer division makes two equal halves of ten values: 0 to 4 give 0, and 5 to 9 give 1.
  const int fewColours = Frandom(10) / 5;
  put_GE2(1, unit.status->level, fewColours, 0);
}

void openArea() {
  aimedSkill.AddPanelT = -1;
  go_Amode(amode::kSkillArea);
}

// Uses groundY rather than pos.y, so the cursor goes to the ground height even if the unit itself
// is above it.
void returnCursor(const CHARACTER& unit, int frames) {
  sceneObjects.Bcp.moveto(unit.pos.x, unit.groundY, unit.pos.z, frames);
}

// Prepares the aiming. A skill with a shape of its own has its range in the table and goes
// straight to the area; shapes count from 1 there and from 0 in MGss, so shape 3 becomes 2. A
// skill with shape 0 goes to the size menu first, starting at the smallest size.
void aim(const CHARACTER& unit, const Skill& chosen) {
  SEplay(se::kAccept);
  aimedSkill.MGhu = chosen.row.heightUp;
  aimedSkill.MGhd = chosen.row.heightDown;
  aimedSkill.MGlentype = chosen.row.rangeKind;
  if (chosen.row.shape != 0) {
    aimedSkill.MGss = chosen.row.shape - 1;
    aimedSkill.MGlen = chosen.row.range;
    if (chosen.id() == skill::kBlink)
      aimedSkill.MGlen += tst_skill_val(unit.status, skill::kBlinkReach);
    openArea();
    returnCursor(unit, 0);
    return;
  }
  // getMGwh answers through the scratch variables: the number of sizes in INT1 and the reach in
  // INT2. They are copied before the calls below, which might use the scratch too.
  getMGwh(unit.status, chosen.level());
  battleMenus.MGssmax = INT1;
  aimedSkill.MGlen = INT2;
  aimedSkill.MGlen += tst_skill_val(unit.status, skill::kSpellReach) +
                      get_near_playerunit_skillval(&unit, skill::kNeighbourSpellReach);
  aimedSkill.MGss = 0;
  go_Amode(amode::kSkillSize);
}

void choose(CHARACTER& unit, const Skill& chosen) {
  // The slot is kept rather than the skill's id, because B_magic1 needs it to rebuild the Skill.
  aimedSkill.MGno = chosen.slot;
  const int cost = f_get(flag::kFreeSkills) ? 0 : chosen.cost();
  // A refusal leaves the mode and the list's mouse areas as they are, so the player can choose
  // again.
  if (!isUsable(chosen, cost)) return SEplay(se::kRefuse);

  if (chosen.id() == skill::kGeoReshuffle) {
    reshuffleGeoPanels(unit, cost);
  } else {
    aim(unit, chosen);
  }
  aimedSkill.MGrot = quarterOfFacing(unit.shownFacing);
  TOUCH_EVENT::resetMouseEventMagicList();
}

void drawHeading(int id, int classicId, int x) {
  drawSkinSprite(id, classicId, &Stex1, x, 16, kTextDepth, 28, 8, COL_W, kMenuLevel);
}

void drawSpLabel(int x) {
  drawSkinSprite(sprite::kSmallSp, classic_sprite::kSmallSp, &NumTex, x, 17, kTextDepth, 16, 8,
                 MjCol, kMenuLevel);
}

// Shows experience within the current level, not the total. If this level begins at 100 and the
// next at 250, a total of 180 gives 80 out of 150. The gauge is capped at the span, but the
// printed number isn't.
void drawRow(const Skill& skill, const SkillColumns& list, int y) {
  const int cost = skill.cost();
  drawLine(list.x + 8, y, skill.row.name, inkFor(isUsable(skill, cost)));

  const int reached = get_mgxp(&skill.owner, skill.id(), skill.level());
  const int span = get_mgxp(&skill.owner, skill.id(), skill.level() + 1) - reached;
  const int earned = skill.owner.skillExp[skill.slot] - reached;
  RenderGauge2(list.expX, y + 3, kOnWindowDepth, 90, std::min(earned, span), span, COL_W);
  print2L(list.expX + 2, y + 2, kTextDepth, COL_W, earned);
  print2(list.expX + 106, y + 2, kTextDepth, COL_W, skill.level(), kMenuLevel);
  print2(list.expX + 146, y + 2, kTextDepth, COL_W, cost, kMenuLevel);
}

void drawList(const STATUS& unit, const short* slots, int count) {
  const SkillColumns list = skillColumns();
  const int shown = std::min(count, kVisibleSkills);
  const int height = kRowHeight * shown + 15;
  drawWindow(list.x, 12, list.width, height);
  WinScrollBar(list.x + list.width, 12, kWindowDepth, 16, height, skillCursor.mgy_, shown, count);
  // These headings sit 8 pixels left of the level and cost positions in drawRow, 98 against 106
  // and 138 against 146, so the two functions must be changed together.
  drawHeading(sprite::kLabelExp, classic_sprite::kLabelExp, list.expX);
  drawHeading(sprite::kLabelLevel, classic_sprite::kLabelLevel, list.expX + 98);
  drawHeading(sprite::kLabelSp, classic_sprite::kLabelSp, list.expX + 138);
  for (int i = 0; i < shown; ++i)
    drawRow({unit, slots[skillCursor.mgy_ + i]}, list, 26 + kRowHeight * i);
  pr_UpDown(list.x, 12, list.width, height, skillCursor.mgy_, shown, count);
  yubi(list.x + 8, 26 + kRowHeight * skillCursor.mgy, kTextDepth);
}

bool gainsFromStaff(int skillId) {
  return skillId < skill::kMonsterSkillFirst && !inAnyRange(skill::kUnaffectedByStaff, skillId);
}

void drawHeightReach(int x, int y, const int* colour, int label, int height) {
  char amount[32];
  DrawStr1Str2Justification(x, y, kTextDepth, 99, colour, GetInProgramText(label),
                            formatText(amount, GetInProgramText(text::kHeightAmount), height));
}

void drawDetails(const Skill& skill) {
  const int x = isJapanese() ? 346 : 360;
  drawWindow(x, 12, 115, 17);
  drawSpLabel(x + 8);
  print2(x + 100, 16, kTextDepth, COL_W, skill.owner.sp, kMenuLevel);

  const int* colour = inkFor(isUsable(skill, skill.cost()));
  drawWindow(x, 29, 115, 61);
  drawHeightReach(x + 8, 34, colour, text::kReachUp, skill.row.heightUp);
  drawHeightReach(x + 8, 51, colour, text::kReachDown, skill.row.heightDown);
  drawText(x + 8, 68, text::kHeightReachCaption, colour);
  if (gainsFromStaff(skill.id())) {
    // The last argument packs two yes-or-no answers: 1 for a skill that is neither spell nor heal,
    // plus 2 for one with its own shape. A shaped skill of another category gives 3, an unshaped
    // spell 0.
    const bool fixedPower = skill.row.category != kSkillSpell && skill.row.category != kSkillHeal;
    renderaRodLV(x, 90, &skill.owner, (fixedPower ? 1 : 0) + (skill.row.shape != 0 ? 2 : 0));
  }

  if (isJapanese()) {
    pr_help(skill.row.description);
  } else {
    pr_help4(skill.row.description, 5, 237);
  }
}

// Not stepCursor: left and right jump a column, and a step past either end lands on the other
// end itself, not on the size that going round would reach.
void moveSizeCursor() {
  if (takeDirection(pad::kUp)) --aimedSkill.MGss;
  if (takeDirection(pad::kDown)) ++aimedSkill.MGss;
  // The sizes run down columns of four, so a sideways step is four entries. With 7 sizes, right
  // from index 5 gives 9 and ends at 0, while left from 2 gives -2 and ends at 6.
  if (takeDirection(pad::kLeft)) aimedSkill.MGss -= kSizesInColumn;
  if (takeDirection(pad::kRight)) aimedSkill.MGss += kSizesInColumn;
  followPointer(aimedSkill.MGss, mouse_area::kSkillSizes);
  if (aimedSkill.MGss < 0) aimedSkill.MGss = battleMenus.MGssmax - 1;
  if (aimedSkill.MGss >= battleMenus.MGssmax) aimedSkill.MGss = 0;
}

void drawSizes(const Skill& skill, int cost) {
  const int sp = skill.owner.sp;
  int affordable = 0;
  // Each comparison adds 1 or 0, which counts the sizes that the unit's SP can pay for.
  for (int size = 1; size <= battleMenus.MGssmax; ++size) affordable += skill.cost(size) <= sp;
  RenderJyouka(19, 12, &skill.owner, 1, battleMenus.MGssmax, affordable);

  drawSpLabel(27);
  drawSkinSprite(sprite::kSmallSlash, classic_sprite::kSmallSlash, &NumTex, 117, 18, kTextDepth, 6,
                 6, MjCol, kMenuLevel);
  printS1(109, 16, kTextDepth, cost > sp ? MjColr : MjCol, cost, kMenuLevel);
  printS1(116 + 8 * get_place(sp), 16, kTextDepth, MjCol, sp, kMenuLevel);
  // Index 5 lies in column 1, row 1, so the finger is drawn at 61, 67.
  yubi(27 + 34 * (aimedSkill.MGss / kSizesInColumn), 35 + 32 * (aimedSkill.MGss % kSizesInColumn),
       kTextDepth);
  pr_help(GetInProgramText(text::kChooseAreaHelp));
}

}  // namespace

// Both layouts leave 162 pixels from expX to the window's right edge, the room that drawRow needs
// for gauge, level and cost. A name width of 100 gives a width of 278 and an expX of 121: 5 + 278
// - 121 = 162.
SkillColumns skillColumns() {
  if (isJapanese()) return {19, 298, 155};
  const int nameWidth = widthOf(text::kSkillListWidestLabel);
  return {5, nameWidth + 178, nameWidth + 21};
}

void B_magic() {
  CHARACTER& unit = selectedUnit();
  // get_magics fills this with slot numbers, not skill ids. The zeros let selected be built for a
  // unit without skills; it then refers to slot 0, and the count checks below keep it from being
  // chosen or drawn.
  short slots[kMaxSkills] = {};
  const int count = get_magics(unit.status, slots, 0);
  TOUCH_EVENT::setMouseEventMagicList(count);
  browse(skillCursor.mgy, skillCursor.mgy_, count, kVisibleSkills, mouse_list::kBattleSkills);
  TOUCH_EVENT::scrollCom(mouse_scroll::kBattleSkills, skillCursor.mgy, skillCursor.mgy_);
  const Skill selected(*unit.status, slots[skillCursor.mgy_ + skillCursor.mgy]);

  if (closeOnCancel()) {
    TOUCH_EVENT::resetMouseEventMagicList();
  } else if (count > 0 && takeListConfirm(mouse_list::kBattleSkills)) {
    choose(unit, selected);
  }

  drawList(*unit.status, slots, count);
  if (count > 0) drawDetails(selected);
}

void B_magic1() {
  const CHARACTER& unit = selectedUnit();
  const Skill skill(*unit.status, aimedSkill.MGno);
  TOUCH_EVENT::setMouseEventMagicRange(battleMenus.MGssmax);
  moveSizeCursor();
  // Sizes count from 1 but MGss from 0. The cost is taken after the cursor has moved, so the check
  // and the drawing both use the new size.
  const int cost = skill.cost(aimedSkill.MGss + 1);

  if (takeConfirm(mouse_area::kSkillSizes.box)) {
    const bool affordable = cost <= unit.status->sp;
    SEplay(affordable ? se::kAccept : se::kRefuse);
    // If the SP falls short, the menu stays open with its mouse areas, so a smaller size can be
    // tried.
    if (affordable) {
      openArea();
      TOUCH_EVENT::resetMouseEventMagicRange();
    }
  } else if (closeOnCancel()) {
    returnCursor(unit, 15);
    TOUCH_EVENT::resetMouseEventMagicRange();
  }
  drawSizes(skill, cost);
}
