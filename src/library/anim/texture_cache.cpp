/*
 * Turns the picture bytes of animation files into textures and caches them in sets keyed by file
 * and palette. The manager looks up a set, fills a missing or outdated one through load, and hands
 * out a shared reference; the set makes textures of other palettes when getTexture first asks for
 * them. Textures point into the file's bytes, so a set holds on to both the file and its pixels.
 * Its reference count decides how long it stays in the map.
 */
#include "library/anim/texture_cache.h"

#include <algorithm>

#include "library/anim/bank.h"
#include "library/anim/host.h"
#include "library/draw/txp.h"

namespace {

// Palette 2 of file 345 gets key 200345. Keys stay distinct while file ids lie between 0 and
// 99999.
constexpr int kSetKeysPerPalette = 100000;
constexpr int kTextureKeysPerPalette = 100;

bool hasOnePalette(int fileId) { return fileId > va1::kLastMultiPaletteFile; }

int paletteOfSet(const clsVa1Format& format, int palette) {
  return hasOnePalette(format.fileId) ? 0 : std::max(palette, 0);
}

int setKeyOf(const clsVa1Format& format, int palette) {
  return clsAnimeTextureManager::getID(&format, paletteOfSet(format, palette));
}

bool hasTexture(const clsVa1Format* file, int index, int palette) {
  return file && index >= 0 && index < file->textureCount && palette >= 0 &&
         palette < file->paletteCount;
}

// A file that fails the first test gets nearest, one that fails the second gets linear. Only a
// file that passes both follows the character filter setting.
ETexFilter filterFor(int fileId) {
  if (!host::isAnimeFiltered(fileId, TEX_FILTER_LINEAR)) return TEX_FILTER_NEAREST;
  if (!host::isAnimeFiltered(fileId, host::kConfiguredFilterType)) return TEX_FILTER_LINEAR;
  if (!host::isCharaTexFilter()) return TEX_FILTER_NEAREST;
  return host::charaTexFilterType() == TEX_FILTER_BICUBIC ? TEX_FILTER_BICUBIC : TEX_FILTER_LINEAR;
}

/// Any depth but 8 is stored as nibbles, and counts below 4 would read as other pixel formats.
int colourCountOf(const TEX_INFO& info) {
  // Depth 8 gives 256 colours and 4 gives 16; 1 is raised to 2 and gives 4.
  return 1 << (info.bitsPerPixel == 8 ? 8 : std::clamp<int>(info.bitsPerPixel, 2, 4));
}

// Needs an index and palette that passed hasTexture. `pictures` must outlive the texture, which
// borrows its pixels and palette from there.
std::shared_ptr<clsTxp> makeTexture(const clsVa1Format& file, const Anm::PictureBytes& pictures,
                                    int index, int palette) {
  const TEX_INFO& info = file.textures[index];
  auto texture = std::make_shared<clsTxp>();
  // The adapter only reads through these two.
  texture->pixels = const_cast<std::uint8_t*>(clsVa1Format::dataAt(pictures, info.offset));
  texture->palette =
      const_cast<std::uint8_t*>(clsVa1Format::dataAt(pictures, file.palettes[palette].offset));
  texture->width = info.width;
  texture->height = info.height;
  texture->log2Width = powerOfTwoLog2(info.width / 16);
  texture->log2Height = powerOfTwoLog2(info.height / 16);
  texture->colourCount = colourCountOf(info);
  texture->mode = info.bitsPerPixel == 8 ? clsTxp::kModeEightBit : clsTxp::kModeFourBit;
  texture->paletteWidth = info.paletteWidth;
  texture->paletteHeight = info.paletteHeight;
  texture->tag = info.formatTag;
  texture->makeAdapterTexture();
  if (texture->adapter) texture->adapter->preTexLoadRq();
  return texture;
}

}  // namespace

void clsAnimeTextureData::setUp(int id, const clsVa1Format* file) {
  fileId = id;
  singlePalette = hasOnePalette(id);
  format = Anm::share(file);
}

int clsAnimeTextureData::textureKey(int index, int palette) const {
  // The stride is at least the texture count, so palettes cannot overlap: index 3 of palette 2 is
  // 203 in a file of 40 textures, but 503 in one of 250.
  return index + palette * std::max<int>(kTextureKeysPerPalette, format->textureCount);
}

void clsAnimeTextureData::load(int index, const clsVa1Format* file, int palette) {
  if (!hasTexture(file, index, palette)) return;
  // Textures of another file are stale here. The format must change before textureKey runs,
  // because the key depends on its texture count.
  if (file != format.get()) {
    textureMap.clear();
    format = Anm::share(file);
    pictures.reset();
  }
  if (!pictures) pictures = file->pictures();
  if (!pictures) return;
  textureMap[textureKey(index, palette)] = makeTexture(*file, pictures, index, palette);
  paletteCount = file->paletteCount;
}

void clsAnimeTextureData::load(int index, int id, int palette) {
  load(index, VelAnmGetVa1(id), palette);
}

clsTxp* clsAnimeTextureData::getTexture(int index, int palette) {
  if (singlePalette) palette = 0;
  if (!hasTexture(format.get(), index, palette)) return nullptr;
  // load fills this same slot, and references into an unordered_map survive insertion. Passing the
  // set's own format matters: another one would clear the map and leave the reference dangling.
  // After a failed load the slot stays empty, so the next call tries again.
  const std::shared_ptr<clsTxp>& texture = textureMap[textureKey(index, palette)];
  if (!texture) load(index, format.get(), palette);
  if (!texture) return nullptr;
  if (texture->adapter && texture->adapter->resource) {
    texture->adapter->resource->setTexFilter(filterFor(fileId));
  }
  return texture.get();
}

void clsAnimeTextureManager::linger(const clsAnimeTextureData& set) {
  lingering_.push_back(set.format);
  lingering_.push_back(set.pictures);
}

void clsAnimeTextureManager::finalize() {
  sets_.clear();
  lingering_.clear();
}

void clsAnimeTextureManager::update() {
  // Clearing comes first, so that what is parked below lasts until the next update instead of
  // being freed at once.
  lingering_.clear();
  std::erase_if(sets_, [this](const auto& entry) {
    const SetRef& set = entry.second;
    if (set.use_count() > 1) return false;
    linger(*set);
    return true;
  });
}

int clsAnimeTextureManager::getID(const clsVa1Format* format, int palette) {
  if (!format) return 0;
  return static_cast<int>(std::int64_t{std::max(palette, 0)} * kSetKeysPerPalette + format->fileId);
}

clsAnimeTextureManager::SetRef clsAnimeTextureManager::getAnimeTextureData(
    const clsVa1Format* format, int palette) {
  if (!format) return nullptr;
  // load writes to the slot with this same key, so the reference shows the new set afterwards.
  const SetRef& set = sets_[setKeyOf(*format, palette)];
  // A bank that was bound later may hold another picture under the same id.
  if (!set || set->format.get() != format) load(format, palette);
  return set;
}

void clsAnimeTextureManager::load(const clsVa1Format* format, int palette) {
  if (!format) return;
  const auto set = std::make_shared<clsAnimeTextureData>();
  set->setUp(format->fileId, format);
  set->setKey = setKeyOf(*format, palette);
  for (int i = 0; i < format->textureCount; ++i) {
    set->load(i, format, paletteOfSet(*format, palette));
  }
  SetRef& entry = sets_[set->setKey];
  // The assignment below may drop the last reference to the old set, so its bytes are parked
  // first.
  if (entry) linger(*entry);
  entry = set;
}

// For a file with one palette the key ignores `palette`, so a change of palette alone keeps the
// held set.
void clsAnimeTextureManager::choose(SetRef& held, const clsVa1Format* format, int palette) {
  if (!format || !s_singleton) {
    held.reset();
  } else if (!held || held->format.get() != format || held->setKey != setKeyOf(*format, palette)) {
    held = s_singleton->getAnimeTextureData(format, palette);
  }
}
