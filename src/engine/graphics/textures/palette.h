// Palettes of indexed textures: a fixed pool of counted records. Main thread only.
#pragma once

#include <cstdint>

#include "platform/intrusive_ptr.h"

/// Only stored: entries are always 0xAARRGGBB.
enum EClutFmt : int { CLUT_FMT_NONE, CLUT_FMT_32 };

class CGraClutRes {
 public:
  /// Borrows the entries and sets the caller's pointer to null.
  void create(void*& source, int entryCount, EClutFmt sourceFormat);

  /// Fills the four maps from the entries, and has the palette texture sent again.
  void recreateGlClut();

  /// Binds the palette texture to unit 1, sending it first when needed, and leaves unit 0
  /// active. It holds 256 entries a row; `textureRows()` rows.
  void bindTexture();
  /// Leaves unit 1 empty, and unit 0 active.
  static void unbindTexture();
  int textureRows() const;
  static constexpr int kTextureRowEntries = 256;

  void incRef();
  void decRef();

  /// Returns the record to the pool. The maps stay readable for another frame.
  void forceRelease();

  /// The smallest low byte of an entry that lies in 1-254, or 0xFFFFFFFF without one.
  unsigned getMinAlpha() const { return minAlpha_; }

  /// For when the entries are about to go: the maps keep the colours, and the palette texture is
  /// made from them.
  void forgetEntries() { entries = nullptr; }

  /// True once the palette texture holds the colours.
  bool isSent() const { return sent_; }

  std::uint32_t* entries = nullptr;

  // One value in 0-1 for each entry.
  float* alphaMap = nullptr;
  float* redMap = nullptr;
  float* greenMap = nullptr;
  float* blueMap = nullptr;

  std::uint32_t refCount = 0;
  bool keepEntries = false;  ///< A release does not forget `entries`.
  bool ownsEntries = false;  ///< `entries` is a program-heap block that goes with the palette.
  std::uint16_t count = 0;
  std::int16_t index = 0;
  CGraClutRes* nextFree = nullptr;  ///< Null while in use.
  EClutFmt format = CLUT_FMT_NONE;

 private:
  unsigned glName_ = 0;
  bool sent_ = false;
  unsigned minAlpha_ = 0xFFFFFFFF;

  std::uint32_t entry(int number) const;
};

// Both ignore a palette whose pool is gone.
void intrusive_ptr_add_ref(CGraClutRes* palette);
void intrusive_ptr_release(CGraClutRes* palette);

class CGraClutMgr {
 public:
  static constexpr int kCapacity = 2048;

  static void create();
  static void release();

  /// The entries are borrowed. Null, with a log line, when the pool is empty.
  intrusive_ptr<CGraClutRes> createClut(void* entries, int count, EClutFmt format);

  CGraClutRes* popEmptyGraClut();
  void pushEmptyGraClut(CGraClutRes* palette);
  bool isGraClutAdr(const CGraClutRes* palette) const;

 private:
  CGraClutMgr();

  CGraClutRes records_[kCapacity + 1];  ///< Record 0 is the head of the free ring.
};

extern CGraClutMgr* g_pGraClutMgr;
