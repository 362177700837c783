/*
 * Loads script and talk files from the pack into two slots and finds talks in them. Loading and
 * parsing are separate steps: loadS and loadT check a member and replace the slot's bytes, and
 * until setS or setT has parsed them the slot counts as empty. Replacing or releasing a file first
 * ends the events or closes the talk that depends on it. Lookups number the talks of both slots in
 * one sequence, so an index loses its meaning when either file changes.
 */
#include "game/script/script.h"

#include <algorithm>
#include <cstdio>

#include "game/rules/campaign/flags.h"
#include "game/script/events.h"
#include "game/script/numbered_name.h"
#include "game/script/talk/talk.h"
#include "library/legacy_pad.h"
#include "library/pack/pack.h"
#include "library/pack/volatile_region.h"
#include "platform/log.h"
#include "records/ids/flags.h"

SCRIPT script;
VelFs SCRIPT::sPackFile;

namespace {

constexpr int kBothSlots = -1;

bool isSlot(int slot) { return slot >= 0 && slot < kScriptSlots; }

/// The member's bytes if they are a sound file of that Format; else none, with a log line.
template <typename Format>
std::vector<std::uint8_t> readMember(const char* name, int limit) {
  const int size = SCRIPT::sPackFile.GetSize(name);
  if (size <= 0 || size > limit) {
    err_printf("%s: %s is %s.\n", scriptfile::kPackName, name, size <= 0 ? "missing" : "too large");
    return {};
  }
  // A read that fails leaves these bytes, which are no sound file.
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size), 0xFF);
  // The mutex is given up during the blocking read and taken again before returning, so the caller
  // must hold it on entry.
  VolatileMem_UnlockMutex();
  const int read = SCRIPT::sPackFile.Read(name, bytes.data(), size, 0);
  if (read >= 0) SCRIPT::sPackFile.Wait(read);
  VolatileMem_LockMutex();
  VolatileMem_SleapResumeWait();
  // This check also catches a failed read, since the buffer then still holds its 0xFF filling.
  if (Format::parse(bytes)) return bytes;
  err_printf("%s: %s is unreadable or damaged.\n", scriptfile::kPackName, name);
  return {};
}

void nameFile(ScriptFile& file, const char* name) {
  std::snprintf(file.name, sizeof file.name, "%s", name);
}

// The bytes must be moved into storage before the view is taken, because file.bytes points into
// that vector.
void adopt(ScriptFile& file, const char* name, std::vector<std::uint8_t> bytes) {
  file.storage = std::move(bytes);
  file.bytes = file.storage;
  nameFile(file, name);
}

template <typename Format>
Format parseOrEmpty(const ScriptFile& file) {
  if (const auto parsed = Format::parse(file.bytes)) return *parsed;
  err_printf("%s is missing or damaged.\n", file.name);
  return {};
}

// An empty list passes, so a talk without flag conditions is not held back by them.
bool allFlagsAre(int state, const std::uint16_t* flags, int count) {
  return std::all_of(flags, flags + count, [=](int number) { return f_get(number) == state; });
}

// Zero is a wildcard only in the request. A record whose own key2 is 0 does not fit a request for
// key2 5.
bool fits(const talkfile::Record& record, int id, int key2, int key3) {
  return (id == 0 || id == record.id) && (key2 == 0 || key2 == record.key2) &&
         (key3 == 0 || key3 == record.key3) && allFlagsAre(1, record.onFlags, record.onCount) &&
         allFlagsAre(0, record.offFlags, record.offCount);
}

}  // namespace

int SCRIPT::sOpenScriptPack() { return sPackFile.Init(scriptfile::kPackName, false); }

void SCRIPT::sCloseScriptPack() { sPackFile.Finalize(); }

void SCRIPT::set() {
  std::ranges::fill(runTable, nullptr);
  // Both names are set before parsing, because parseOrEmpty logs them when a file is damaged. The
  // bytes themselves must already be bound.
  nameFile(scripts[kResidentSlot], "script00.dat");
  nameFile(talks[kResidentSlot], "talk00.dat");
  setS(kResidentSlot);
  setT(kResidentSlot);
  std::ranges::fill(autoPad, 0);
  for (int number = 0; number < flag::kCount; ++number) f_off(number);
  padHeld = padTrigger = padRepeat = padInjected = 0;
}

bool SCRIPT::loadS(int slot, const char* name, int size) {
  if (!isSlot(slot)) return false;
  auto bytes = readMember<scriptfile::Events>(name, size);
  if (bytes.empty()) return false;
  // Released only after the new bytes have passed their check, so a failed load leaves the old
  // file and its events running.
  releaseS(slot);
  adopt(scripts[slot], name, std::move(bytes));
  return true;
}

bool SCRIPT::loadT(int slot, const char* name, int size) {
  if (!isSlot(slot)) return false;
  auto bytes = readMember<talkfile::Talks>(name, size);
  if (bytes.empty()) return false;
  releaseT(slot);
  adopt(talks[slot], name, std::move(bytes));
  return true;
}

void SCRIPT::setS(int slot) {
  if (!isSlot(slot)) return;
  endEventsOfSlot(slot);
  ScriptSlot& file = scripts[slot];
  file.events = parseOrEmpty<scriptfile::Events>(file);
  // Sized from the newly parsed file and zeroed, so that there is one byte for each of its events.
  file.running.assign(static_cast<std::size_t>(file.events.count()), 0);
}

void SCRIPT::setT(int slot) {
  if (isSlot(slot)) talks[slot].talks = parseOrEmpty<talkfile::Talks>(talks[slot]);
}

void SCRIPT::resetS(int slot, unsigned char n) {
  if (!isSlot(slot)) return;
  // Events are cancelled before the load is tried, so they are gone even if the file turns out to
  // be missing. An invalid slot cancels nothing.
  ev_cancel();
  if (loadS(slot, NumberedName(scriptfile::kNameFormat, n), scriptfile::kMaxSize)) setS(slot);
}

void SCRIPT::resetT(int slot, unsigned char n) {
  if (!isSlot(slot)) return;
  ev_cancel();
  if (loadT(slot, NumberedName(talkfile::kNameFormat, n), talkfile::kMaxSize)) setT(slot);
}

// Chapter 20 runs the events of file 16 but has its own talks. The two loads are independent: if
// one fails, the chapter slot keeps its previous file of that kind while the other is replaced.
void SCRIPT::loadChapter(int chapter) {
  constexpr int kChapterWithSharedEvents = 20;
  constexpr int kSharedEvents = 16;
  const int events = chapter == kChapterWithSharedEvents ? kSharedEvents : chapter;
  if (loadS(kChapterSlot, NumberedName(scriptfile::kNameFormat, events), scriptfile::kMaxSize)) {
    setS(kChapterSlot);
  }
  if (loadT(kChapterSlot, NumberedName(talkfile::kNameFormat, chapter), talkfile::kMaxSize)) {
    setT(kChapterSlot);
  }
}

void SCRIPT::releaseS(int slot) {
  for (int i = 0; i < kScriptSlots; ++i) {
    if (slot != i && slot != kBothSlots) continue;
    endEventsOfSlot(i);
    scripts[i] = ScriptSlot{};
  }
}

void SCRIPT::releaseT(int slot) {
  for (int i = 0; i < kScriptSlots; ++i) {
    if (slot != i && slot != kBothSlots) continue;
    // The open talk is closed while its records still exist; the next line frees their storage.
    if (talkOpen && talk.slot == i) closeTalk();
    talks[i] = TalkSlot{};
  }
}

// The pointer leads into the slot's own bytes, so it must not be kept across a load or release of
// that slot.
const talkfile::Record* SCRIPT::gettalk(int index) const {
  const auto place = findTalk(index);
  if (!place) return nullptr;
  const ByteSpan records = talks[place->slot].talks.recordBytes();
  return reinterpret_cast<const talkfile::Record*>(records.data()) + place->record;
}

const std::uint8_t* SCRIPT::gettalkad(int index) const {
  const auto place = findTalk(index);
  return place ? talks[place->slot].talks.text(place->record).data() : nullptr;
}

// Each slot that is too short takes its count off the index. With 40 talks in slot 0, index 39 is
// its last record and index 45 is record 5 of slot 1. A negative index finds nothing.
std::optional<TalkPlace> SCRIPT::findTalk(int index) const {
  for (int slot = 0; slot < kScriptSlots && index >= 0; ++slot) {
    if (index < talks[slot].talks.count()) return TalkPlace{slot, index};
    index -= talks[slot].talks.count();
  }
  return std::nullopt;
}

int SCRIPT::talktst(int id, int key2, int key3, STATUS*, int any) const {
  if (talkOpen && !any) return -1;
  int index = 0;
  for (const TalkSlot& file : talks) {
    // The index runs on across both files, matching the way findTalk takes it apart. The first fit
    // wins, so file order decides between talks with equal keys.
    for (int i = 0; i < file.talks.count(); ++i, ++index) {
      if (fits(file.talks.record(i), id, key2, key3)) return index;
    }
  }
  return -1;
}

int SCRIPT::talktst2(int id, int key2, int key3, STATUS* st, int) const {
  return talktst(id, key2, key3, st, 0);
}

void SCRIPT::pad_auto() {
  std::ranges::copy(autoPad, legacyPad.hit);
  // Cleared after the handover, so a button lasts for one call unless a script sets it again.
  std::ranges::fill(autoPad, 0);
}
