// Small animation files for the player's tests, and a fixture that plays them.
#pragma once

#include <cstring>
#include <utility>
#include <vector>

#include "library/anim/anim.h"
#include "library/anim/bank.h"
#include "library/anim/texture_cache.h"
#include "library/anim/tree/pools.h"
#include "library/draw/frame.h"
#include "support/devices/gl_fixture.h"

namespace test {

using Bytes = std::vector<std::uint8_t>;

/// Its one texture is 32 x 32, with colours 1 and 2 in the top quarters and 3 and 4 below. Palette
/// 0 makes these red, green, blue and white; palette 1 makes them all yellow.
struct SampleFile {
  static constexpr std::int16_t kWholeCell = 0;
  static constexpr std::int16_t kEmptyCell = 1;
  static constexpr std::int16_t kWhiteCell = 2;

  static KEY_INFO control(std::int16_t frame, va1::Control kind) { return {frame, kind}; }
  static KEY_INFO show(std::int16_t frame, std::int16_t cell, std::int16_t data = 0) {
    return {frame, 0, va1::kPlainKey, cell, data, va1::kNone, va1::kNone};
  }

  /// Gives the layer's index.
  std::int16_t addLayer(const std::vector<KEY_INFO>& layerKeys, std::uint32_t source = 0) {
    layers.push_back({source, static_cast<std::int16_t>(keys.size()),
                      static_cast<std::int16_t>(layerKeys.size()), va1::kNone, va1::kNone});
    keys.insert(keys.end(), layerKeys.begin(), layerKeys.end());
    return static_cast<std::int16_t>(layers.size() - 1);
  }

  /// Gives the index of the root layer.
  std::int16_t addSequence(std::uint16_t number, const std::vector<KEY_INFO>& controlKeys,
                           const std::vector<KEY_INFO>& rootKeys = {show(0, kWholeCell)},
                           std::uint32_t source = 0) {
    sequences.push_back({number, addLayer(controlKeys)});
    return addLayer(rootKeys, source);
  }

  Bytes entry() const {
    Bytes bytes(sizeof(va1::EntryHeader));
    const auto append = [&bytes](const auto& table) {
      const auto offset = static_cast<std::int32_t>(bytes.size());
      const ByteSpan added = bytesAt(table.data(), table.size() * sizeof(table[0]));
      bytes.insert(bytes.end(), added.begin(), added.end());
      return offset;
    };
    Bytes pixels(32 * 16);
    for (int i = 0; i < 32 * 16; ++i) pixels[i] = 0x11 * (1 + i % 16 / 8 + i / 256 * 2);
    std::vector<std::uint32_t> plain{0, 0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF};
    plain.resize(16);
    const std::vector<std::uint32_t> yellow(16, 0xFFFFFF00);

    va1::EntryHeader header{.fileId = id,
                            .sequenceCount = static_cast<std::int16_t>(sequences.size()),
                            .paletteCount = 2,
                            .textureCount = 1};
    if (picturesLast) {
      // The tables that name the pictures first, pointing ahead to where the pictures will be.
      const std::size_t tablesEnd = bytes.size() + sizeof(TEX_INFO) + 2 * sizeof(PAL_INFO);
      const auto after = [tablesEnd, this](std::size_t picturesBefore) {
        return static_cast<std::int32_t>(tablesEnd + tableBytes() + picturesBefore);
      };
      header.textureOffset = append(std::vector<TEX_INFO>{{after(0), 32, 32, 4, 16, 1}});
      header.paletteOffset =
          append(std::vector<PAL_INFO>{{after(pixels.size())}, {after(pixels.size() + 64)}});
    } else {
      header.textureOffset = append(std::vector<TEX_INFO>{{append(pixels), 32, 32, 4, 16, 1}});
      header.paletteOffset = append(std::vector<PAL_INFO>{{append(plain)}, {append(yellow)}});
    }
    header.sequenceOffset = append(sequences);
    header.layerOffset = append(layers);
    header.keyOffset = append(keys);
    header.cellOffset = append(cells);
    header.keyDataOffset = append(placements);
    header.colourOffset = append(colours);
    header.eventOffset = append(events);
    if (picturesLast) {
      append(pixels);
      append(plain);
      append(yellow);
    }
    header.size = static_cast<std::int32_t>(bytes.size());
    std::memcpy(bytes.data(), &header, sizeof header);
    return bytes;
  }

  /// The bytes of the tables after those of the pictures.
  std::size_t tableBytes() const {
    return sequences.size() * sizeof(SEQ_INFO) + layers.size() * sizeof(LYR_INFO) +
           keys.size() * sizeof(KEY_INFO) + cells.size() * sizeof(CELL_INFO) +
           placements.size() * sizeof(_ANM_DATA) + colours.size() * sizeof(COL_DATA) +
           events.size() * sizeof(EVT_DATA);
  }

  std::uint16_t id = 1;
  /// Pixels and palettes after every table, as the data builder writes them.
  bool picturesLast = false;
  std::vector<SEQ_INFO> sequences;
  std::vector<LYR_INFO> layers;
  std::vector<KEY_INFO> keys;
  std::vector<CELL_INFO> cells{
      {.width = 32, .height = 32}, {}, {.u = 16, .v = 16, .width = 16, .height = 16}};
  std::vector<_ANM_DATA> placements{{0, 0, 0, 0, 100, 100, 0}};
  std::vector<COL_DATA> colours;
  std::vector<EVT_DATA> events;
};

inline Bytes bankOf(const std::vector<SampleFile>& files) {
  Bytes bank(sizeof(va1::BankHeader));
  bank[0] = static_cast<std::uint8_t>(files.size());
  for (const SampleFile& file : files) {
    const Bytes entry = file.entry();
    bank.insert(bank.end(), entry.begin(), entry.end());
  }
  return bank;
}

/// The bank as it was bound, counting how often it is read.
class CountedSource : public Anm::PictureSource {
 public:
  explicit CountedSource(Bytes bank) : bank_(std::move(bank)) {}

  std::vector<std::uint8_t> read(std::size_t offset, std::size_t size) const override {
    ++reads;
    if (!answers || offset + size > bank_.size()) return {};
    return {bank_.begin() + offset, bank_.begin() + offset + size};
  }

  mutable int reads = 0;
  bool answers = true;

 private:
  Bytes bank_;
};

/// Binds a bank whose files keep only their tables and read their pictures from `source`. The
/// bank's bytes are gone when this returns.
inline bool bindTablesOf(const std::vector<SampleFile>& files,
                         std::shared_ptr<CountedSource>& source, int table = 0) {
  const Bytes bank = bankOf(files);
  source = std::make_shared<CountedSource>(bank);
  return g_AnmAdmTbl[table].mSetAnimeFile(bank.data(), bank.size(), "bank", Anm::BankBytes::kTables,
                                          source);
}

/// The bank's bytes are gone when this returns.
inline bool bindBank(const std::vector<SampleFile>& files, int table = 0) {
  const Bytes bank = bankOf(files);
  return g_AnmAdmTbl[table].mSetAnimeFile(bank.data(), bank.size());
}

class AnimationFixture : public GlFixture {
 protected:
  void SetUp() override {
    GlFixture::SetUp();
    if (HasFatalFailure()) return;
    clsAnimeTextureManager::s_singleton = new clsAnimeTextureManager;
    VelGraphicsInitialize();
    VelAnmSetPause(false);
  }

  void TearDown() override {
    if (clsAnimeTextureManager::s_singleton) {
      VelGraphicsReset();
      Anm::ReleaseAnimeTexture();
      delete std::exchange(clsAnimeTextureManager::s_singleton, nullptr);
    }
    GlFixture::TearDown();
  }

  /// A shown object on the screen.
  static Anm::clsPlayManager3D& play(int anime, int sequence, float x = 0, float y = 0) {
    Anm::clsPlayManager3D& object = *VelAnm_NewObject();
    object.animeNo = anime;
    object.sequenceNo = sequence;
    object.mode2d = Anm::kOnScreen;
    object.SetPos(x, y, 100, 0);
    object.RenderPlay(0);
    object.SetView(true);
    return object;
  }

  /// Game frames that are not drawn.
  static void run(int frames) {
    for (int i = 0; i < frames; ++i) {
      VelGraphicsReset();
      VelAnmPacketEntry();
      VelAnmNextFrame();
    }
  }

  /// The animations as they stand, without advancing them.
  Screenshot picture() {
    return drawFrame([] {
      VelGraphicsReset();
      VelAnmPacketEntry();
      VelGraphicsPacketDraw();
    });
  }
};

}  // namespace test
