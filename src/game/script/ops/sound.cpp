// Music, sound effects, spoken messages and the units' voices.
#include "game/units/sound.h"

#include <iterator>

#include "game/rules/campaign/campaign.h"
#include "game/rules/campaign/flags.h"
#include "game/rules/tables.h"
#include "game/rules/unit/creation.h"
#include "game/script/ops/handlers.h"
#include "game/town/stage_gate.h"
#include "game/units/map_unit.h"
#include "library/random.h"
#include "library/sound/front_end.h"
#include "records/ids/classes.h"
#include "records/ids/flags.h"
#include "records/ids/items.h"
#include "records/ids/sounds.h"

namespace {

/// What a pitch stands for, in hertz. 0 is the sound's own.
constexpr std::uint16_t kFrequencies[] = {
    0,     1250,  2300,  2500,  2850,  3000,  3150,  3650,  4000,  4150,  5000,  5250,  5500,
    5700,  6000,  6400,  6500,  7000,  7050,  7150,  7400,  7500,  7850,  8000,  8250,  8350,
    8500,  8800,  9000,  9450,  9600,  10000, 10100, 10250, 10500, 10800, 11050, 11200, 11550,
    12050, 12150, 12250, 12350, 12550, 12700, 13000, 13230, 13350, 13500, 13800, 14000, 14150,
    14330, 14500, 14800, 14950, 15050, 15150, 15500, 15600, 15850, 15950, 16050, 16200, 16300,
    16500, 16600, 16700, 16850, 17050, 17150, 17350, 17550, 17700, 17900, 18050, 18250, 18450,
    18550, 18800, 19000, 19550, 19650, 20050, 20100, 20250, 20350, 20450, 20550, 20900, 21050,
    21250, 21550, 21650, 21850, 21950, 22025, 22050, 22150, 22250, 22350, 22500, 22650, 22750,
    23050, 23300, 23500, 23650, 23800, 24050, 24200, 24450, 24550, 24800, 24950, 25100, 25300,
    25550, 25800, 26000, 26100, 26200, 26500, 26650, 26750, 27050, 27200, 27550, 27650, 27750,
    28050, 28150, 28200, 28350, 28550, 29050, 29550, 29650, 30050, 30150, 30250, 30550, 30700,
    30800, 31050, 31250, 31400, 31550, 31750, 32100, 32200, 32550, 33050, 33100, 33333, 33550,
    34050, 34100, 34500, 34750, 35050, 35500, 35800, 36050, 36150, 36250, 36500, 36750, 37050,
    38050, 38200, 38500, 38600, 38800, 39050, 39400, 39950, 40050, 40150, 41000, 41300, 41850,
    42050, 42500, 42700, 43000, 43100, 43500, 44050, 44200, 44500, 45000, 46000, 47050, 48050,
    50000, 50200, 50350, 52100, 52250, 53850, 54500, 55000, 56500, 60000, 65000, 65535, 0};
static_assert(std::size(kFrequencies) == 208);

constexpr int kSpeechTimeout = 300;
/// A random voice's code is its kind times this, plus who speaks.
constexpr int kVoiceKindFactor = 10'000;

// Serves both prepare_music and prepare_music_at; a missing start operand means 0. Numbers above
// kLastTrack are songs, which are counted from kSongBase before they reach SndSong_Ready.
Flow prepareMusic(Instruction& op) {
  if (f_get(flag::kNoMusicPreload)) return Flow::kContinue;
  const int start = op.has("start") ? op["start"] : 0;
  if (op["music"] > bgm::kLastTrack) {
    SndSong_Ready(op["music"] - bgm::kSongBase, start);
  } else {
    SndBgm_Ready(op["music"], start);
  }
  return Flow::kContinue;
}

Flow playMusic(Instruction& op) {
  BGMplay(op["music"], op["volume"]);
  return Flow::kContinue;
}

Flow fadeMusic(Instruction& op) {
  if (Dtype == 0 && op["frames"] == 0) Gbgm = -1;
  SndBgm_SetVol(op["volume"], op["frames"]);
  return Flow::kContinue;
}

Flow prepareMusicSection(Instruction& op) {
  SndBgm_Ready_Ex(op["section"]);
  return Flow::kContinue;
}

Flow resetMusicSection(Instruction& op) {
  SndBgm_SecReset(op["section"]);
  return Flow::kContinue;
}

// The pitch is an index and not a frequency: pitch 4 plays at 2850 hertz. An index of 208 or more
// falls back to 0, the sound's own frequency. playSoundAt takes hertz directly instead.
Flow playSound(Instruction& op) {
  const int pitch = op["pitch"];
  SndSe_Play(op["sound"], op["volume"], pitch < std::ssize(kFrequencies) ? kFrequencies[pitch] : 0);
  return Flow::kContinue;
}

Flow playSoundAt(Instruction& op) {
  SndSe_Play(op["sound"], op["volume"], op["frequency"]);
  return Flow::kContinue;
}

Flow fadeSound(Instruction& op) {
  SndSe_Fade(op["volume"], op["frames"]);
  return Flow::kContinue;
}

Flow prepareSpeech(Instruction& op) {
  // playSpeech counts its waiting in this field, so a new message must start from 0.
  op.event.timeout = 0;
  SndMsg_Ready(op["channel"], op["message"]);
  return Flow::kContinue;
}

/// Playing a message that was never prepared only starts to load it, hence the second round.
Flow playSpeech(Instruction& op) {
  for (int round = 0; round < 2; ++round) {
    // Each visit that finds the status at 1 adds one to the event's timeout and waits. The visit
    // that brings it to 301 stops waiting, and the script goes on without another SndMsg_Play.
    if (SndMsg_isReady(op["channel"]) == 1) return waitWhile(++op.event.timeout <= kSpeechTimeout);
    SndMsg_Play(op["channel"], op["message"], op["volume"]);
  }
  return Flow::kContinue;
}

Flow stopSpeech(Instruction& op) {
  SndMsg_Stop(op["channel"]);
  return Flow::kContinue;
}

Flow fadeSpeech(Instruction& op) {
  SndMsg_SetVol(op["channel"], op["volume"], op["frames"]);
  return Flow::kContinue;
}

// A unit without a status counts as no speaker, so callers may use status without checking it
// again.
const CHARACTER* speakerOf(const EVWK& event) {
  const CHARACTER* unit = get_Bchar(actor::kActing, &event);
  return unit && unit->status ? unit : nullptr;
}

bool isVoicedTownsman(int classId) {
  return classId >= cls::kVoicedTownsfolkFirst && classId <= cls::kVoicedTownsfolkLast;
}

/// Minor characters speak with the voice of their family.
int classVoice(const STATUS& unit) {
  return unit.classId < cls::kTownsfolkFirst ? unit.classId : classRowAt(unit.classRow).anime;
}

// Voiced townsfolk are spaced ten apart from kVeteran: the third of them, at offset 2, gets
// kVeteran + 20. The three classes named below keep their own id and bypass the mapping in
// classVoice.
int ownVoiceSet(const STATUS& unit) {
  const int id = unit.classId;
  if (isVoicedTownsman(id)) return cls::kVeteran + 10 * (id - cls::kVoicedTownsfolkFirst);
  return id == cls::kClover || id == cls::kSable || id == cls::kLark ? id : classVoice(unit);
}

/// The guest who lives in an additional weapon.
int weaponVoiceSet(const STATUS& unit) {
  // An item id holds the weapon's kind in its hundreds and its rank in the rest, so 312 is kind 3,
  // rank 12. drawVoiceSet tests the rank of the same id.
  switch (unit.equipment[kWeaponSlot].id / 100) {
    case kWeaponNone: return unit.classId;
    case kWeaponSword:
    case kWeaponGun:
    case kWeaponStaff: return cls::kRestrictedGuestB;
    default: return cls::kRestrictedGuestA;
  }
}

/// Half of the time, a weapon that has a voice speaks for its wielder.
int drawVoiceSet(const CHARACTER& unit) {
  const STATUS& record = *unit.status;
  const bool ours = unit.side == kSidePlayer;
  // The range check on partnerSlot protects the roster lookup below.
  const bool wields =
      record.weaponTurns && record.partnerSlot >= 0 && record.partnerSlot < kRosterSize;
  // Draws of 0 to 49 pass. The draw stands first in the condition, so it is used up even for units
  // that cannot qualify; moving it behind the other tests would change the sequence of random
  // numbers.
  if (Frandom(101) <= 49 && ours && wields) return comd.roster[record.partnerSlot].classId;

  const int weapon = record.equipment[kWeaponSlot].id;
  const bool speaks =
      weapon % 100 == item::kSpecialWeaponRank && weapon < item::kMonsterAtkWeaponBase;
  // A second, separate draw. For a player's unit that meets both conditions, the partner speaks
  // about half of the time, the weapon about a quarter and the unit itself the rest.
  if (Frandom(101) <= 49 && ours && speaks) return weaponVoiceSet(record);
  return ownVoiceSet(record);
}

// Code 30012 splits into kind 3 and speaker 12. A remainder of 0 means the acting unit, and
// nothing plays if there is none.
Flow playRandomVoice(Instruction& op) {
  const int kind = op["code"] / kVoiceKindFactor;
  if (const int who = op["code"] % kVoiceKindFactor) {
    const AO* named = get_Achar(who, &op.event);
    // If the number leads to a unit with a status, that unit's class picks the voice, without the
    // partner and weapon draws. Otherwise the number itself is taken as the voice set.
    SndVoice_RandomPlay(named && named->status ? named->status->classId : who, op["volume"], kind);
  } else if (const CHARACTER* speaker = speakerOf(op.event)) {
    SndVoice_RandomPlay(drawVoiceSet(*speaker), op["volume"], kind);
  }
  return Flow::kContinue;
}

// Single voices number the voiced townsfolk consecutively, unlike ownVoiceSet: offset 2 gives
// kTownsfolkFirst + 2. Other units share classVoice with the random voices.
int singleVoice(const STATUS& unit) {
  if (!isVoicedTownsman(unit.classId)) return classVoice(unit);
  return voice::kTownsfolkFirst + unit.classId - cls::kVoicedTownsfolkFirst;
}

// Voice 0 asks for the acting unit's own voice and stays silent if there is no such unit.
Flow playVoice(Instruction& op) {
  if (op["voice"] != 0) {
    SndVoice_Play(op["voice"], op["volume"]);
  } else if (const CHARACTER* speaker = speakerOf(op.event)) {
    SndVoice_Play(singleVoice(*speaker->status), op["volume"]);
  }
  return Flow::kContinue;
}

// Several names share a handler, so a handler must not rely on an operand that only one of its
// names has. prepareMusic asks op.has for that reason.
constexpr Handler kHandlers[] = {
    {"prepare_music", prepareMusic},
    {"prepare_music_at", prepareMusic},
    {"music", playMusic},
    {"music_short", playMusic},
    {"fade_music", fadeMusic},
    {"prepare_music_section", prepareMusicSection},
    {"reset_music_section", resetMusicSection},
    {"sound", playSound},
    {"sound_short", playSound},
    {"sound_at", playSoundAt},
    {"fade_sound", fadeSound},
    {"prepare_speech", prepareSpeech},
    {"speech", playSpeech},
    {"stop_speech", stopSpeech},
    {"fade_speech", fadeSpeech},
    {"random_voice", playRandomVoice},
    {"voice", playVoice},
};

}  // namespace

Handlers soundHandlers() { return kHandlers; }
