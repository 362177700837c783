/*
 * Copies names and titles from the game tables into the fixed-size fields of the campaign record.
 * refreshNamesFromJob walks the roster, the bag, the warehouse, the kept item and the senate, and
 * sends each unit with a class through refreshNames, which goes on to its equipment. The copies
 * all end in setName.
 */
#include "ui/name_language.h"

#include <algorithm>
#include <cstring>
#include <span>

#include "game/rules/campaign/campaign.h"
#include "game/rules/campaign/progress.h"
#include "game/rules/tables.h"
#include "shell/game_config.h"
#include "shell/text/program_text.h"
#include "texts/unit_titles.h"

namespace LANGUAGE_CONVERSION {
namespace {

/// By title type, from 1.
constexpr int kTitleTexts[] = {text::kFirstHonourTitle,  text::kSecondHonourTitle,
                               text::kThirdHonourTitle,  text::kPirateSlayerTitle,
                               text::kFourthHonourTitle, text::kFifthHonourTitle};

/// Fills the rest of the field with zeros, of which there is always one.
void setName(std::span<char> field, const char* name) {
  // Clearing first removes the tail of a longer old name. A field of 8 takes at most 7 bytes.
  std::ranges::fill(field, '\0');
  std::memcpy(field.data(), name, strnlen(name, field.size() - 1));
}

void refreshNames(STATUS& unit) {
  if (const stcCharacterDat* row = JOBgetAD(unit.classId)) {
    if (!isGeneralPurposeChara(unit.classId)) setName(unit.name, row->name);
    setName(unit.title, row->title);
  }
  // Must follow the class title, which an earned title of type 1 to 6 then replaces. With type 0
  // the class title stays.
  setTitle(unit.titleType, &unit);
  for (ITEM& item : unit.equipment) changeItemName(&item);
}

}  // namespace

void changeItemName(ITEM* item) {
  if (item->id == 0 || item->keepsName) return;
  if (const stcItemDat* row = MITEMgetAD(item->id)) setName(item->name, row->name);
  item->nameLanguage = textLanguage();
}

int getNameLanguage_Chara(const STATUS* status) {
  if (status && isGeneralPurposeChara(status->classId)) return status->nameLanguage;
  return textLanguage();
}

int getNameLanguage_Item(const ITEM* item) {
  if (item && item->keepsName) return item->nameLanguage;
  return textLanguage();
}

void setTitle(int type, STATUS* status) {
  if (type >= 1 && type <= std::ssize(kTitleTexts)) {
    setName(status->title, GetInProgramText(kTitleTexts[type - 1]));
  }
  status->titleType = static_cast<std::uint8_t>(type);
}

void refreshNamesFromJob(int /*language*/) {
  for (STATUS& unit : comd.roster) {
    if (unit.classId != 0) refreshNames(unit);
  }
  for (ITEM& item : comd.bag) changeItemName(&item);
  for (ITEM& item : comd.warehouse) changeItemName(&item);
  changeItemName(&comd.keptItem);
  // The shorter of the table and the senate ends the loop, so neither is read or written past its
  // end.
  for (int i = 0; i < std::min<int>(std::ssize(gameTables().SENATORdat), kSenateSize); ++i) {
    setName(comd.senate[i].name, gameTables().SENATORdat[i].name);
  }
}

}  // namespace LANGUAGE_CONVERSION
