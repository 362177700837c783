// Checking one animation file, so that the player can follow its indices without looking.
#include <algorithm>
#include <bitset>

#include "library/anim/bank.h"
#include "platform/log.h"

namespace {

// Both sides of a texture are held to this before they are multiplied, so a pixel count is at most
// 4096 * 4096 = 16777216 and fits an int.
constexpr int kMaxTextureSide = 4096;
constexpr int kPaletteEntryBytes = 4;
/// Far more than can be drawn; a layer tree with a cycle runs into it.
constexpr int kMaxLayersInSequence = 4096;

// Clears the two low bits, so 7 becomes 4. A negative offset stays negative, and holds() still
// refuses it.
constexpr std::int32_t roundedOffset(std::int32_t offset) { return offset & ~3; }

/// Bytes of an entry, from `start` up to `end`.
struct Span {
  // Half-open: end is the first byte after the span, so 0 and 0 is an empty span and stands for no
  // pictures.
  std::size_t start = 0;
  std::size_t end = 0;

  bool isEmpty() const { return start >= end; }
};

/// Every palette has as many entries as the largest that a texture of the file asks for.
int paletteEntriesOf(const clsVa1Format& file) {
  int entries = 0;
  for (int i = 0; i < file.textureCount; ++i) {
    entries = std::max(entries, file.textures[i].paletteWidth * file.textures[i].paletteHeight);
  }
  return entries;
}

// At any depth but 8, two pixels share a byte and an odd last one takes a whole byte: 5 by 3
// pixels are 15 bytes at depth 8, else 8.
int pixelBytesOf(const TEX_INFO& texture) {
  const int pixels = texture.width * texture.height;
  return texture.bitsPerPixel == 8 ? pixels : (pixels + 1) / 2;
}

/// The least span that holds every pixel and palette entry of a file that passed its check.
Span picturesOf(const clsVa1Format& file) {
  // The extremes make the first addition replace both ends; if nothing is added, the span still
  // counts as empty.
  Span pictures{SIZE_MAX, 0};
  const auto add = [&pictures](std::int32_t offset, int bytes) {
    if (bytes <= 0) return;
    const auto start = static_cast<std::size_t>(roundedOffset(offset));
    // Whatever lies between two pictures falls into the span as well: 64 to 128 and 256 to 320
    // give 64 to 320. That is why keepOnlyTables checks the tables against it.
    pictures = {std::min(pictures.start, start), std::max(pictures.end, start + bytes)};
  };
  for (int i = 0; i < file.textureCount; ++i) {
    add(file.textures[i].offset, pixelBytesOf(file.textures[i]));
  }
  const int paletteBytes = paletteEntriesOf(file) * kPaletteEntryBytes;
  for (int i = 0; i < file.paletteCount; ++i) add(file.palettes[i].offset, paletteBytes);
  return pictures.isEmpty() ? Span{} : pictures;
}

// Follows the file from its textures and sequences down through layers, keys, cells, colours and
// events. It reads rows through the file's own table pointers, so those must be set first, and it
// reads a row only after tableHolds has found it inside the bytes.
class FileCheck {
 public:
  /// No table may reach into `pictures`, which the file will not keep.
  FileCheck(const clsVa1Format& file, std::size_t size, Span pictures = {})
      : file_(file), size_(size), pictures_(pictures) {}

  bool passes() {
    if (!texturesFit() || !tableHolds<SEQ_INFO>(file_.sequenceOffset, 0, file_.sequenceCount)) {
      return false;
    }
    for (int i = 0; i < file_.sequenceCount; ++i) {
      if (!sequenceFits(file_.sequences[i])) return false;
    }
    return true;
  }

 private:
  bool holds(std::int64_t offset, std::int64_t bytes) const {
    // The sum is made in 64 bits, so an offset near the top of the 32-bit range cannot wrap to a
    // small one.
    return offset >= 0 && offset + bytes <= static_cast<std::int64_t>(size_);
  }

  template <typename Row>
  bool tableHolds(std::int32_t offset, int first, int count = 1) const {
    constexpr std::int64_t kRowBytes = sizeof(Row);
    // No row of an empty table is read, so its offset may be anything.
    if (count <= 0) return true;
    // Measured from the start of the table and not from the row first, because a table moves as
    // one piece. Offset 100, first 2, count 3 and rows of 8 bytes end at 140.
    const std::int64_t end = offset + (first + count) * kRowBytes;
    const bool clearOfPictures = pictures_.isEmpty() ||
                                 offset >= static_cast<std::int64_t>(pictures_.end) ||
                                 end <= static_cast<std::int64_t>(pictures_.start);
    return first >= 0 && holds(offset, (first + count) * kRowBytes) && offset % alignof(Row) == 0 &&
           clearOfPictures;
  }

  bool texturesFit() const {
    if (!tableHolds<TEX_INFO>(file_.textureOffset, 0, file_.textureCount) ||
        !tableHolds<PAL_INFO>(file_.paletteOffset, 0, file_.paletteCount)) {
      return false;
    }
    for (int i = 0; i < file_.textureCount; ++i) {
      if (!pixelsFit(file_.textures[i])) return false;
    }
    const int paletteEntries = paletteEntriesOf(file_);
    for (int i = 0; i < file_.paletteCount; ++i) {
      const std::int32_t offset = roundedOffset(file_.palettes[i].offset);
      if (!holds(offset, paletteEntries * kPaletteEntryBytes)) return false;
    }
    return true;
  }

  bool pixelsFit(const TEX_INFO& texture) const {
    const auto [shorter, longer] = std::minmax(texture.width, texture.height);
    if (shorter <= 0 || longer > kMaxTextureSide) return false;
    return holds(roundedOffset(texture.offset), pixelBytesOf(texture));
  }

  /// The layer and its keys lie in their tables, and the keys are in order.
  bool timelineFits(int index) const {
    // Also refuses a negative index. The row must be known to fit before its key range is read
    // from it.
    if (!tableHolds<LYR_INFO>(file_.layerOffset, index)) return false;
    const LYR_INFO& layer = file_.layers[index];
    return tableHolds<KEY_INFO>(file_.keyOffset, layer.firstKey, layer.keyCount) &&
           std::ranges::is_sorted(file_.keysOf(layer), {}, &KEY_INFO::frame);
  }

  bool eventFits(const KEY_INFO& key) const {
    if (key.event < 0) return true;
    if (key.kind == va1::kRectangleArea) {
      return tableHolds<std::int32_t>(file_.eventOffset, key.event);
    }
    // For other kinds the index passes unchecked, so eventOf and areaKindOf must not be called on
    // their keys.
    return key.kind != va1::kStartChild ||
           tableHolds<std::int32_t>(file_.eventOffset, key.event,
                                    sizeof(EVT_DATA) / va1::kEventIndexUnit);
  }

  bool drawingKeyFits(const KEY_INFO& key) const {
    // Cell and data have no value for "none": a negative index fails, while a negative colour or
    // event is allowed.
    return tableHolds<CELL_INFO>(file_.cellOffset, key.cell) &&
           tableHolds<_ANM_DATA>(file_.keyDataOffset, key.data) &&
           (key.colour < 0 || tableHolds<COL_DATA>(file_.colourOffset, key.colour)) &&
           eventFits(key);
  }

  bool drawingLayerFits(int index) {
    if (checkedLayers_[index]) return true;
    // Sequences may share layers, and each needs checking only once. Marking it before the result
    // is known does no harm, as one failure ends the whole check.
    checkedLayers_[index] = true;
    return timelineFits(index) &&
           std::ranges::all_of(file_.keysOf(file_.layers[index]),
                               [this](const KEY_INFO& key) { return drawingKeyFits(key); });
  }

  bool sequenceFits(const SEQ_INFO& sequence) {
    // The control layer needs only ordered keys; its cells and events are not looked at. This call
    // comes first because it refuses a negative controlLayer, which keeps root a valid index into
    // checkedLayers_.
    if (!timelineFits(sequence.controlLayer)) return false;
    const int root = sequence.controlLayer + 1;
    if (!drawingLayerFits(root)) return false;

    // A stack of indices in place of recursion. The root's own siblings are not followed.
    std::vector<int> waiting{file_.layers[root].firstChild};
    for (int layerCount = 1; !waiting.empty();) {
      const int index = waiting.back();
      waiting.pop_back();
      if (index < 0) continue;
      // A layer met again is counted again, so links that form a cycle end here. The root counts
      // as the first layer and the 4097th fails.
      if (++layerCount > kMaxLayersInSequence || !drawingLayerFits(index)) return false;
      waiting.push_back(file_.layers[index].nextSibling);
      waiting.push_back(file_.layers[index].firstChild);
    }
    return true;
  }

  const clsVa1Format& file_;
  std::size_t size_;
  Span pictures_;
  // One bit for each index from 0 to 32768, so a controlLayer of 32767 still leaves one for the
  // root after it.
  std::bitset<INT16_MAX + 2> checkedLayers_;
};

/// The strictest alignment among the tables, which lie at offsets that are multiples of theirs.
constexpr std::size_t kTableAlignment =
    std::max({alignof(SEQ_INFO), alignof(LYR_INFO), alignof(KEY_INFO), alignof(PAL_INFO),
              alignof(TEX_INFO), alignof(CELL_INFO), alignof(_ANM_DATA), alignof(COL_DATA),
              alignof(EVT_DATA), alignof(std::int32_t)});

/// Null for an offset outside the bytes, which a table that nothing points into may have.
template <typename Row>
const Row* tableAt(ByteSpan bytes, std::int32_t offset) {
  if (offset < 0 || static_cast<std::size_t>(offset) > bytes.size()) return nullptr;
  return reinterpret_cast<const Row*>(bytes.data() + offset);
}

/// Points the tables into `bytes`, where `where` moves each offset of the entry; it gives -1 for
/// one that is not there.
template <typename Where>
void pointTables(clsVa1Format& file, ByteSpan bytes, Where where) {
  file.sequences = tableAt<SEQ_INFO>(bytes, where(file.sequenceOffset));
  file.layers = tableAt<LYR_INFO>(bytes, where(file.layerOffset));
  file.keys = tableAt<KEY_INFO>(bytes, where(file.keyOffset));
  file.palettes = tableAt<PAL_INFO>(bytes, where(file.paletteOffset));
  file.textures = tableAt<TEX_INFO>(bytes, where(file.textureOffset));
  file.cells = tableAt<CELL_INFO>(bytes, where(file.cellOffset));
  file.keyData = tableAt<_ANM_DATA>(bytes, where(file.keyDataOffset));
  file.colours = tableAt<COL_DATA>(bytes, where(file.colourOffset));
  file.events = tableAt<std::uint8_t>(bytes, where(file.eventOffset));
}

}  // namespace

// Copies the header, points the tables into the bytes and only then checks them, since the check
// reads through those pointers. A file that fails is dropped before a caller sees it.
std::shared_ptr<const clsVa1Format> clsVa1Format::parse(ByteSpan entryBytes, Anm::BankBytes held,
                                                        Anm::PictureOrigin origin) {
  ByteReader reader(entryBytes);
  const auto header = reader.read<va1::EntryHeader>();
  if (!reader.ok()) return nullptr;

  auto file = std::make_shared<clsVa1Format>();
  static_cast<va1::EntryHeader&>(*file) = header;
  ByteSpan bytes = entryBytes;
  // Table offsets are checked relative to the entry, so the rows are aligned only if its first
  // byte is. A misaligned entry is copied, even with kResident.
  const bool aligned = reinterpret_cast<std::uintptr_t>(bytes.data()) % kTableAlignment == 0;
  // Without a source the pictures could not be had again, so kTables then acts as kCopied.
  const bool keepsTables = held == Anm::BankBytes::kTables && origin.source;
  // A file that keeps only its tables is checked in the bank, and copied after.
  if ((held != Anm::BankBytes::kResident && !keepsTables) || !aligned) {
    file->bytes_.assign(entryBytes.begin(), entryBytes.end());
    bytes = file->bytes_;
  }
  file->entry = bytes.data();
  // Stays the full size even when the pictures are cut out, because pictures() reads the whole
  // entry again.
  file->entrySize_ = bytes.size();
  pointTables(*file, bytes, [](std::int32_t offset) { return offset; });
  if (!FileCheck(*file, bytes.size()).passes()) return nullptr;
  if (keepsTables) file->keepOnlyTables(bytes, std::move(origin));
  return file;
}

void clsVa1Format::keepOnlyTables(ByteSpan entryBytes, Anm::PictureOrigin origin) {
  const Span pictures = picturesOf(*this);
  // The tables still point into the whole entry here, as both checks need. If a table reaches
  // among the pictures, the file keeps all its bytes, and with origin_ unset holdsPictures() stays
  // true.
  if (pictures.isEmpty() || !FileCheck(*this, entryBytes.size(), pictures).passes()) {
    // When parse has already copied the entry, entryBytes is a view of bytes_ and must not be
    // assigned to it.
    if (bytes_.empty()) bytes_.assign(entryBytes.begin(), entryBytes.end());
    entry = bytes_.data();
    pointTables(*this, bytes_, [](std::int32_t offset) { return offset; });
    return;
  }
  // Built apart from bytes_, which entryBytes may be a view of. An entry of 1000 bytes with
  // pictures from 200 to 800 leaves 400.
  std::vector<std::uint8_t> tables(entryBytes.begin(), entryBytes.begin() + pictures.start);
  tables.insert(tables.end(), entryBytes.begin() + pictures.end, entryBytes.end());
  bytes_ = std::move(tables);
  const std::size_t cut = pictures.end - pictures.start;
  pointTables(*this, bytes_, [pictures, cut](std::int32_t offset) -> std::int32_t {
    // With that entry, offset 160 stays and 800 becomes 200. An offset from 200 to 799 can only
    // belong to a table without reached rows, since the check has passed; tableAt turns its -1
    // into null.
    const auto at = static_cast<std::size_t>(offset);
    if (offset < 0 || at < pictures.start) return offset;
    return at < pictures.end ? -1 : static_cast<std::int32_t>(at - cut);
  });
  entry = nullptr;
  origin_ = std::move(origin);
}

Anm::PictureBytes clsVa1Format::pictures() const {
  // The reference shares ownership of the file, and so of its copy, but it does not keep a
  // resident bank's memory alive.
  if (holdsPictures()) return {shared_from_this(), entry};
  std::shared_ptr<const std::vector<std::uint8_t>> bytes = read_.lock();
  if (!bytes) {
    // The whole entry is read, tables included, so that texture and palette offsets apply
    // unchanged.
    auto read = std::make_shared<std::vector<std::uint8_t>>(
        origin_.source->read(origin_.offset, entrySize_));
    // An empty answer fails here too, since an entry is at least as long as its header.
    if (read->size() != entrySize_) {
      err_printf("The pictures of animation file %d cannot be read again.\n", int{fileId});
      return nullptr;
    }
    read_ = bytes = std::move(read);
  }
  return {bytes, bytes->data()};
}

// Only for a kStartChild key whose event is 0 or more, for which the check has measured a whole
// EVT_DATA. The index counts units of kEventIndexUnit bytes, not records.
const EVT_DATA& clsVa1Format::eventOf(const KEY_INFO& key) const {
  return *reinterpret_cast<const EVT_DATA*>(events + key.event * va1::kEventIndexUnit);
}

std::int32_t clsVa1Format::areaKindOf(const KEY_INFO& key) const {
  return *reinterpret_cast<const std::int32_t*>(events + key.event * va1::kEventIndexUnit);
}

// Rounds as the check did, so it reaches the bytes that were measured. The reference must not be
// null.
const std::uint8_t* clsVa1Format::dataAt(const Anm::PictureBytes& pictures, std::int32_t offset) {
  return pictures.get() + roundedOffset(offset);
}
