/*
 * Turns an Animation into the bytes of one entry, and several of them into a bank. EntryWriter
 * first walks the sequences and their layers and gathers rows in memory, where one row refers to
 * another by index. It then lays out the tables, palettes and textures behind a header that is
 * completed last, when their offsets are known. Indices, counts and coordinates pass through
 * toShort, which fails on a value beyond 16 bits rather than let it wrap.
 */
#include "datagen/animations/animation.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "datagen/core/image/atlas.h"
#include "datagen/core/writers/containers.h"

namespace datagen {
namespace {

constexpr int kPaletteSide = 16;
constexpr int kTableAlignment = 16;

std::int16_t toShort(double value) {
  const long rounded = std::lround(value);
  if (rounded < INT16_MIN || rounded > INT16_MAX) fail(format("%ld is beyond 16 bits", rounded));
  return static_cast<std::int16_t>(rounded);
}

/// A table that stores equal runs of rows once.
template <typename Row>
class SharedTable {
 public:
  // Looks the run up by its raw bytes and returns the index of its first row. In a new table, rows
  // A, B give 0, then C gives 2, and A, B again give 0. Runs match only as a whole, so B alone
  // would be stored anew. An empty run adds no rows, and its index means something only together
  // with its count of 0.
  std::int16_t add(std::span<const Row> run) {
    const auto [place, isNew] = known_.try_emplace(
        std::string(reinterpret_cast<const char*>(run.data()), run.size_bytes()), rows.size());
    if (isNew) rows.insert(rows.end(), run.begin(), run.end());
    return toShort(place->second);
  }

  std::int16_t add(const Row& row) { return add(std::span(&row, 1)); }

  std::vector<Row> rows;

 private:
  std::unordered_map<std::string, std::size_t> known_;
};

class EntryWriter {
 public:
  explicit EntryWriter(const Animation& animation) : animation_(animation) {}

  Bytes write() {
    for (const Sequence& sequence : animation_.sequences) addSequence(sequence);

    va1::EntryHeader header{};
    header.fileId = static_cast<std::uint16_t>(animation_.id);
    header.sequenceCount = toShort(sequences_.size());
    // Holds the header's place at offset 0 until patch() overwrites it with the finished one.
    file_.put(header);
    header.sequenceOffset = putTable(sequences_);
    header.layerOffset = putTable(layers_);
    header.keyOffset = putTable(keys_.rows);
    header.cellOffset = putTable(cells_.rows);
    header.keyDataOffset = putTable(placements_.rows);
    header.colourOffset = putTable(colours_.rows);
    // No event rows are written, and every key has kNone as its event, so this offset marks an
    // empty table.
    header.eventOffset = file_.size();

    const std::vector<PAL_INFO> palettes = putPalettes();
    const std::vector<TEX_INFO> textures = putTextures();
    header.paletteCount = toShort(palettes.size());
    header.paletteOffset = putTable(palettes);
    header.textureCount = toShort(textures.size());
    header.textureOffset = putTable(textures);

    file_.alignTo(kTableAlignment);
    header.size = file_.size();
    file_.patch(0, header);
    return file_.take();
  }

 private:
  template <typename Rows>
  std::int32_t putTable(const Rows& rows) {
    file_.alignTo(kTableAlignment);
    return file_.putAll(rows);
  }

  void addSequence(const Sequence& sequence) {
    std::vector<KEY_INFO> controls;
    for (const auto& [frame, kind] : sequence.controls) {
      controls.push_back({toShort(frame), kind, va1::kPlainKey, 0, 0, va1::kNone, va1::kNone});
    }
    const std::int16_t controlLayer = addLayerRow(0, controls);
    // The sequence records only the control layer's index, so the root has to take the very next
    // row. Adding another layer between the two would break that.
    addLayer(sequence.root);
    for (const int number : sequence.numbers) {
      sequences_.push_back({static_cast<std::uint16_t>(number), controlLayer});
    }
  }

  std::int16_t addLayerRow(std::uint32_t source, std::span<const KEY_INFO> keys) {
    // With less_equal, equal neighbours count as unsorted too: frames 0, 5, 6 pass, but 0, 5, 5
    // fail.
    if (!std::ranges::is_sorted(keys, std::less_equal<>{}, &KEY_INFO::frame)) {
      fail(format("animation %d has keys whose frames do not rise", animation_.id));
    }
    layers_.push_back({source, keys_.add(keys), toShort(keys.size()), va1::kNone, va1::kNone});
    return toShort(layers_.size() - 1);
  }

  std::int16_t addLayer(const Layer& layer) {
    std::vector<KEY_INFO> keys;
    for (const Key& key : layer.keys) keys.push_back(keyRow(key));
    const std::int16_t index = addLayerRow(layer.source, keys);
    // The file lists the foremost child first.
    for (const Layer& child : layer.children) {
      const std::int16_t childIndex = addLayer(child);
      // Puts each child in front of those already linked, so A, B, C are listed as C, B, A. The
      // rows are reached by index because the recursive call can grow layers_ and move them.
      layers_[childIndex].nextSibling = layers_[index].firstChild;
      layers_[index].firstChild = childIndex;
    }
    return index;
  }

  KEY_INFO keyRow(const Key& key) {
    const Cell cell = key.cell == kNoCell ? Cell{} : animation_.cells.at(key.cell);
    // The sheet is one tall image, so y gives both the texture and the row within it: with
    // textures 1024 high, y = 1500 becomes texture 1, v = 476. A cell has to lie within one
    // texture, as nothing here splits it. A key without a cell refers to an empty area.
    const CELL_INFO cellRow{.texture = toShort(cell.area.y / kLargestTexture),
                            .blend = cell.blend,
                            .u = toShort(cell.area.x),
                            .v = toShort(cell.area.y % kLargestTexture),
                            .width = toShort(cell.area.width),
                            .height = toShort(cell.area.height)};
    const _ANM_DATA placement{toShort(key.x),
                              toShort(key.y),
                              toShort(cell.pivotX),
                              toShort(cell.pivotY),
                              toShort(key.scaleX * va1::kFullScale),
                              toShort(key.scaleY * va1::kFullScale),
                              toShort(key.angle)};
    return {.frame = toShort(key.frame),
            .control = key.glides ? va1::kTween : std::uint8_t{0},
            .cell = cells_.add(cellRow),
            .data = placements_.add(placement),
            .colour = colourIndex(key.tint),
            .event = va1::kNone};
  }

  // Plain opaque white needs no row. Otherwise channels are halved and rounded up, so 255 becomes
  // 128 and 1 stays 1 instead of vanishing. An alpha of 255 is kept as it is, while 254 becomes
  // 127.
  std::int16_t colourIndex(Rgba tint) {
    if (tint == Key{}.tint) return va1::kNone;
    const auto halved = [](int value) { return static_cast<std::uint8_t>((value + 1) / 2); };
    const va1::Colour colour{halved(tint.r), halved(tint.g), halved(tint.b),
                             tint.a == 255 ? tint.a : halved(tint.a)};
    return colours_.add(COL_DATA{{colour, colour, colour, colour}});
  }

  int paletteBlocks() const {
    return animation_.hasSecondPalettes ? animation_.sheet.palettes.size() : 1;
  }

  std::vector<PAL_INFO> putPalettes() {
    const std::vector<Palette>& palettes = animation_.sheet.palettes;
    const int count = palettes.size();
    std::vector<PAL_INFO> rows;
    // The blocks of a palette are the palettes that follow it, so the first few are stored again.
    for (int i = 0; count > 0 && i < count + paletteBlocks() - 1; ++i) {
      std::vector<std::uint32_t> entries(kPaletteSide * kPaletteSide);
      std::ranges::transform(palettes[i % count], entries.begin(), &Rgba::argb);
      const std::int32_t offset = putTable(entries);
      if (i < count) rows.push_back({offset});
    }
    // The extra rows reuse offsets and store no colours again: with 3 palettes, row 3 points to
    // palette 0.
    for (int i = count; count > 0 && i < animation_.leastPalettes; ++i) {
      rows.push_back(rows[i % count]);
    }
    return rows;
  }

  std::vector<TEX_INFO> putTextures() {
    const IndexedImage& sheet = animation_.sheet;
    std::vector<TEX_INFO> rows;
    // Cuts the sheet into strips of full width, in the order that keyRow numbers them. A height of
    // 1500 gives strips of 1024 and 476.
    for (int top = 0; top < sheet.height; top += kLargestTexture) {
      const int height = std::min(sheet.height - top, kLargestTexture);
      const auto pixels = std::span(sheet.indices).subspan(top * sheet.width, height * sheet.width);
      rows.push_back({putTable(pixels), toShort(sheet.width), toShort(height), 8, kPaletteSide,
                      static_cast<std::uint8_t>(kPaletteSide * paletteBlocks())});
    }
    return rows;
  }

  const Animation& animation_;
  ByteWriter file_;
  std::vector<SEQ_INFO> sequences_;
  std::vector<LYR_INFO> layers_;
  SharedTable<KEY_INFO> keys_;
  SharedTable<CELL_INFO> cells_;
  SharedTable<_ANM_DATA> placements_;
  SharedTable<COL_DATA> colours_;
};

std::string nameOf(const Animation& animation) { return format("animation %d", animation.id); }

}  // namespace

Bytes writeAnimation(const Animation& animation) { return EntryWriter(animation).write(); }

void addAnimation(Job& job, const Destination& bank, const Animation& animation,
                  Language language) {
  job.add(language, bank, nameOf(animation), writeAnimation(animation));
}

Bytes writeBank(std::span<const Animation> animations) {
  std::vector<NamedFile> files;
  for (const Animation& animation : animations) {
    files.push_back({nameOf(animation), writeAnimation(animation)});
  }
  return writeAnimationBank(files);
}

}  // namespace datagen
