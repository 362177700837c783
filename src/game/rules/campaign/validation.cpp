/*
 * Checks a loaded record before the game uses its counts and indexes. Faults that can be mended,
 * such as unterminated names, the two item counts and sound volumes, are corrected in place, while
 * a bad index or roster count refuses the whole record. Checking stops at the first refusal, so a
 * refused record may be only partly corrected.
 */
#include "game/rules/campaign/validation.h"

#include <algorithm>
#include <span>

#include "game/rules/tables.h"
#include "game/rules/unit/experience.h"
#include "platform/log.h"
#include "records/campaign.h"

namespace {

bool within(int value, int lowest, int highest) { return value >= lowest && value <= highest; }
bool isSlot(int slot) { return within(slot, 0, kRosterSize - 1); }

// Overwrites the last character whatever it is, so reading the text cannot run past its array. A
// shorter text is unchanged.
template <std::size_t N>
void terminate(char (&text)[N]) {
  text[N - 1] = '\0';
}

bool validateItem(ITEM& item) {
  terminate(item.name);
  terminate(item.ownerName);
  return item.habitSlots <= kMaxHabits;
}

bool validateItems(std::span<ITEM> items) { return std::ranges::all_of(items, validateItem); }

// The count is tested first because it sets the length of the span of levels. The order list is
// checked over its whole length, including entries beyond the count. A level of -1 is accepted.
bool hasSoundSkills(const STATUS& unit) {
  if (!within(unit.skillCount, 0, kMaxSkills)) return false;
  const auto isLevel = [](int level) { return within(level, -1, kMaxSkillLevel); };
  const auto isIndex = [](int index) { return within(index, 0, kMaxSkills - 1); };
  return std::ranges::all_of(std::span(unit.skillLevels).first(unit.skillCount), isLevel) &&
         std::ranges::all_of(unit.skillOrder, isIndex);
}

// Partner slots are judged only while their link is in force, since an ended link may leave an old
// number behind. The mentor has no such switch and must be a slot or kNoRosterSlot.
bool hasSoundLinks(const STATUS& unit) {
  return (unit.mentor == kNoRosterSlot || isSlot(unit.mentor)) &&
         (!unit.weaponTurns || isSlot(unit.partnerSlot)) &&
         (!unit.hasSecondPartner || isSlot(unit.secondPartnerSlot));
}

// With an empty class table the highest allowed row is -1, so every unit would be refused.
bool validateUnit(STATUS& unit) {
  terminate(unit.name);
  terminate(unit.title);
  return within(unit.classRow, 0, static_cast<int>(gameTables().jobdat.size()) - 1) &&
         within(unit.level, 1, kMaxLevel) && hasSoundSkills(unit) && hasSoundLinks(unit) &&
         validateItems(unit.equipment) && validateItem(unit.savedWeapon);
}

/// A save written elsewhere may hold any byte there, which the options would draw past their bar.
void clampSoundBalances(Campaign& record, const char* source) {
  const struct {
    const char* name;
    std::int8_t& balance;
  } balances[] = {{"music", record.musicBalance},
                  {"message", record.messageBalance},
                  {"voice", record.voiceBalance},
                  {"effect", record.effectBalance}};
  // Each entry refers to the record's own field, so the clamp writes straight into it. A held
  // value of -5 becomes 0 and is logged; a value in range passes silently.
  for (const auto& [name, balance] : balances) {
    const int held = balance;
    balance = static_cast<std::int8_t>(std::clamp(held, 0, kMaxSoundBalance));
    if (balance != held) {
      err_printf("%s holds %d as its %s volume, out of 0 to %d, so it is taken as %d\n", source,
                 held, name, kMaxSoundBalance, balance);
    }
  }
}

// No separate upper limit for the active count is needed: if it exceeds kRosterSize, the reserve's
// upper limit turns negative and no reserve count fits.
bool hasSoundCounts(const Campaign& record) {
  return record.activeCount >= 1 &&
         within(record.reserveCount, 0, kRosterSize - record.activeCount) &&
         within(record.senateCount, 0, kSenateSize) &&
         within(record.shopStockCount, 0, kShopStockSize);
}

}  // namespace

bool validateCampaign(Campaign& record, const char* source) {
  terminate(record.leaderName);
  for (OBSTATUS& senator : record.senate) terminate(senator.name);
  // These two only repeat what the slots say, so a wrong one is not worth a lost save.
  record.bagCount = std::clamp<int>(record.bagCount, 0, kBagSize);
  record.warehouseCount = std::clamp<int>(record.warehouseCount, 0, kWarehouseSize);
  clampSoundBalances(record, source);

  const std::span roster(record.roster);
  // The counts must come first, because the spans below are cut with them and a wrong count would
  // reach outside the roster.
  return hasSoundCounts(record) &&
         std::ranges::all_of(roster.first(record.activeCount), validateUnit) &&
         std::ranges::all_of(roster.last(record.reserveCount), validateUnit) &&
         validateItems(record.bag) && validateItems(record.warehouse) &&
         validateItems(record.exploredItemExtras) && validateItem(record.exploredItem) &&
         validateItem(record.keptItem);
}
