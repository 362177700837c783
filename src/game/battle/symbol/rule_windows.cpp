/*
 * Puts the stage rules into words and draws them in the battle's rule box and in the rule table.
 * ruleName picks a table entry and passes its kind, condition and effect to a composer for the
 * language in use, while explanation builds the longer help line in the same way. Entry 0 is the
 * rule in force, and a negative entry asks for the rule before it. SendRuleTable also reads the
 * input of its mode, with the chosen row kept in listCursor.sy.
 */
#include "game/battle/symbol/rule_windows.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "game/battle/battle_state.h"
#include "game/battle/scene/battle_mode.h"
#include "game/battle/scene/command_state.h"
#include "game/battle/scene/mode_steps.h"
#include "game/battle/symbol/stage_rules.h"
#include "game/rules/campaign/campaign.h"
#include "records/ids/sounds.h"
#include "shell/draw/windows.h"
#include "shell/game_config.h"
#include "shell/text/draw_text.h"
#include "shell/text/program_text.h"
#include "shell/text/text_width.h"
#include "shell/user_buttons.h"
#include "texts/panels.h"
#include "texts/tactics.h"
#include "ui/input/mouse_areas.h"
#include "ui/menu_steps.h"
#include "ui/widgets/list_cursor.h"
#include "ui/widgets/widgets.h"

namespace {

constexpr int kTableRows = 10;
constexpr int kTableWidth = 309;
// Longer lines are cut to this many bytes before they are drawn.
constexpr std::size_t kMaxNameLength = 127;

std::string words(int id) { return GetInProgramText(id); }

// Has to hold before an entry is used as an index into the rule table or passed to conditionOf or
// effectOf.
bool isListed(int entry) { return entry >= 0 && entry < ruleTable.SunWeatherTables; }

/// What the kinds of rule that have no effect row of their own do.
std::string deedOf(int kind) {
  if (kind == rule::kStrike) return words(text::kRuleStrike);
  return words(kind == rule::kChange ? text::kRuleChange : text::kRuleVolley);
}

std::string shortName(int kind, const stcOmen2Dat& effect) {
  switch (kind) {
    case rule::kStrike:
    case rule::kChange:
    case rule::kVolley: return deedOf(kind);
    case rule::kCalm: return words(text::kRuleCalm);
    // The short Japanese name marks that the blessing goes to the foes; the English one is the
    // effect's name alone.
    case rule::kBlessFoes: return (isJapanese() ? words(text::kRuleFoesShort) : "") + effect.name;
    default: return effect.name;
  }
}

std::string englishName(int kind, const stcOmen1Dat& condition, const stcOmen2Dat& effect) {
  const std::string opening = words(text::kRuleOpening) + ' ';
  switch (kind) {
    case rule::kBless:
    case rule::kCurse: return opening + condition.name + ' ' + effect.name;
    case rule::kStrike:
    case rule::kChange:
    case rule::kVolley:
      // With kCurseAll the condition's name is left out, and the deed follows the opening
      // directly.
      if (condition.id == rule::kCurseAll) return opening + deedOf(kind);
      return opening + condition.name + words(text::kWordGap) + deedOf(kind);
    case rule::kBlessFoes: return words(text::kRuleFoes) + ' ' + effect.name;
    default: return shortName(kind, effect);
  }
}

std::string japaneseName(int kind, const stcOmen1Dat& condition, const stcOmen2Dat& effect) {
  const std::string subject = words(text::kRuleOpening) + condition.name;
  switch (kind) {
    case rule::kBless: return subject + words(text::kRuleGain) + effect.name;
    case rule::kCurse: return subject + words(text::kRuleSuffer) + effect.name;
    case rule::kStrike:
    case rule::kChange:
    case rule::kVolley: return subject + deedOf(kind);
    case rule::kBlessFoes: return words(text::kRuleFoes) + effect.name;
    case rule::kDecree:
      if (effect.id >= rule::kFirstBan && effect.id <= rule::kLastBan) {
        return words(text::kRuleBan) + effect.name;
      }
      // A decree that is not a ban needs no prefix and takes its short name.
      [[fallthrough]];
    default: return shortName(kind, effect);
  }
}

// The pieces come from the text tables without spaces of their own where `gap` is used, so English
// adds one and Japanese does not.
std::string explanation(int kind, const stcOmen1Dat& condition, const stcOmen2Dat& effect) {
  const std::string gap = isJapanese() ? "" : " ";
  const std::string picks = words(text::kRuleHelpPicks) + gap + condition.name;
  const std::string outcome = effect.name + words(text::kRuleHelpEnd);
  switch (kind) {
    case rule::kBless:
    case rule::kCurse:
      if (!isJapanese()) return picks + words(text::kRuleHelpJoin) + outcome;
      // For a condition that covers everyone, Japanese drops the part about who is picked.
      if (condition.id == rule::kBlessAll || condition.id == rule::kCurseAll) {
        return words(text::kRuleOpening) + outcome;
      }
      return picks + words(kind == rule::kBless ? text::kRuleGain : text::kRuleHelpJoin) + outcome;
    case rule::kStrike: return picks + words(text::kRuleHelpStrike);
    case rule::kChange: return picks + words(text::kRuleHelpChange);
    case rule::kVolley: return picks + words(text::kRuleHelpVolley);
    case rule::kBlessFoes:
      return words(text::kRuleHelpFoes) + gap + condition.name + words(text::kRuleHelpJoin) +
             outcome;
    case rule::kDecree: return words(text::kRuleHelpDecree) + gap + outcome;
    default: return words(text::kRuleCalm);
  }
}

std::string ruleName(int entry, bool shortForm) {
  // On the first turn no rule has come before, so a fixed text stands in for the name.
  if (entry < 0 && comd.turn == 1) return words(text::kNoRuleYet);
  // The table is read as a ring in which the previous rule stands at the end: with 10 entries, -1
  // becomes 9. An empty table leaves -1, which isListed refuses, and the name stays empty.
  if (entry < 0) entry = ruleTable.SunWeatherTables - 1;
  if (!isListed(entry)) return {};
  const int kind = ruleTable.SunWeatherTable[entry];
  if (shortForm) return shortName(kind, rule::effectOf(entry));
  const auto compose = isJapanese() ? japaneseName : englishName;
  return compose(kind, rule::conditionOf(entry), rule::effectOf(entry));
}

void drawScaled(int x, int y, const int* colour, const std::string& line, float scaleX,
                float scaleY) {
  // The shortened string is a temporary that lives until the call returns, so its c_str() must not
  // be kept.
  draw_mjEX(x, y, kTextDepth, colour, line.substr(0, kMaxNameLength).c_str(), scaleX, scaleY,
            kMenuLevel);
}

void readTableInput(int x, int y) {
  constexpr int kList = mouse_list::kStageRules;
  // The mouse areas are created once per opening. Cancelling resets them, so that the next opening
  // can place them anew.
  if (!TOUCH_EVENT::isCreateList(kList)) {
    TOUCH_EVENT::createList(kList, x, y + 29, kTableWidth, kListRowHeight, kTableRows, kTableRows);
  }
  // The cursor may come in with a row from a longer list, so it is brought into 0 to 9 before it
  // is stepped.
  listCursor.sy = std::clamp(listCursor.sy, 0, kTableRows - 1);
  if (stepCursor(listCursor.sy, kTableRows)) keyreset();
  // The table shows its ten rows at once and never scrolls, so the top row need not be remembered.
  int top = 0;
  TOUCH_EVENT::selectCom(kList, listCursor.sy, top);
  if (!cancelPressed()) return;
  answerInput(se::kCancel);
  TOUCH_EVENT::resetList(kList);
  ret_Amode();
}

}  // namespace

void SendRuleName(int x, int y, int entry, int shortForm, float scaleX, float scaleY) {
  // The short form stands on a black box, where the ink of light windows would not show.
  drawScaled(x, y, shortForm ? COL_W : MjCol, ruleName(entry, shortForm), scaleX, scaleY);
}

void SendRuleDisp(int x, int y, int depth, int unit) {
  // Without a rule symbol on the stage the whole box is left out.
  if (stageSymbol.SymbolOn != kSymbolOfRules) return;
  const bool japanese = isJapanese();
  draw_box(x, y, depth, japanese ? 105 : 111, 45, COL_BL);
  const float labelScale = japanese ? 0.5f : 0.67f;
  drawScaled(x + 4, y + 13, COL_W, words(text::kLastRule), labelScale, 0.95f);
  drawScaled(x + 4, y + 28, COL_W, words(text::kCurrentRule), labelScale, 0.95f);
  const int nameX = x + (japanese ? 22 : 28);
  // The -1 asks ruleName for the previous rule, and the 0 below for the one in force.
  SendRuleName(nameX, y + 13, -1, 1, 0.67f, 0.95f);
  SendRuleName(nameX, y + 28, 0, 1, 0.67f, 0.95f);

  // The button is shown while no unit is given, and the title then starts at 18 instead of 4 to
  // make room for it.
  if (unit == kNoUnit) {
    draw_btn(x + 2, y, kTextDepth, 12, 12, COL_W, button_kind::kConfirm, kMenuLevel);
  }
  drawScaled(x + (unit == kNoUnit ? 18 : 4), y + 2, COL_W, words(text::kRuleTableTitle), 0.7f,
             0.7f);
}

void SendRuleHelp(int, int, int entry) {
  // A row past the end of the table gets an empty help line, which keeps effectOf from being asked
  // for a missing entry.
  if (!isListed(entry)) return pr_help("");
  pr_help(
      explanation(ruleTable.SunWeatherTable[entry], rule::conditionOf(entry), rule::effectOf(entry))
          .c_str());
}

void SendRuleTable(int x, int y) {
  // Input comes first so that the cursor and help below show the row chosen in this frame. After a
  // cancel the table is still drawn once more.
  readTableInput(x, y);

  draw_window(x, y, kWindowDepth, kTableWidth, 201, kMenuLevel);
  draw_window_line(x, y + 21, kWindowDepth + 1, kTableWidth, kMenuLevel);
  DrawStrWinCenter(x, y + 6, kTextDepth, kTableWidth, MjCol,
                   GetInProgramText(text::kRuleTableTitle));
  for (int row = 0; row < kTableRows; ++row) {
    // The offset 29 and the row height must match the mouse list in readTableInput and the cursor
    // below, or clicks would land on the wrong row. Rows without an entry show their number and no
    // name.
    const int rowY = y + 29 + kListRowHeight * row;
    drawScaled(x + 8, rowY, MjCol, std::to_string(row + 1), 1, 1);
    SendRuleName(x + 46, rowY, row, 0, 1, 1);
  }
  yubi(x + 8, y + 29 + kListRowHeight * listCursor.sy, kTextDepth);
  SendRuleHelp(x + 46, y + 196, listCursor.sy);
}
