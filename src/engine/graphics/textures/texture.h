// Textures. A resource is one image in a fixed pool; a view is what the program holds and draws: a
// resource, a palette and an offset into that palette. An image is uploaded when first needed. An
// indexed image goes once, at one byte a texel, and its palettes are looked up as it is drawn; only
// a driver without the indexed programs gets it in full colour, once for each palette offset.
// Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/graphics/textures/palette.h"
#include "platform/intrusive_ptr.h"

class CFile;

enum ETex_Fmt : int {
  TEX_FMT_NONE = -1,
  TEX_FMT_5650,
  TEX_FMT_5551,
  TEX_FMT_4444,
  TEX_FMT_BGRA,
  TEX_FMT_INDEX4,  ///< The first pixel is the low nibble. Becomes TEX_FMT_INDEX8 at creation.
  TEX_FMT_INDEX8,
  TEX_FMT_DXT1,
  TEX_FMT_DXT3,
  TEX_FMT_DXT5,
};

enum ETexFilter : int { TEX_FILTER_NEAREST, TEX_FILTER_LINEAR, TEX_FILTER_BICUBIC };

enum ETexWrap : int { TEX_WRAP_UNSET, TEX_WRAP_CLAMP, TEX_WRAP_REPEAT };

class CGraTexRes {
 public:
  static constexpr int kPaletteSlots = 32;
  static constexpr int kFrozen = -1;  ///< A reference count that incRef leaves alone.

  /// Takes the pixels and sets the caller's pointer to null. Unless `pixelsNotOwned` is set later,
  /// a program-heap block is freed with the resource.
  void create(void*& pixels, unsigned imageWidth, unsigned imageHeight, ETex_Fmt imageFormat, bool,
              const char* imageName);

  void incRef();
  void decRef();
  void forceRelease();

  /// The GL name for a palette offset, reserving a slot for it; the base name when none is free.
  unsigned texId(int clutOfs);

  /// The GL name when that variant is uploaded, else 0.
  unsigned isTexId(int clutOfs);

  /// Once a frame: frees the slots of variants that have not been drawn for 30 frames.
  void checkAutoRelease();

  /// Uploads a variant unless it is there; indices go through CGraTex::gltexParamUpdate's map.
  void texLoadGL(bool indexed, int clutOfs);
  void texLoadGL(bool compressed);

  /// An indexed image that the driver keeps at one byte a texel, whatever its palette: views
  /// with a palette are drawn through an indexed program, which looks the colours up itself.
  bool keepsIndices() const;

  /// Called once, when the driver holds all that drawing the image needs and nothing will be
  /// sent again: whoever keeps the pixels and the palette's entries may let them go.
  std::function<void()> whenSent;

  /// Takes effect at the next bind.
  void setTexFilter(ETexFilter value) { filter = value; }

  unsigned bpp();

  CGraTexRes* previous = nullptr;
  CGraTexRes* next = nullptr;
  ETex_Fmt format = TEX_FMT_NONE;
  void* pixelData = nullptr;
  void* uploadData = nullptr;
  std::uint16_t width = 0;
  std::uint16_t height = 0;
  std::uint16_t poolIndex = 0;
  std::int32_t bitsPerPixel = 0;  ///< Stays 4 for an expanded image.
  void* sourceBlock = nullptr;    ///< The caller's 4-bit pixels, when the image was expanded.
  std::int32_t refCount = 0;
  ETexWrap wrap = TEX_WRAP_CLAMP;
  ETexFilter filter = TEX_FILTER_NEAREST;
  bool pixelsNotOwned = false;
  std::uint16_t uploadWidth = 0;
  std::uint16_t uploadHeight = 0;
  char name[16] = {};

 private:
  friend class CGraTexMgr;
  friend class CGraTex;

  /// The image as uploaded with one palette offset.
  struct Variant {
    /// Frees the slot, and the driver's copy of the picture.
    void forget();

    unsigned glName = 0;  ///< Generated at first use.
    bool uploaded = false;
    bool inUse = false;
    std::int8_t age = 0;  ///< Frames left.
    std::uint16_t clutOfs = 0;
  };

  Variant* findVariant(int clutOfs);
  Variant& claimVariant(int clutOfs);

  /// Binds the variant and marks it uploaded. True when its pixels are still to be sent.
  bool beginUpload(int clutOfs);

  void forgetUploads();
  void expandNibbles();

  Variant base_;
  Variant slots_[kPaletteSlots];
};

// Both ignore a resource whose pool is gone.
void intrusive_ptr_add_ref(CGraTexRes* resource);
void intrusive_ptr_release(CGraTexRes* resource);

/// The count of an object that deletes itself with its last reference.
template <typename T>
class RefCountForIntrusivePtr {
 public:
  void addRef() { ++refCount_; }
  void subRef_and_release() {
    if (refCount_ > 0) --refCount_;
    if (refCount_ == 0) delete static_cast<T*>(this);
  }
  std::uint32_t refCount() const { return refCount_; }

 private:
  std::uint32_t refCount_ = 0;
};

class CGraTex : public RefCountForIntrusivePtr<CGraTex> {
 public:
  /// The offset of a view whose palette number was refused; it draws nothing visible.
  static constexpr std::uint32_t kNoClutOfs = 0xFFFFFFFF;

  CGraTex(intrusive_ptr<CGraTexRes> image, bool isCompressed);
  CGraTex(intrusive_ptr<CGraTexRes> image, intrusive_ptr<CGraClutRes> colors, int paletteNumber);
  ~CGraTex();
  CGraTex(const CGraTex&) = delete;
  CGraTex& operator=(const CGraTex&) = delete;

  /// Chooses a palette of 16 or 256 entries. One past the palette's end is refused. Drawing the
  /// view sets it back to 0.
  void changeClutIndex(unsigned paletteNumber);

  /// The same, counted in entries.
  void setClutOfs(unsigned offset);

  /// Queues the upload for the current offset, unless it is there.
  void preTexLoadRq();

  /// Uploads now.
  void preTexLoad(int offset);

  /// Binds for drawing, uploading first when needed. For an image that keeps its indices, the
  /// palette goes to unit 1, and the image is bound unfiltered: the program filters.
  void texLoad();

  /// Calls the resource's `whenSent` once the driver holds what drawing the view needs.
  void letSourceGoWhenSent();

  /// True when drawing goes through an indexed program.
  bool looksUpPalette() const { return palette && resource && resource->keepsIndices(); }

  /// Loads the index-to-colour map that uploads use, from the current offset on.
  void gltexParamUpdate() const;

  intrusive_ptr<CGraTexRes> resource;
  intrusive_ptr<CGraClutRes> palette;
  std::uint32_t clutOfs = 0;
  std::uint8_t minAlpha = 0;
  bool compressed = false;

  /// All live views, newest first.
  static CGraTex* deveLinkTop;
  CGraTex* deveLinkNext = nullptr;

 private:
  void link();

  CGraTex* deveLinkPrevious_ = nullptr;
};

void intrusive_ptr_add_ref(CGraTex* view);

/// Does nothing once the manager is gone, so a static holder may outlive the program heap.
void intrusive_ptr_release(CGraTex* view);

class CGraTexMgr {
 public:
  static constexpr int kCapacity = 2047;

  struct TEXLOAD_RQ_INFO {
    intrusive_ptr<CGraTex> view;
    std::int32_t clutOfs;
  };

  static void create();

  /// Views that outlive this are left without resource and palette.
  static void release();

  // Each takes over the pixels (see CGraTexRes::create), and gives null when the pool is empty.
  // `format` is an ETex_Fmt.
  intrusive_ptr<CGraTex> createTex(void* pixels, unsigned width, unsigned height, unsigned format,
                                   bool compressed, const char* name);
  intrusive_ptr<CGraTex> createTex(void* pixels, unsigned width, unsigned height, unsigned format,
                                   intrusive_ptr<CGraClutRes> palette, bool, const char* name,
                                   int paletteNumber);
  intrusive_ptr<CGraTex> createTex(void* pixels, unsigned width, unsigned height, unsigned format,
                                   unsigned* paletteEntries, unsigned paletteCount,
                                   unsigned paletteFormat, bool, const char* name,
                                   int paletteNumber);

  /// From a TGA image; null when it is unsupported or cut short. Pass its size when it is known.
  intrusive_ptr<CGraTex> loadTex(const void* image, const char* name, int paletteNumber,
                                 std::size_t imageSize = SIZE_MAX);
  intrusive_ptr<CGraTex> loadTexFile(const char* path, int paletteNumber);
  intrusive_ptr<CGraTex> loadTexFile(const intrusive_ptr<CFile>& file, int paletteNumber);

  // Another view on an image that is there.
  intrusive_ptr<CGraTex> loadTex(const intrusive_ptr<CGraTex>& view, int paletteNumber);
  intrusive_ptr<CGraTex> loadTex(intrusive_ptr<CGraTexRes>& resource,
                                 intrusive_ptr<CGraClutRes>& palette, int paletteNumber);

  CGraTexRes* popEmptyGraTex();
  void pushEmptyGraTex(CGraTexRes* resource);
  bool isGraTexAdr(const CGraTexRes* resource) const;

  void addTexLoadRq(intrusive_ptr<CGraTex> view, int clutOfs);

  /// Once a frame: ages the palette variants.
  void run();

  /// Once a frame, before drawing: carries out the queued uploads.
  void run2();

  /// Forgets the queued uploads and lets go of their views.
  void dropUploads() { uploadQueue_.clear(); }

 private:
  CGraTexMgr();
  intrusive_ptr<CGraTexRes> createResource(void* pixels, unsigned width, unsigned height,
                                           unsigned format, const char* name);

  CGraTexRes resources_[kCapacity];
  CGraTexRes freeHead_;
  CGraTexRes inUseHead_;
  std::vector<TEXLOAD_RQ_INFO> uploadQueue_;
};

extern CGraTexMgr* g_pGraTexMgr;
