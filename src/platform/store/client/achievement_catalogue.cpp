/*
 * Maps an achievement's API name to its display name and description through a fixed table and one
 * linear search. The table is constant data, so lookups need no set-up and no locking, and what
 * findInCatalogue returns stays valid for the whole run. Only texts live here: nothing in the
 * table or the search decides when an achievement is earned.
 */
#include "platform/store/client/achievement_catalogue.h"

#include <algorithm>

namespace store {
namespace {

// Each row is API name, display name, description, matched to CatalogueEntry's members by
// position; two swapped strings would still compile. API names must be unique, since a second row
// with the same one would never be found, while the order of rows does not affect the result.
// Goals are repeated here in words: the 20, 50 and 100 of the ACH_BACK_STAGE_CLEAR rows are
// percentages, written as a fifth, half and every, and the chapter behind
// ACH_EPISODE_LAST_CLEARED_BRASK is named only in its description.
constexpr CatalogueEntry kCatalogue[] = {
    {"ACH_EPISODE_01_CLEARED_BRASK", "First Light", "Finish chapter 1."},
    {"ACH_EPISODE_05_CLEARED_BRASK", "Halfway Up", "Finish chapter 5."},
    {"ACH_EPISODE_10_CLEARED_BRASK", "The Small Hours", "Finish chapter 10."},
    {"ACH_EPISODE_LAST_CLEARED_BRASK", "Every Lantern Lit", "Finish chapter 13."},
    {"ACH_EPISODE_01_CLEARED_ORIM", "I Resign", "Finish Vesper's first chapter."},
    {"ACH_EPISODE_04_CLEARED_ORIM", "Keeping the Coat", "Finish Vesper's fourth chapter."},
    {"ACH_BACK_STAGE_OPEN", "Not on the Map", "Hear of the hidden stages."},
    {"ACH_BACK_STAGE_CLEAR_20", "Side Door", "Win a fifth of the hidden stages."},
    {"ACH_BACK_STAGE_CLEAR_50", "Back Stairs", "Win half of the hidden stages."},
    {"ACH_BACK_STAGE_CLEAR_100", "No Secrets Left", "Win every hidden stage."},
    {"ACH_EXSTAGE_CLEARED", "One More Hill", "Win the extra stage."},
    {"ACH_WIN_PELUN", "Unmasked", "Defeat Sorrel."},
    {"ACH_WIN_VORTEN", "Old Scores", "Defeat the Veteran."},
    {"ACH_WIN_DALMOR", "The Harder They Fall", "Defeat the Colossus."},
    {"ACH_WIN_PROTYPE_DALMOR", "Rough Draft", "Defeat the First Colossus."},
    {"ACH_WIN_FELDRIK", "Wolf from the Door", "Defeat Fenn."},
    {"ACH_WIN_SOLANE", "Swan Song", "Defeat Odile."},
    {"ACH_WIN_QUESTRA", "A Bone to Pick", "Defeat Marrow."},
    {"ACH_WIN_MIRETH", "Thaw", "Defeat the Frost Warden."},
    {"ACH_WIN_KORVAS", "No News", "Defeat the Night Herald."},
    {"ACH_WIN_HOLVEN", "The Last Word", "Defeat Quill in his rage."},
    {"ACH_WIN_RIKTU", "Third Time Lucky", "Win the third challenge."},
    {"ACH_WIN_ZUMR", "Through the Mill", "Defeat Dunstan."},
    {"ACH_WIN_TOLMAR_X", "Deposed", "Defeat the Tyrant."},
    {"ACH_WIN_EX_ALL", "A Full Ledger", "Defeat every foe of note."},
    {"ACH_WIN_VAULTLORD", "Under New Management", "Defeat an item's sovereign."},
    {"ACH_ATTACK_100000_DAMAGE", "Spark", "Deal 100,000 damage in one blow."},
    {"ACH_ATTACK_1MILLION_DAMAGE", "Blaze", "Deal a million damage in one blow."},
    {"ACH_ATTACK_10MILLION_DAMAGE", "Beacon", "Deal ten million damage in one blow."},
    {"ACH_ATTACK_100MILLION_DAMAGE", "High Noon", "Deal a hundred million damage in one blow."},
    {"ACH_KILL_ENEMY100", "Night Watch", "Defeat 100 foes."},
    {"ACH_KILL_ENEMY1000", "Long Night", "Defeat 1,000 foes."},
    {"ACH_GET_1MILLION_HL", "Thrifty", "Hold a million coin."},
    {"ACH_GET_SUPERBONUS_HL", "Windfall", "Earn ten million coin in one battle."},
    {"ACH_MAXLEVEL_100", "Journeyman", "Reach level 100."},
    {"ACH_MAXLEVEL_1000", "Master Keeper", "Reach level 1,000."},
    {"ACH_MAXLEVEL_9999", "Out of Wick", "Reach level 9,999."},
    {"ACH_LEVELSUM_5000", "Good Company", "Have 5,000 levels in the party."},
    {"ACH_LEVELSUM_10000", "Constellation", "Have 10,000 levels in the party."},
    {"ACH_REINCARNATION_FIRST", "Relit", "Reincarnate a unit."},
    {"ACH_REINCARNATION_10TIMES", "Old Flame", "Reincarnate one unit ten times."},
    {"ACH_GET_TORVELIN", "Daybreak", "Own the finest sword."},
    {"ACH_MACHANGE_FIRST", "Cite Me Properly", "Wield a monster as a weapon."},
    {"ACH_MACHANGE_2_OPEN", "New Tricks", "Teach a monster to become a weapon a second time."},
    {"ACH_PETA_MAGIC_FIRST", "Both Ends of the Candle", "Cast a spell of the greatest rank."},
    {"ACH_ED_SELV", "Morning", "See the true ending."},
    {"ACH_ED_ORIM", "Wednesday", "See Vesper's ending."},
    {"ACH_ED_KORVAS", "An Early Night", "See the early ending."},
    {"ACH_SYURA_OPEN", "The Deep Dusk", "Reach the hard world."},
    {"ACH_WIN_PIRATE_FIRST", "Repel Boarders", "Defeat a pirate crew."},
    {"ACH_ED_TAVRINE_1", "Upstaged", "See the rival's first ending."},
    {"ACH_ED_TAVRINE_2", "Upstaged Again", "See the rival's second ending."},
    {"ACH_ED_WREK", "Peer Reviewed", "See Bramble's ending."},
    {"ACH_TRIAL_FIRST", "Day in Court", "Stand trial inside an item."},
    {"ACH_CRIMINAL_RECORD_99", "Known to the Watch", "Have a unit with 99 convictions."},
};

}  // namespace

// The pointer leads into the table, so the caller must not free it. The name is compared by its
// length and needs no terminating null.
const CatalogueEntry* findInCatalogue(std::string_view apiName) {
  // Whole names are compared, and case matters: ACH_MAXLEVEL_100 finds "Journeyman" and not the
  // row of ACH_MAXLEVEL_1000, while ACH_MAXLEVEL_10 or an empty name matches nothing.
  const auto* entry = std::ranges::find(kCatalogue, apiName, &CatalogueEntry::apiName);
  // The search reports a miss as the address just past the last row, which must not be read, hence
  // the null.
  return entry == std::end(kCatalogue) ? nullptr : entry;
}

}  // namespace store
