// The extended operations on the map's units and on the party.
#include <algorithm>
#include <array>
#include <utility>

#include "game/battle/ai/attack_maps.h"
#include "game/rules/campaign/campaign.h"
#include "game/rules/campaign/flags.h"
#include "game/rules/campaign/roster.h"
#include "game/rules/combat/result.h"
#include "game/rules/item/creation.h"
#include "game/rules/tables.h"
#include "game/rules/unit/enemy_outfit.h"
#include "game/rules/unit/joining.h"
#include "game/rules/unit/monster_forms.h"
#include "game/rules/unit/skills.h"
#include "game/rules/unit/stats.h"
#include "game/script/extended/extended.h"
#include "game/script/extended/kinds.h"
#include "game/script/ops/actors/animation.h"
#include "game/script/ops/actors/life.h"
#include "game/script/ops/actors/selection.h"
#include "game/script/script.h"
#include "game/units/apply_result.h"
#include "game/units/grid/geo_panels.h"
#include "game/units/map_unit.h"
#include "game/units/portraits.h"
#include "library/anim/play_manager_3d.h"
#include "library/random.h"
#include "records/ids/animations.h"
#include "records/ids/classes.h"
#include "records/ids/flags.h"
#include "records/ids/items.h"
#include "records/ids/story_items.h"
#include "shell/game_mode.h"
#include "shell/text/format_text.h"
#include "shell/text/program_text.h"
#include "texts/script_events.h"
#include "ui/name_language.h"

namespace {

/// Added to a unit: every unit but that one.
constexpr int kAllBut = 10'000;
/// As CHARACTER::statBoost.
constexpr int kStatsOutdated = -1;

/// The weapons of the first two party members, while they hold the starter ones.
ITEM item_buf[2];
/// Whether item_buf holds weapons to give back. A second loan keeps the first one's, and giving
/// back with nothing lent keeps what the party holds.
bool weaponsLent;
/// The player's battle options, while a story battle overrides them.
std::array<std::uint8_t, 4> battletype_buf;
/// Whether battletype_buf holds options to restore, as weaponsLent does for the weapons.
bool optionsSuspended;

// A unit without a status record counts as no symbol, so the loops over the map's units need no
// check of their own.
bool isStageSymbol(const CHARACTER& unit) {
  return unit.status && cls::isStageSymbol(unit.status->classId);
}

void healParty(ExtendedCall) { all_heal(); }

void refreshTurns(ExtendedCall) {
  for (CHARACTER* unit : activeMapUnits()) {
    unit->moveState = kNotMoved;
    unit->actState = kNotActed;
  }
}

void settleUnit(ExtendedCall call) {
  CHARACTER* unit = call.unit();
  if (!unit) return;
  unit->center();
  unit->set_panelpos();
  get_Statuss2(unit, 0);
  learn_EGmagics2(unit);
}

// Sub 0 lends and any other value gives back; the second scenario does neither. The loan covers
// the first two roster slots, whoever stands in them.
void lendStarterWeapons(ExtendedCall call) {
  if (f_get(flag::kSecondScenario)) return;
  const bool lending = call.sub == 0;
  // Leaves when the wanted state is already reached. A second loan would otherwise save the lent
  // weapons over the party's own, and a return without a loan would hand out whatever item_buf
  // holds.
  if (lending == weaponsLent) return;
  weaponsLent = lending;
  // item_buf has two places, so kLentWeapons must not grow beyond two entries unless the buffer
  // grows with it.
  for (int slot = 0; slot < std::ssize(item::kLentWeapons); ++slot) {
    ITEM& weapon = comd.roster[slot].equipment[kWeaponSlot];
    if (lending) {
      item_buf[slot] = weapon;
      MakeItem(&weapon, item::kLentWeapons[slot], 0, 0);
    } else {
      weapon = item_buf[slot];
    }
  }
  // The stats are worked out only after the weapons are exchanged, so that they count the weapon
  // now held.
  for (int slot = 0; slot < std::ssize(item::kLentWeapons); ++slot)
    makestatus(&comd.roster[slot], 0, 0);
}

// Null and inactive units are passed over, which lets switchBars hand on the result of get_Bchar
// unchecked.
void showBar(CHARACTER* unit, bool on) {
  if (!unit || !unit->active) return;
  unit->hpBar.shown = on;
  unit->set_RenderCond(on);
}

// Sub below 10,000 names one unit. From there on, every active unit is switched and then the unit
// named by the rest is set the other way: hiding with 10,003 hides all the bars and then shows
// that of unit 3.
void switchBars(const ExtendedCall& call, bool on) {
  if (call.sub < kAllBut) return showBar(get_Bchar(call.sub, &call.event), on);
  for (CHARACTER* unit : activeMapUnits()) {
    // Stage symbols never get a bar here, even when bars are switched on, and they lose their
    // shadow as well.
    if (on && isStageSymbol(*unit)) {
      unit->shadowMode = kShadowNone;
      unit->hpBar.shown = 0;
    } else {
      showBar(unit, on);
    }
  }
  // This has to come after the loop, which has just switched the excepted unit along with the
  // others.
  showBar(get_Bchar(call.sub - kAllBut, &call.event), !on);
}

void hideBars(ExtendedCall call) { switchBars(call, false); }
void showBars(ExtendedCall call) { switchBars(call, true); }

// A nonzero sub hides every active unit. Sub 0 hides only the event's bystanders, and does nothing
// at all while the event's result is zero.
void hideUnits(ExtendedCall call) {
  if (call.sub == 0 && !call.event.result) return;
  for (CHARACTER* unit : activeMapUnits()) {
    if (call.sub != 0 || isBystander(*unit, call.event)) unit->setview2(0);
  }
}

/// In an item's town, a resident's talk tells which scene it takes part in.
void restoreResidentMarker(CHARACTER& unit) {
  constexpr int kAfterWeddingTalks = 4'802'000;
  constexpr int kBeforeLessonTalks = 4'900'000;
  constexpr int kWeddingMarker = 9;
  constexpr int kLessonMarker = 10;
  // The ranges overlap on purpose of order: 4,850,000 passes only this test, while 4,950,000
  // passes both and has the lesson marker applied last.
  if (unit.eventNo > kAfterWeddingTalks) showResidentMarker(unit, kWeddingMarker);
  if (unit.eventNo > kBeforeLessonTalks) showResidentMarker(unit, kLessonMarker);
}

// Stage symbols are skipped and keep whatever visibility they have. A unit that someone holds is
// shown, but without a shadow of its own.
void showUnits(ExtendedCall) {
  for (CHARACTER* unit : activeMapUnits()) {
    if (isStageSymbol(*unit)) continue;
    unit->setview2(1);
    if (unit->holderIdx != kNoUnit) unit->shadowMode = kShadowNone;
    if (f_get(flag::kItemWorldTown)) restoreResidentMarker(*unit);
  }
}

void refreshFacings(ExtendedCall) {
  for (CHARACTER* unit : activeMapUnits()) {
    // The cached sector is set to -1 before the facing is shown again, so that the sector from an
    // earlier camera angle is not carried over.
    unit->cachedSector = -1;
    showFacingCamera(*unit);
  }
}

void prepareStoryBattle(ExtendedCall call) {
  enum { kHealAndSort, kSuspendOptions, kRestoreOptions };
  // Saving and restoring both walk this table by index, so its order decides which option each
  // entry of battletype_buf belongs to. A fifth option would need a larger buffer.
  std::uint8_t* const options[] = {&comd.shortPlayerActions, &comd.shortEnemyActions,
                                   &comd.fastEffects, &comd.moveSpeed};
  if (call.sub == kHealAndSort) {
    all_heal();
    sort_char(kOrderByClass);
  }
  // The guard keeps a second suspension from saving the zeros of the first over the player's
  // settings.
  if (call.sub == kSuspendOptions && !optionsSuspended) {
    for (std::size_t i = 0; i < std::size(options); ++i)
      battletype_buf[i] = std::exchange(*options[i], 0);
    optionsSuspended = true;
  }
  if (call.sub == kRestoreOptions && optionsSuspended) {
    for (std::size_t i = 0; i < std::size(options); ++i) *options[i] = battletype_buf[i];
    optionsSuspended = false;
  }
}

// Sub 0 sets the four changes to -50 and any other value sets them to 0, which also removes
// changes that came from elsewhere. The stats are then worked out anew.
void weakenHero(ExtendedCall call) {
  STATUS* hero = findActiveUnit(cls::kWren);
  if (!hero) return;
  // The first four of the changes that wear off in battle: ATK, DEF, INT and SPD.
  std::fill_n(&hero->conditions[kConditionAtk], 4, call.sub == 0 ? -50 : 0);
  makestatus(hero, 0, 0);
}

/// A unit with two forms shows which one it has by its palette.
struct Form {
  std::uint8_t passive;
  int faceId;
  std::int8_t palette;
};

// switchForm tells the forms apart by palette alone, so the two palettes must stay different.
constexpr Form kUsualForm{47, cls::kBramble, 0};
constexpr Form kRousedForm{54, 6200, 1};

// Exchanges the first passive, the face and the palette, then marks the stats outdated before they
// are recomputed, because the passive has changed.
void takeForm(CHARACTER& unit, const Form& form, int force) {
  STATUS& record = *unit.status;
  record.passives[0] = form.passive;
  // record.face is an index into WFno, not the face's id, hence the search. If the id is not
  // found, the unit keeps its old face.
  for (int face = 0; face < WFs; ++face) {
    if (WFno[face] == form.faceId) record.face = static_cast<std::uint8_t>(face);
  }
  record.facePalette = 0;
  record.palette = form.palette;
  recolour(unit, form.palette);
  unit.statBoost = kStatsOutdated;
  get_Statuss2(&unit, force);
}

// A nonzero sub rouses the first double that has not fallen and stops there. Sub 0 switches the
// acting unit to its other form.
void switchForm(ExtendedCall call) {
  if (call.sub != 0) {
    for (CHARACTER* unit : activeMapUnits()) {
      if (!unit->status || unit->status->classId != cls::kUsurperDouble) continue;
      if (tst_alive(unit->status) != kFallen) return takeForm(*unit, kRousedForm, 0);
    }
  } else if (CHARACTER* unit = call.unit(actor::kActing)) {
    // The palette is read once, before either change. With palette 0 the first test rouses the
    // unit and sets its palette to 1; reading it again for the second test would turn the unit
    // straight back.
    const int now = unit->status->palette;
    if (now == kUsualForm.palette) takeForm(*unit, kRousedForm, 1);
    if (now == kRousedForm.palette) takeForm(*unit, kUsualForm, 1);
  }
}

// The new passive replaces the one in the first slot, so the stats are marked outdated and
// recomputed. Slot 10 of the figure is hidden.
void unmaskUsurper(ExtendedCall call) {
  constexpr int kLastStandPassive = 61;
  constexpr int kMaskSlot = 10;
  CHARACTER* usurper = call.unit(actor::kUsurper);
  if (!usurper) return;
  usurper->status->passives[0] = kLastStandPassive;
  usurper->set_groupview(kMaskSlot, 0);
  usurper->statBoost = kStatsOutdated;
  get_Statuss2(usurper, 0);
}

// The unit stays on the map as an active unit: only its figure, its hp and its name change. The
// player is rendered once right after the new animation file is set.
void leaveRemains(ExtendedCall call) {
  constexpr int kRemainsClass = 2928;
  CHARACTER* unit = call.unit();
  if (!unit) return;
  unit->set_anmfile4(kRemainsClass);
  if (unit->player) unit->player->RenderPlay(0);
  unit->status->hp = 0;
  formatText(unit->status->name, "%s", GetInProgramText(text::kRemainsName));
}

// Title 1 belongs to Tobin, 2 and 3 to Wren. Other numbers are ignored, and so is a title whose
// owner is not found.
void setTitle(ExtendedCall call) {
  if (call.sub < 1 || call.sub > 3) return;
  if (STATUS* unit = findActiveUnit(call.sub == 1 ? cls::kTobin : cls::kWren)) {
    LANGUAGE_CONVERSION::setTitle(call.sub, unit);
  }
}

void changeIntoMonster(ExtendedCall call) {
  if (CHARACTER* unit = call.unit()) change_UnitMonster(unit, comd.currentStage.symbolValue);
}

void outfitEnemy(ExtendedCall call) {
  CHARACTER* unit = call.unit();
  if (!unit) return;
  // The equipment comes first, so that the recomputed stats include it and the weapon drawn last
  // is the new one.
  TKequip(unit->status, 0);
  recomputeAndRestore(unit->status);
  unit->set_RenderWepon();
}

/// The unit was placed with a percentage in place of its level.
void scaleToFloor(ExtendedCall call) {
  if (CHARACTER* unit = call.unit()) raiseToFloorLevel(*unit->status, unit->status->level);
}

// The brawl starts in two calls: sub 0 only changes the game mode, and sub 1 sets the hostility
// and lets the units act.
void startBrawl(ExtendedCall call) {
  constexpr int kBrawlHostility = 3;
  if (call.sub == 0) Mmode = game_mode::kBattleInPlaceEntry;
  if (call.sub != 1) return;
  set_AInpc(kBrawlHostility);
  for (CHARACTER* unit : activeMapUnits()) {
    // The player's units and those of another kind than kBoundSprite are left as they are.
    if (unit->side == kSidePlayer || unit->kind != kBoundSprite) continue;
    unit->center();
    unit->aiMode = kAiActing;
    playAction(*unit, action::kIdle);
  }
}

void outfitArcher(ExtendedCall call) {
  constexpr int kBow = item::kBowBase + 21;
  CHARACTER* unit = call.unit();
  if (!unit) return;
  STATUS& record = *unit->status;
  // This fills the equipment first; the bow made below then takes the weapon slot over, so the two
  // must not trade places.
  TKequip2(&record, 0, kAnyChoice, kAnyChoice);
  // The rarity has a floor of 8 and the spell chance further down one of 60, each with a random
  // part added.
  const int rarity = 8 + Frandom(24);
  MakeItem(&record.equipment[kWeaponSlot], kBow, kExactRarity + rarity, 0);
  // The experience grows with both aptitude and level: a growth of 3 at level 10 gives (3 + 2) *
  // (10 * 4 + 3) = 215.
  record.masteryExp[kWeaponBow - 1] =
      (record.masteryGrowth[kWeaponBow - 1] + 2) * (record.level * 4 + 3);
  const int spellChance = 60 + Frandom(41);
  TKmagic(&record, spellChance);
  recomputeAndRestore(&record);
  unit->set_RenderWepon();
}

// With -1 the unit also fails both tests in restoreResidentMarker, so showUnits gives it no marker
// from there.
void clearTalk(ExtendedCall call) {
  if (CHARACTER* unit = get_Bchar(call.sub, &call.event)) unit->eventNo = -1;
}

// The acting unit becomes the weapon of the first target. A target whose weaponTurns is not zero
// takes the second setter.
void becomeWeapon(ExtendedCall call) {
  CHARACTER* monster = call.unit(actor::kActing);
  CHARACTER* wielder = call.unit(actor::kFirstTarget);
  if (!monster || !wielder) return;
  if (wielder->status->weaponTurns) {
    SetMonsterWeapon2(monster, wielder);
  } else {
    SetMonsterWeapon(monster, wielder);
  }
  // Both units change, so both are marked outdated before the stats of the map's units are brought
  // up to date.
  monster->statBoost = wielder->statBoost = kStatsOutdated;
  set_GeoCol();
  get_Statuss();
  learn_EGmagics(0);
}

/// Of the party member that the assembly's sitting is about.
int subjectPalette() {
  const int slot = comd.sessionSubjectSlot;
  // A slot at or beyond the roster's size names no party member and gives palette 0, which avoids
  // reading past the roster.
  return slot < kRosterSize ? comd.roster[slot].palette : 0;
}

// The override outlasts this operation; all_reset puts it back to -1.
void useSubjectFace(ExtendedCall) { script.facePaletteOverride = subjectPalette(); }

void useSubjectPalette(ExtendedCall call) {
  if (AO* object = call.actor()) recolour(*object, subjectPalette());
}

void recordAllClasses(ExtendedCall) {
  for (int row = 0; row < std::ssize(gameTables().jobdat); ++row) {
    if (cls::isGeneric(gameTables().jobdat[row].id)) addKdat(gameTables().jobdat[row].id);
  }
}

constexpr ExtendedHandler kKinds[] = {
    {"heal_party", healParty},
    {"refresh_turns", refreshTurns},
    {"settle_unit", settleUnit},
    {"lend_starter_weapons", lendStarterWeapons},
    {"hide_bars", hideBars},
    {"show_bars", showBars},
    {"hide_units", hideUnits},
    {"show_units", showUnits},
    {"refresh_facings", refreshFacings},
    {"prepare_story_battle", prepareStoryBattle},
    {"weaken_hero", weakenHero},
    {"switch_form", switchForm},
    {"unmask_usurper", unmaskUsurper},
    {"leave_remains", leaveRemains},
    {"set_title", setTitle},
    {"change_into_monster", changeIntoMonster},
    {"outfit_enemy", outfitEnemy},
    {"scale_to_floor", scaleToFloor},
    {"start_brawl", startBrawl},
    {"outfit_archer", outfitArcher},
    {"clear_talk", clearTalk},
    {"become_weapon", becomeWeapon},
    {"use_subject_face", useSubjectFace},
    {"use_subject_palette", useSubjectPalette},
    {"record_all_classes", recordAllClasses},
};

}  // namespace

ExtendedHandlers unitKinds() { return kKinds; }

// Drops only the marks, not the saved values. After a reset the campaign is a different one, and
// giving back the old weapons or options would overwrite what it holds.
void forgetLoans() {
  weaponsLent = false;
  optionsSuspended = false;
}
