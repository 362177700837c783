// Animation banks: checked once when bound, then looked up by animation file id. Main thread only.
//
// A bound file keeps its own aligned copy of its bytes and is shared with whatever plays it, so a
// bank's memory may be freed, and its table rebound, while its animations are still on screen. The
// files of a resident bank, which is freed only after its tables are emptied, point into it. The
// files of a bank that keeps only its tables read their pixels and palettes again from where the
// bank came from whenever a texture is made.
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
  kTables,    ///< Each copies all but its pixels and palettes, which a PictureSource gives again.
};

/// Where the files of a bank that keeps only its tables find their pictures again.
class PictureSource {
 public:
  virtual ~PictureSource() = default;
  /// The `size` bytes at `offset` into the bank, as they were when it was bound; empty when they
  /// cannot be had.
  virtual std::vector<std::uint8_t> read(std::size_t offset, std::size_t size) const = 0;
};

/// Where the pixels and palettes of a file are read: its first byte, held for as long as the
/// reference lives.
using PictureBytes = std::shared_ptr<const std::uint8_t>;

/// Where the bank's files lie in the source.
struct PictureOrigin {
  std::shared_ptr<const PictureSource> source;
  std::size_t offset = 0;  ///< Of the entry, into the bank.
};

}  // namespace Anm

/// One animation file. Every index that its sequences reach lies inside its tables, except a
/// cell's texture and palette, which may be meant for another file.
class clsVa1Format : public va1::EntryHeader, public std::enable_shared_from_this<clsVa1Format> {
 public:
  /// Null when the entry contradicts itself. Only a file held as kTables reads `origin`.
  static std::shared_ptr<const clsVa1Format> parse(ByteSpan entryBytes,
                                                   Anm::BankBytes held = Anm::BankBytes::kCopied,
                                                   Anm::PictureOrigin origin = {});

  std::span<const KEY_INFO> keysOf(const LYR_INFO& layer) const {
    if (layer.keyCount <= 0) return {};
    return {keys + layer.firstKey, static_cast<std::size_t>(layer.keyCount)};
  }
  const EVT_DATA& eventOf(const KEY_INFO& key) const;
  /// The kind id of a hit-area key.
  std::int32_t areaKindOf(const KEY_INFO& key) const;
  /// The bytes that TEX_INFO and PAL_INFO offsets count from; null, with a log line, when a file
  /// that keeps only its tables cannot read them again. While any reference lives, they are read
  /// only once.
  Anm::PictureBytes pictures() const;
  /// The pixels or palette entries that a TEX_INFO or PAL_INFO offset names.
  static const std::uint8_t* dataAt(const Anm::PictureBytes& pictures, std::int32_t offset);
  /// Whether its pixels and palettes are in memory all the time.
  bool holdsPictures() const { return !origin_.source; }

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
  /// Drops the pixels and palettes from the copy, unless a table reaches among them.
  void keepOnlyTables(ByteSpan entryBytes, Anm::PictureOrigin origin);

  std::vector<std::uint8_t> bytes_;
  Anm::PictureOrigin origin_;
  std::size_t entrySize_ = 0;
  mutable std::weak_ptr<const std::vector<std::uint8_t>> read_;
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
  /// With kTables, `source` gives the pictures again, and the table counts as bound to it.
  bool mSetAnimeFile(const void* data, std::size_t size, const char* name = "(unnamed)",
                     BankBytes held = BankBytes::kCopied,
                     std::shared_ptr<const PictureSource> source = nullptr);
  void mSortTable();
  /// Empties the table. What is playing plays on.
  void mRelease();
  const clsVa1Format* mGetVa1ByFileId(int id) const;
  const clsVa1Format* mGetVa1ByTableIndex(int index) const;
  /// Makes lookups see only the first `count` files.
  void mSetItemNum(int count);

  /// Only tells which bank, or which source of a bank, is bound; never read through.
  const void* bank = nullptr;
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
