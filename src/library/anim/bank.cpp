/*
 * Reads animation banks into tables and finds their files by id. mSetAnimeFile empties the table,
 * parses the bank and sorts the result by id; the binary search in mGetVa1ByFileId depends on that
 * order. VelAnmGetVa1 asks the tables of g_AnmAdmTbl one after another.
 */
#include "library/anim/bank.h"

#include <algorithm>

#include "platform/log.h"

Anm::clsAnimeFileTable g_AnmAdmTbl[Anm::kBankTableCount];

namespace Anm {
namespace {

/// Appends the bank's files to `files`. False when any of them is damaged.
bool parseBank(ByteSpan bytes, BankBytes held, const std::shared_ptr<const PictureSource>& source,
               std::vector<FormatRef>& files) {
  ByteReader reader(bytes);
  const auto header = reader.read<va1::BankHeader>();
  for (int i = 0; i < header.fileCount && reader.ok(); ++i) {
    // The size counts from its own field, so the next entry starts at `start` plus the size
    // rounded down to four: a size of 10 moves on by 8.
    const std::size_t start = reader.position();
    const std::int32_t size = reader.read<std::int32_t>();
    if (size < 0 || !reader.holds(start, size & ~3)) return false;

    // The bytes that the rounding cuts off may still belong to the entry's last table.
    FormatRef file =
        clsVa1Format::parse(bytes.subspan(start, std::min<std::size_t>(size, bytes.size() - start)),
                            held, {source, start});
    if (!file) return false;
    files.push_back(std::move(file));
    reader.seek(start + (size & ~3));
  }
  return reader.ok();
}

}  // namespace

void clsAnimeFileTable::mInitialize() { *this = {}; }

void clsAnimeFileTable::mRelease() { mInitialize(); }

bool clsAnimeFileTable::mSetAnimeFile(const void* data, std::size_t size, const char* name,
                                      BankBytes held, std::shared_ptr<const PictureSource> source) {
  // Emptied first, so null data or a damaged bank leaves an empty table and not the former bank.
  mRelease();
  if (!data) return false;
  if (!parseBank(bytesAt(data, size), held, source, records)) {
    // The files read before the failure are still in `records`, so their number is the index of
    // the damaged one, counted from 0.
    err_printf("animation bank %s is damaged at its file %zu\n", name, records.size());
    mRelease();
    return false;
  }
  bank = held == BankBytes::kTables && source ? source.get() : data;
  recordCount = static_cast<int>(records.size());
  mSortTable();
  return true;
}

void clsAnimeFileTable::mSortTable() {
  // Stable, so files with the same id keep their order in the bank and the search finds the first.
  std::stable_sort(records.begin(), records.begin() + recordCount,
                   [](const FormatRef& a, const FormatRef& b) { return a->fileId < b->fileId; });
}

const clsVa1Format* clsAnimeFileTable::mGetVa1ByFileId(int id) const {
  const auto end = records.begin() + recordCount;
  const auto found =
      std::partition_point(records.begin(), end, [id](auto& file) { return file->fileId < id; });
  return found != end && (*found)->fileId == id ? found->get() : nullptr;
}

const clsVa1Format* clsAnimeFileTable::mGetVa1ByTableIndex(int index) const {
  return index >= 0 && index < recordCount ? records[index].get() : nullptr;
}

// Limits the lookups to the first `count` files by id. The rest stay in `records`, so a later call
// can raise the number again.
void clsAnimeFileTable::mSetItemNum(int count) {
  recordCount = std::clamp(count, 0, static_cast<int>(records.size()));
}

}  // namespace Anm

const clsVa1Format* VelAnmGetVa1(int id) {
  for (const Anm::clsAnimeFileTable& table : g_AnmAdmTbl) {
    // If several tables hold the id, the one with the lowest index wins.
    if (const clsVa1Format* file = table.mGetVa1ByFileId(id)) return file;
  }
  return nullptr;
}
