// Phone items, which call a helper to the field or have a gift delivered.
#include "game/battle/aim/item_use.h"

#include <algorithm>
#include <iterator>

#include "game/battle/battle_state.h"
#include "game/battle/scene/battle_mode.h"
#include "game/battle/scene/command_state.h"
#include "game/battle/scene/mode_steps.h"
#include "game/battle/scene/question.h"
#include "game/battle/stage/floor_events.h"
#include "game/rules/campaign/campaign.h"
#include "game/rules/campaign/flags.h"
#include "game/rules/campaign/progress.h"
#include "game/rules/item/bag.h"
#include "game/rules/item/creation.h"
#include "game/rules/unit/enemy_outfit.h"
#include "game/rules/world_camera.h"
#include "game/script/events.h"
#include "game/script/script.h"
#include "game/units/effects/popups.h"
#include "game/units/grid/map_cursor.h"
#include "game/units/map_unit.h"
#include "game/units/menus/item_panels.h"
#include "game/units/objects/anim_object.h"
#include "game/units/sound.h"
#include "library/random.h"
#include "library/sound/sound_object.h"
#include "records/ids/animations.h"
#include "records/ids/class_lists.h"
#include "records/ids/classes.h"
#include "records/ids/events.h"
#include "records/ids/flags.h"
#include "records/ids/items.h"
#include "records/ids/mouse_areas.h"
#include "records/ids/sounds.h"
#include "records/item.h"
#include "records/kinds.h"
#include "records/status.h"
#include "shell/draw/windows.h"
#include "shell/text/format_text.h"
#include "shell/text/program_text.h"
#include "texts/battle_scene.h"

namespace {

// Values of PhoneEventType.
constexpr int kCallsHelper = 0;
constexpr int kBringsGift = 1;
// Set by ring in place of a type taken from the item id. The item is then kept, and runPhoneResult
// reports that nobody came.
constexpr int kNotInAssembly = 4;
// Overwrites the type when a call is refused, with the same result as kNotInAssembly: no item
// spent and the kNobodyCame popup.
constexpr int kNoAnswer = 99;

/// What the phone item that was used last does, and for whom.
struct PhoneCall {
  std::uint8_t PhoneEventType;
  std::uint8_t PhoneEventNo;
};
// Carries the call from runPhoneQuestion to runPhoneResult. By then the item may have left the
// bag, so its id can no longer be read there.
PhoneCall phoneCall;

// With 31 active units a helper can still be called; with 32 the phone is not answered.
constexpr int kMostUnitsForCall = 31;
constexpr int kPopupFrames = 90;

// The counters are references into the stage and campaign state, so summon can raise them through
// a const table entry.
struct Helper {
  int classId;
  std::uint8_t& callsOnStage;
  std::uint8_t& callsEver;
  int arrivalEvent;
  int nameText;
};

/// By phone number, from 1.
const Helper kHelpers[] = {
    {cls::kTansy, phoneCalls.StageCallTivo, comd.secondListCountA, event::kTansyAnswersPhone,
     text::kFirstHelper},
    {cls::kMorel, phoneCalls.StageCallPellow, comd.secondListCountB, event::kMorelAnswersPhone,
     text::kSecondHelper},
    {cls::kVesper, phoneCalls.StageCallHesk, comd.secondListCountC, event::kVesperAnswersPhone,
     text::kThirdHelper},
};

// Numbers count from 1, so number 1 is entry 0. Number 0 or one past the table gives null.
const Helper* calledHelper() {
  const bool listed = phoneCall.PhoneEventNo >= 1 && phoneCall.PhoneEventNo <= std::size(kHelpers);
  return listed ? &kHelpers[phoneCall.PhoneEventNo - 1] : nullptr;
}

void openTalk(int talkId) { script.talkjobset(talkId, 0, 0, nullptr); }

void ringUnanswered() {
  openTalk(talk::kPhoneNoAnswer);
  phoneCall.PhoneEventType = kNoAnswer;
}

void ringHelper(const Helper& helper) {
  const auto units = std::ranges::count_if(Bchr, [](const CHARACTER& unit) { return unit.active; });
  // A nonzero callsOnStage refuses the call. summon raises it after a unit was placed, so a helper
  // that found no room can be called again.
  if (units > kMostUnitsForCall || helper.callsOnStage || f_get(flag::kItemWorldTown) ||
      !Judge_PhoneUnitFlg(helper.classId / 10)) {
    return ringUnanswered();
  }
  // Counts of 0, 1 and 2 turn on kVariantFirst and the two flags after it; from 3 on no flag is
  // set.
  if (helper.classId == cls::kMorel && helper.callsEver <= 2) {
    f_on(flag::kVariantFirst + helper.callsEver);
  }
  if (helper.classId != cls::kTansy) gpcSound->mInitLastPlayedBgmNo();
  openTalk(talk::kPhoneBase + talk::kPhoneStep * phoneCall.PhoneEventNo);
}

void ring() {
  if (comd.mapKind == kMapAssembly) {
    phoneCall.PhoneEventType = kNotInAssembly;
    return openTalk(talk::kPhoneInAssembly);
  }
  // The id's offset from kPhoneBase holds both values: an offset of 12 gives type 1, a gift, and
  // number 2.
  phoneCall.PhoneEventType = (itemInUse().id - item::kPhoneBase) / 10;
  phoneCall.PhoneEventNo = (itemInUse().id - item::kPhoneBase) % 10;
  if (phoneCall.PhoneEventType == kBringsGift) {
    if (f_get(flag::kItemWorldTown)) return ringUnanswered();
    openTalk(talk::kGiftPhoneBase + talk::kPhoneStep * phoneCall.PhoneEventNo);
  } else if (phoneCall.PhoneEventType == kCallsHelper && calledHelper()) {
    ringHelper(*calledHelper());
  }
}

void deliverGift() {
  if (phoneCall.PhoneEventNo < 1 || phoneCall.PhoneEventNo > std::size(item::kPhoneGifts)) return;
  ITEM gift;
  MakeItem(&gift, item::kPhoneGifts[phoneCall.PhoneEventNo - 1], 0, 0);
  // The popup appears in both cases; a negative result from AddItem just changes its text.
  const int outcome = AddItem(kListBag, &gift) >= 0 ? text::kGiftReceived : text::kGiftLost;
  mesIT_call(kAutomatic, 48, kAutomatic, 1, kPopupFrames, MjColb, GetInProgramText(outcome), &gift,
             0);
}

void outfit(CHARACTER& unit) {
  STATUS& status = *unit.status;
  // Equipment and skills come first, then the refresh, and HP and SP are filled last from the
  // refreshed maximums. TKmagic gets a value from 60 to 100.
  TKequip(&status, 0);
  TKmagic(&status, Frandom(41) + 60);
  unit.hpBar.shown = 2;
  refreshEquippedUnit(unit);
  status.hp = status.stats[kStatHp];
  status.sp = status.stats[kStatSp];
  unit.set_RenderHp(status.hp, 0);
  formatText(status.title, "%s", GetInProgramText(text::kHelperTitle));
}

void showArrival(CHARACTER& unit, const Helper& helper) {
  unit.poseNo = kPoseVictory;
  unit.delayplay(kPoseIdle, 180);
  char line[256];
  formatText(line, "%s%s", GetInProgramText(helper.nameText),
             GetInProgramText(text::kHelperArrives));
  mes_call(kAutomatic, 48, kAutomatic, 1, kPopupFrames, MjColb, line, "", 90);
  lookAt(unit, 20);
  BWadm.rot(kStandardPitch, BWadm.ang[kYaw], BWadm.ang[kRoll], 20);
  BWadm.zoom(kZoomNear, 20);
  comd.cameraDistance = kZoomNear;
  playEffectOver(unit, effect::kSummon, 5, 90);
}

void summon(const Helper& helper) {
  const CHARACTER& caller = selectedUnit();
  const int callerLevel = caller.status->level;
  // Gives roughly 80 to 119 percent of the caller's level: level 50 yields 40 plus 0 to 19. At
  // level 1 both parts round down to 0, so the minimum of 1 applies.
  const int level = std::max(callerLevel * Frandom(40) / 100 + callerLevel * 80 / 100, 1);
  // The first helper is recognised by its address and gets a random class from
  // kFirstNumberClasses. summon must therefore be passed the table entry itself, not a copy.
  const int classId = &helper == kHelpers
                          ? cls::kFirstNumberClasses[Frandom(std::size(cls::kFirstNumberClasses))]
                          : helper.classId;
  const int index =
      char_addTK_Random(classId, kSideNeutral, level, caller.pos.x, caller.pos.z, 5, 0);
  // No unit could be added. The counters stay as they are and no arrival event runs.
  if (index < 0) {
    char line[256];
    formatText(line, "%s%s", GetInProgramText(helper.nameText),
               GetInProgramText(text::kHelperTurnsBack));
    mes_call(kAutomatic, 48, kAutomatic, 2, kPopupFrames, MjColr,
             GetInProgramText(text::kNoRoomForHelper), line, 30);
    return SEplay(se::kRefuse);
  }
  outfit(Bchr[index]);
  showArrival(Bchr[index], helper);
  ++helper.callsOnStage;
  // The cap keeps the 8-bit count from wrapping round to 0, which would bring back the variant
  // flags of the first calls.
  if (helper.callsEver < 99) ++helper.callsEver;
  ev_call(helper.arrivalEvent, nullptr);
}

}  // namespace

void runPhoneQuestion() {
  item_help(&itemInUse(), -1, kWindowDepth);
  const Answer answer = ask({mouse_area::kItemUseQuestion, text::kUseItemQuestion});
  if (answer == Answer::kNo) ret_Amode();
  if (answer != Answer::kYes) return;
  commitAction(selectedUnit());
  ring();
  // ring reads the item's id from the bag slot, so the item may be removed only after it. Refused
  // calls keep the phone, though the action is already spent.
  if (phoneCall.PhoneEventType != kNotInAssembly && phoneCall.PhoneEventType != kNoAnswer)
    SubItem(kListBag, aimedSkill.MGno);
  SEplay(se::kPhone);
  set_Amode(amode::kPhoneResult);
}

void runPhoneResult() {
  // ring opened a talk; this mode waits here frame by frame until it has ended, so the helper or
  // gift arrives after the conversation.
  if (isScriptRunning()) return;
  if (phoneCall.PhoneEventType == kBringsGift) {
    deliverGift();
  } else if (phoneCall.PhoneEventType != kCallsHelper) {
    mes_call(kAutomatic, 48, 2, 1, kPopupFrames, MjColr, GetInProgramText(text::kNobodyCame), "",
             10);
  } else if (const Helper* helper = calledHelper()) {
    summon(*helper);
  }
  set_Amode(amode::kField);
}
