// The save-slot menu's files: writing, reading, deleting and describing them.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <span>
#include <string>

#include "game/rules/campaign/validation.h"
#include "platform/log.h"
#include "platform/memory/program_heap.h"
#include "platform/store/cloud_storage.h"
#include "records/campaign.h"
#include "shell/data/save_container.h"
#include "shell/game_config.h"
#include "shell/text/format_text.h"
#include "shell/text/program_text.h"
#include "texts/saves.h"
#include "ui/save/save_menu.h"

namespace NSavedata {
namespace {

using Block = std::unique_ptr<void, GmemHeapDeleter>;

// Indexed by tm_mon, which counts from 0.
constexpr const char* kMonthNames[] = {"Jan",  "Feb", "Mar",  "Apr", "May", "June",
                                       "July", "Aug", "Sept", "Oct", "Nov", "Dec"};

STEAM::CSteamRemoteStorage& cloud() { return *STEAM::CSteamRemoteStorage::s_singleton; }

/// Shared by getDetailText while a DetailScope lives.
Block s_detailCopy;

using Reading = CSavedataMenu::Reading;

/// kRead when the file holds a sound block of exactly `out`'s size, which it then fills.
Reading readSlot(const char* name, std::span<std::uint8_t> out) {
  // The size doubles as the test for existence: 0 stands for a missing file as well as an empty
  // one, and both are reported as kDamaged.
  const int fileSize = cloud().FileExists(name);
  if (fileSize == 0) {
    err_printf("Failure to read the data.(%s)\n", name);
    return Reading::kDamaged;
  }
  // The cloud says why, when it cannot.
  bool unreadable = false;
  const Block file(cloud().FileRead(name, &unreadable));
  if (!file) return unreadable ? Reading::kUnreadable : Reading::kDamaged;
  unsigned heldSize = 0;
  if (!NEncrypt::decryptInto(out, heldSize, file.get(), fileSize)) {
    // After a failure heldSize tells two cases apart for the log. Another size than the one asked
    // for means that the file holds some other kind of block; 0 or the expected size means that
    // the contents themselves did not decode.
    if (heldSize == 0 || heldSize == out.size()) {
      err_printf("Failure of the decoding. No error measures.(%s is damaged)\n", name);
    } else {
      err_printf("%s holds %u bytes, which are not a campaign\n", name, heldSize);
    }
    return Reading::kDamaged;
  }
  // The size is what marks the block as a campaign here. A block of another size, which load may
  // ask for, is passed on without this check.
  if (out.size() == sizeof(Campaign) &&
      !validateCampaign(*reinterpret_cast<Campaign*>(out.data()), name)) {
    err_printf("%s holds a unit or an item that cannot be\n", name);
    return Reading::kDamaged;
  }
  return Reading::kRead;
}

/// FNV-1a.
std::uint64_t hashOf(std::span<const std::uint8_t> bytes) {
  // The xor comes before the multiplication, which is what makes this 1a. The product wraps modulo
  // 2^64, as unsigned arithmetic does.
  std::uint64_t hash = 0xcbf29ce484222325;
  for (const std::uint8_t byte : bytes) hash = (hash ^ byte) * 0x100000001b3;
  return hash;
}

// An empty request still asks for one byte, so that null can be read as a lack of memory.
Block blockOf(unsigned size) { return Block(GmemHeap_malloc(size == 0 ? 1 : size)); }

// A time that cannot be converted becomes all zeros. Its tm_mon of 0 is still a valid index into
// kMonthNames; describe would then print the year 1900 and day 0.
std::tm localTimeOf(std::time_t stamp) {
  std::tm time{};
  return localtime_r(&stamp, &time) ? time : std::tm{};
}

// Joins the three line texts with line breaks, where setDetail later cuts them apart, and fills
// them in one go. The arguments therefore have to follow the order of the placeholders across all
// three lines. Day and year trade places with the language: for 5 March 2024 the date arguments
// are 2024, 3, 5 in Japanese and 5, Mar, 2024 otherwise.
void describe(const Campaign& record, const std::tm& time, char* out) {
  std::string format;
  for (const int line : {text::kSaveHeroLine, text::kSavePlayLine, text::kSaveDateLine}) {
    format.append(GetInProgramText(line)).push_back('\n');
  }
  const char* hero = GetInProgramText(record.scenario ? text::kSaveSecondHero : text::kSaveHero);
  const int year = time.tm_year + 1900;
  const std::string monthNumber = std::to_string(time.tm_mon + 1);
  const bool yearFirst = isJapanese();
  // Both languages read the one text, which may ask for the month as a word or as a number.
  const FormatArgument month(time.tm_mon + 1,
                             yearFirst ? monthNumber.c_str() : kMonthNames[time.tm_mon]);
  formatText(out, kDetailSize, format.c_str(),
             {hero, record.leaderLevel, record.gameClears, record.playHours, record.playMinutes,
              record.playSeconds, yearFirst ? year : time.tm_mday, month,
              yearFirst ? time.tm_mday : year, time.tm_hour, time.tm_min, time.tm_sec});
}

}  // namespace

// Slot 7 gives SAVE007.DAT. The padding covers the slots 0 to 99, and changing the pattern would
// cut the menu off from files already written.
SlotName::SlotName(int slot) { std::snprintf(name_, sizeof name_, "SAVE%03d.DAT", slot); }

bool CSavedataMenu::save(const void* block, unsigned blockSize, const char* name) {
  void* wrapped = nullptr;
  unsigned wrappedSize = 0;
  if (!NEncrypt::encryptMem(wrapped, wrappedSize, block, blockSize)) {
    err_printf("Failure of encryption. No error measures.\n");
    return false;
  }
  // Takes over the wrapped buffer, so that it is released on success and on failure alike.
  const Block owner(wrapped);
  if (cloud().FileWrite(name, wrapped, static_cast<int>(wrappedSize))) return true;
  err_printf("Failure to write data.(%s:%d)\n", name, static_cast<int>(wrappedSize));
  return false;
}

// Wraps the block once and offers the same bytes to one name after another. If slot 3 is asked for
// but its name has been taken meanwhile, slot 4 is tried, and so on up to the last slot. A second
// pass from slot 0 follows when the first finds no free name.
int CSavedataMenu::saveNew(const void* block, unsigned blockSize, int slot) {
  void* wrapped = nullptr;
  unsigned wrappedSize = 0;
  if (!NEncrypt::encryptMem(wrapped, wrappedSize, block, blockSize)) {
    err_printf("Failure of encryption. No error measures.\n");
    return -1;
  }
  const Block owner(wrapped);
  using enum STEAM::CSteamRemoteStorage::Creation;
  // Returns the slot written, -1 when it ran out of names, or -2 when a write failed. The two
  // failures differ because only the first is worth another pass: a failed write ends the search
  // at once.
  const auto tryFrom = [&](int first, bool listedFreeOnly) {
    for (int next = first; next < kSlotCount; ++next) {
      const SlotName name(next);
      using Entry = STEAM::CSteamRemoteStorage::Entry;
      // The first pass skips this question and lets FileCreate find out whether the name is taken.
      // The second asks the refreshed listing first.
      if (listedFreeOnly && cloud().FileEntry(name) != Entry::kAbsent) continue;
      const auto created = cloud().FileCreate(name, wrapped, static_cast<int>(wrappedSize));
      if (created == kWritten) return next;
      if (created == kFailed) {
        err_printf("Failure to write data.(%s:%d)\n", static_cast<const char*>(name),
                   static_cast<int>(wrappedSize));
        return -2;
      }
      err_printf("%s was made since the list was read, so the save goes to the next free slot\n",
                 static_cast<const char*>(name));
    }
    return -1;
  };
  int saved = tryFrom(slot, false);
  // Slots below may have been freed since the list was read.
  if (saved == -1 && cloud().Refresh()) saved = tryFrom(0, true);
  if (saved == -1) err_printf("Every save slot is taken\n");
  // Callers know a single failure value, so -2 becomes -1 here.
  return std::max(saved, -1);
}

// Hashes the file as stored, without unwrapping it, so a damaged save has a fingerprint too. A
// file that exists but cannot be read gives 0, just like a missing one.
std::uint64_t CSavedataMenu::fingerprint(const char* name) {
  const int size = cloud().FileExists(name);
  const Block file(size > 0 ? cloud().FileRead(name) : nullptr);
  return file ? hashOf({static_cast<const std::uint8_t*>(file.get()), std::size_t(size)}) : 0;
}

bool CSavedataMenu::load(void* block, unsigned blockSize, const char* name, std::tm* time,
                         long long* stamp) {
  // Unwrapped beside the block, which a failure leaves untouched.
  const Block loaded = blockOf(blockSize);
  if (!loaded ||
      readSlot(name, {static_cast<std::uint8_t*>(loaded.get()), blockSize}) != Reading::kRead) {
    return false;
  }
  if (time) {
    const std::int64_t written = cloud().FileTimeStamp(name);
    *time = localTimeOf(written);
    // Reached only when `time` is given as well.
    if (stamp) *stamp = written;
  }
  // The one write to the caller's block, made after the last step that can fail.
  std::memcpy(block, loaded.get(), blockSize);
  return true;
}

bool CSavedataMenu::del(const char* name) {
  if (cloud().FileDelete(name)) return true;
  err_printf("データの削除に失敗。(%s)\n", name);
  return false;
}

// Folds kUnreadable and kDamaged into false; readDetail keeps them apart.
bool CSavedataMenu::getDetailText(int slot, char* out, int* chapter, int, long long* stamp) {
  return readDetail(slot, out, chapter, stamp) == Reading::kRead;
}

// Writes `out`, `chapter` and `stamp` only on kRead. The work copy may be the shared one, which
// the next call overwrites, so what the caller needs is written out before returning.
CSavedataMenu::Reading CSavedataMenu::readDetail(int slot, char* out, int* chapter,
                                                 long long* stamp) {
  const SlotName name(slot);
  const Block own = s_detailCopy ? nullptr : blockOf(sizeof(Campaign));
  void* const copy = s_detailCopy ? s_detailCopy.get() : own.get();
  // A lack of memory is reported as kDamaged too.
  if (!copy) return Reading::kDamaged;
  if (const Reading read = readSlot(name, {static_cast<std::uint8_t*>(copy), sizeof(Campaign)});
      read != Reading::kRead) {
    return read;
  }
  const Campaign& record = *static_cast<const Campaign*>(copy);
  *stamp = cloud().FileTimeStamp(name);
  *chapter = record.chapter;
  describe(record, localTimeOf(*stamp), out);
  return Reading::kRead;
}

// If the allocation fails, s_detailCopy stays null and readDetail goes back to a block of its own
// per call.
CSavedataMenu::DetailScope::DetailScope() {
  if (!s_detailCopy) s_detailCopy = blockOf(sizeof(Campaign));
}

CSavedataMenu::DetailScope::~DetailScope() { s_detailCopy = nullptr; }

int CSavedataMenu::getDemoTitleTextID(int chapter) {
  // The second scenario's first three chapters, 17 to 19, have the titles of 14 to 16.
  if (chapter >= 17 && chapter <= 20) return text::kChapterTitleFirst + chapter - 4;
  // Chapter 16 gives offset 15 and chapter 17 gives 13, the same as chapter 14. Chapter 20 gives
  // 16, the first offset past those of chapters 1 to 16. A number outside 1 to 20 falls back to
  // the first title.
  if (chapter >= 1 && chapter <= 16) return text::kChapterTitleFirst + chapter - 1;
  return text::kChapterTitleFirst;
}

}  // namespace NSavedata
