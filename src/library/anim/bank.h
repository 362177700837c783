// Animation banks: checked once when bound, then looked up by animation file id. Main thread only.
//
// A bound file keeps its own aligned copy of its bytes and is shared with whatever plays it, so a
// bank's memory may be freed, and its table rebound, while its animations are still on screen. The
// files of a resident bank, which is freed only after its tables are emptied, point into it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "records/byte_reader.h"
#include "records/formats/animation_bank.h"

namespace Anm {

/// How the files of a bank hold their bytes.
enum class BankBytes {
  kCopied,    ///< Each keeps a copy: the bank may go while they play.
  kResident,  ///< They point into the bank where it is aligned: it stays until they are gone.
};

}  // namespace Anm

/// One animation file. Every index that its sequences reach lies inside its tables, except a
/// cell's texture and palette, which may be meant for another file.
class clsVa1Format : public va1::EntryHeader, public std::enable_shared_from_this<clsVa1Format> {
 public:
  /// Null when the entry contradicts itself.
  static std::shared_ptr<const clsVa1Format> parse(ByteSpan entryBytes,
                                                   Anm::BankBytes held = Anm::BankBytes::kCopied);

  std::span<const KEY_INFO> keysOf(const LYR_INFO& layer) const {
    if (layer.keyCount <= 0) return {};
    return {keys + layer.firstKey, static_cast<std::size_t>(layer.keyCount)};
  }
  const EVT_DATA& eventOf(const KEY_INFO& key) const;
  /// The kind id of a hit-area key.
  std::int32_t areaKindOf(const KEY_INFO& key) const;
  /// The pixels or palette entries that a TEX_INFO or PAL_INFO offset names.
  const std::uint8_t* dataAt(std::int32_t offset) const;

  const std::uint8_t* entry = nullptr;
  const SEQ_INFO* sequences = nullptr;
  const LYR_INFO* layers = nullptr;
  const KEY_INFO* keys = nullptr;
  const PAL_INFO* palettes = nullptr;
  const TEX_INFO* textures = nullptr;
  const CELL_INFO* cells = nullptr;
  const _ANM_DATA* keyData = nullptr;
  const COL_DATA* colours = nullptr;
  const std::uint8_t* events = nullptr;

 private:
  std::vector<std::uint8_t> bytes_;
};

namespace Anm {

using FormatRef = std::shared_ptr<const clsVa1Format>;

/// A share in the file, or an empty reference for null.
inline FormatRef share(const clsVa1Format* format) {
  return format ? format->shared_from_this() : nullptr;
}

/// The files of one bank, sorted by id.
class clsAnimeFileTable {
 public:
  void mInitialize();
  /// Replaces the table's files by those of the bank. A null or damaged bank leaves the table
  /// empty and gives false; damage is logged under `name`.
  bool mSetAnimeFile(const void* data, std::size_t size, const char* name = "(unnamed)",
                     BankBytes held = BankBytes::kCopied);
  void mSortTable();
  /// Empties the table. What is playing plays on.
  void mRelease();
  const clsVa1Format* mGetVa1ByFileId(int id) const;
  const clsVa1Format* mGetVa1ByTableIndex(int index) const;
  /// Makes lookups see only the first `count` files.
  void mSetItemNum(int count);

  const void* bank = nullptr;  ///< Only tells which bank is bound; never read through.
  std::vector<FormatRef> records;
  int recordCount = 0;
};

constexpr int kBankTableCount = 21;

}  // namespace Anm

/// Tables 0, 19 and 20 hold the resident banks, the others streamed and cut-in banks.
extern Anm::clsAnimeFileTable g_AnmAdmTbl[Anm::kBankTableCount];

namespace Anm {

/// Empties the tables that were bound to `bank`, whose memory is about to be freed.
inline void releaseTablesBoundTo(const void* bank) {
  for (clsAnimeFileTable& table : g_AnmAdmTbl) {
    if (bank && table.bank == bank) table.mRelease();
  }
}

}  // namespace Anm

/// The file from the lowest table that has it, or null.
const clsVa1Format* VelAnmGetVa1(int id);
