/*
 * Hands out palettes from a fixed pool and feeds them to the indexed shader programs as a texture.
 * A palette is taken from the free list, split into four channel maps of floats, and uploaded when
 * it is first bound. When its last counted reference goes, its memory passes to the deferred-free
 * list, its texture is deleted and its record returns to the pool. The pool must therefore still
 * exist while palettes are released.
 */
#include "engine/graphics/textures/palette.h"

#include <GL/glew.h>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "platform/log.h"
#include "platform/memory/deferred_free.h"
#include "platform/memory/program_heap.h"
#include "records/byte_reader.h"

CGraClutMgr* g_pGraClutMgr = nullptr;

namespace {

// False once the pool is gone, so a reference that outlives it is dropped without touching deleted
// records.
bool isPooled(const CGraClutRes* palette) {
  return g_pGraClutMgr && g_pGraClutMgr->isGraClutAdr(palette);
}

float channel(std::uint32_t entry, int shift) {
  return static_cast<float>(entry >> shift & 0xFF) / 255;
}

}  // namespace

void CGraClutRes::create(void*& source, int entryCount, EClutFmt sourceFormat) {
  format = sourceFormat == CLUT_FMT_NONE ? CLUT_FMT_32 : sourceFormat;
  entries = static_cast<std::uint32_t*>(std::exchange(source, nullptr));
  count = entries ? static_cast<std::uint16_t>(entryCount) : 0;
  // One block for all four, so that a release takes one place in the deferred-free list.
  alphaMap = static_cast<float*>(GmemHeap_malloc(4 * count * sizeof(float)));
  if (!alphaMap) count = 0;
  // The maps share the block: with 16 entries red starts at float 16, green at 32 and blue at 48.
  // Only alphaMap may be passed on for freeing.
  redMap = alphaMap + count;
  greenMap = redMap + count;
  blueMap = greenMap + count;
  recreateGlClut();
}

void CGraClutRes::recreateGlClut() {
  if (!entries) return;
  // Makes the next bindTexture() upload the colours again.
  sent_ = false;
  minAlpha_ = 0xFFFFFFFF;
  for (int i = 0; i < count; ++i) {
    const unsigned low = entry(i) & 0xFF;
    if (low != 0 && low != 0xFF) minAlpha_ = std::min(minAlpha_, low);
  }
  for (int i = 0; i < count; ++i) {
    const std::uint32_t color = entry(i);
    alphaMap[i] = channel(color, 24);
    redMap[i] = channel(color, 16);
    greenMap[i] = channel(color, 8);
    blueMap[i] = channel(color, 0);
  }
}

std::uint32_t CGraClutRes::entry(int number) const {
  // Borrowed from the middle of a file, the entries may lie at any alignment.
  return ByteReader(bytesAt(entries, count * sizeof(*entries)))
      .readAt<std::uint32_t>(number * sizeof(*entries));
}

void CGraClutRes::bindTexture() {
  if (glActiveTexture) glActiveTexture(GL_TEXTURE1);
  if (!glName_) glGenTextures(1, &glName_);
  glBindTexture(GL_TEXTURE_2D, glName_);
  if (!std::exchange(sent_, true)) {
    const auto byte = [](float value) { return static_cast<std::uint32_t>(value * 255 + 0.5f); };
    // Red first in memory; what lies past the last entry is transparent black.
    std::vector<std::uint32_t> texels(std::size_t{kTextureRowEntries} * textureRows());
    for (int i = 0; i < count; ++i) {
      // An entry 0xFF302010 becomes 0xFF102030, whose bytes in little-endian memory are red,
      // green, blue, alpha.
      texels[i] = byte(redMap[i]) | byte(greenMap[i]) << 8 | byte(blueMap[i]) << 16 |
                  byte(alphaMap[i]) << 24;
    }
    // Blending neighbouring entries would give colours that are not in the palette. The default
    // minifying filter would also need mipmaps, which are not made here.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kTextureRowEntries, textureRows(), 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, texels.data());
  }
  if (glActiveTexture) glActiveTexture(GL_TEXTURE0);
}

int CGraClutRes::textureRows() const {
  // At 256 entries a row, 300 entries need (300 + 255) / 256 = 2 rows; an empty palette still gets
  // one.
  return std::max(1, (count + kTextureRowEntries - 1) / kTextureRowEntries);
}

void CGraClutRes::unbindTexture() {
  if (!glActiveTexture) return;
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, 0);
  glActiveTexture(GL_TEXTURE0);
}

void CGraClutRes::incRef() { ++refCount; }

void CGraClutRes::decRef() {
  if (refCount > 0 && --refCount == 0) forceRelease();
}

void CGraClutRes::forceRelease() {
  // The free list is a ring through records_[0], so even its last record has a nextFree. A null
  // one therefore marks a palette in use, and releasing a free one does nothing.
  if (nextFree) return;
  count = 0;
  minAlpha_ = 0xFFFFFFFF;
  format = CLUT_FMT_NONE;
  if (std::exchange(ownsEntries, false)) g_delayFreeMgr.add(std::exchange(entries, nullptr));
  if (!keepEntries) entries = nullptr;
  g_delayFreeMgr.add(alphaMap);
  alphaMap = redMap = greenMap = blueMap = nullptr;
  if (glName_) glDeleteTextures(1, &glName_);
  glName_ = 0;
  sent_ = false;
  refCount = 0;
  g_pGraClutMgr->pushEmptyGraClut(this);
}

void intrusive_ptr_add_ref(CGraClutRes* palette) {
  if (isPooled(palette)) palette->incRef();
}

void intrusive_ptr_release(CGraClutRes* palette) {
  if (isPooled(palette)) palette->decRef();
}

CGraClutMgr::CGraClutMgr() {
  // Record 0 is only the head of the ring and is never handed out, so kCapacity palettes take
  // kCapacity + 1 records.
  for (int i = 0; i <= kCapacity; ++i) {
    records_[i].index = static_cast<std::int16_t>(i);
    records_[i].nextFree = &records_[i == kCapacity ? 0 : i + 1];
  }
}

void CGraClutMgr::create() { g_pGraClutMgr = new CGraClutMgr; }

void CGraClutMgr::release() {
  if (!g_pGraClutMgr) return;
  for (int i = 1; i <= kCapacity; ++i) g_pGraClutMgr->records_[i].forceRelease();
  delete std::exchange(g_pGraClutMgr, nullptr);
}

intrusive_ptr<CGraClutRes> CGraClutMgr::createClut(void* entries, int count, EClutFmt format) {
  // The returned intrusive_ptr takes the first reference. When no record is free it is null, and
  // the entries stay with the caller.
  CGraClutRes* palette = popEmptyGraClut();
  if (palette) palette->create(entries, count, format);
  return palette;
}

CGraClutRes* CGraClutMgr::popEmptyGraClut() {
  CGraClutRes& head = records_[0];
  CGraClutRes* palette = head.nextFree;
  if (palette == &head) {
    err_printf("CClutResの空きがない\n");
    return nullptr;
  }
  head.nextFree = std::exchange(palette->nextFree, nullptr);
  return palette;
}

void CGraClutMgr::pushEmptyGraClut(CGraClutRes* palette) {
  if (isGraClutAdr(palette)) palette->nextFree = std::exchange(records_[0].nextFree, palette);
}

bool CGraClutMgr::isGraClutAdr(const CGraClutRes* palette) const {
  // std::less_equal orders pointers into unrelated objects too, where the plain operator promises
  // nothing.
  return std::less_equal<>()(&records_[1], palette) &&
         std::less_equal<>()(palette, &records_[kCapacity]);
}
