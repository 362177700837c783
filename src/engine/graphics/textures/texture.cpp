// Resources and views; the pool is in texture_manager.cpp.
#include "engine/graphics/textures/texture.h"

#include <GL/glew.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <iterator>
#include <utility>

#include "engine/graphics/device.h"
#include "engine/graphics/shaders.h"
#include "platform/log.h"
#include "platform/memory/deferred_free.h"
#include "platform/memory/program_heap.h"

// Uploads images and views of them to OpenGL, on first need, and gives their memory back.
// CGraTexRes::create only records the pixels; the driver gets them when a view's texLoad or
// preTexLoad reaches texLoadGL. An image has one base variant, plus a slot for each nonzero
// palette offset that had to be baked into full colour. For such an upload gltexParamUpdate must
// first fill the shared `indexColors`, which uploadIndexed then reads. Live views are chained from
// `deveLinkTop`, which the manager walks at shutdown.
CGraTex* CGraTex::deveLinkTop = nullptr;

namespace {

// Counted in calls of checkAutoRelease. It has to fit the signed 8-bit Variant::age.
constexpr int kVariantLifetime = 30;
constexpr int kSuspiciousRefCount = 4000;
constexpr unsigned kSmallestPalette = 16;
// Indexed by ETex_Fmt, so the order must follow the enum. For indexed images the value is also the
// shift from palette number to offset: 4 steps by 16 entries, 8 by 256.
constexpr unsigned s_texFmt2Bpp_tbl[] = {16, 16, 16, 32, 4, 8, 16, 32, 0};

struct PixelLayout {
  GLenum channels, type;
};

struct DirectLayout {
  GLint stored;  ///< As many bits a texel as the source has.
  PixelLayout source;
};

/// By format. Indices come this way when they have no palette, and show as greys.
constexpr DirectLayout kDirectLayouts[] = {
    {GL_RGB565, {GL_RGB, GL_UNSIGNED_SHORT_5_6_5_REV}},
    {GL_RGB5_A1, {GL_RGBA, GL_UNSIGNED_SHORT_1_5_5_5_REV}},
    {GL_RGBA4, {GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4_REV}},
    {GL_RGBA8, {GL_BGRA, GL_UNSIGNED_BYTE}},
    {GL_LUMINANCE8, {GL_LUMINANCE, GL_UNSIGNED_BYTE}},
    {GL_LUMINANCE8, {GL_LUMINANCE, GL_UNSIGNED_BYTE}},
};
// Indexed by the distance from TEX_FMT_DXT1.
constexpr GLenum kCompressedFormats[] = {GL_COMPRESSED_RGBA_S3TC_DXT1_EXT,
                                         GL_COMPRESSED_RGBA_S3TC_DXT3_EXT,
                                         GL_COMPRESSED_RGBA_S3TC_DXT5_EXT};

/// 0xAABBGGRR for each index. Indices are looked up here, since drivers' own pixel maps are slow.
std::array<std::uint32_t, 256> indexColors;

// Relies on the block formats closing the enum; TEX_FMT_NONE is -1 and so falls below them.
bool isBlockCompressed(ETex_Fmt format) { return format >= TEX_FMT_DXT1; }

// With null `pixels` the driver only reserves storage, which uploadIndexed then fills band by
// band.
void upload(const CGraTexRes& image, GLint stored, PixelLayout layout, const void* pixels) {
  glTexImage2D(GL_TEXTURE_2D, 0, stored, image.uploadWidth, image.uploadHeight, 0, layout.channels,
               layout.type, pixels);
}

/// Where the driver has no indexed programs: each palette offset in full colour. Goes by bands of
/// rows, so that the whole picture never lies in memory in full colour.
void uploadIndexed(const CGraTexRes& image) {
  // For a 1024 by 1024 image a band takes 128 KiB, where the whole picture would take 4 MiB.
  constexpr int kBandRows = 32;
  upload(image, GL_RGBA8, {GL_RGBA, GL_UNSIGNED_BYTE}, nullptr);
  const auto* index = static_cast<const std::uint8_t*>(image.uploadData);
  std::vector<std::uint32_t> band;
  for (int top = 0; top < image.uploadHeight; top += kBandRows) {
    // The last band may be shorter: 100 rows go as 32, 32, 32 and 4.
    const int rows = std::min(kBandRows, image.uploadHeight - top);
    band.resize(rows * image.uploadWidth);
    // `index` runs on from band to band, as the rows lie in memory without padding.
    for (std::uint32_t& color : band) color = indexColors[*index++];
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, top, image.uploadWidth, rows, GL_RGBA, GL_UNSIGNED_BYTE,
                    band.data());
  }
}

void uploadCompressed(const CGraTexRes& image) {
  if (!isSupportCompressedTexture()) return;
  const GLsizei pixels = image.uploadWidth * image.uploadHeight;
  // DXT1 packs 4 by 4 texels into 8 bytes and the others into 16, so 64 by 64 texels take 2048 or
  // 4096 bytes.
  glCompressedTexImage2D(GL_TEXTURE_2D, 0, kCompressedFormats[image.format - TEX_FMT_DXT1],
                         image.uploadWidth, image.uploadHeight, 0,
                         image.format == TEX_FMT_DXT1 ? pixels / 2 : pixels, image.uploadData);
}

void bind(GLuint name) {
  // The programs sample unit 0, and grTexFilter leaves unit 1 active.
  if (glActiveTexture) glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, name);
}

/// A compressed image, and one that keeps its indices, have no palette variants.
int variantOffset(const CGraTex& view, std::uint32_t offset) {
  return view.compressed || view.resource->keepsIndices() ? 0 : static_cast<int>(offset);
}

}  // namespace

// Sends nothing to the driver. The copy of the name stops at 15 characters and leaves the last
// byte alone, which is still zero from the initialiser or from forceRelease.
void CGraTexRes::create(void*& pixels, unsigned imageWidth, unsigned imageHeight,
                        ETex_Fmt imageFormat, bool, const char* imageName) {
  uploadWidth = width = static_cast<std::uint16_t>(imageWidth);
  uploadHeight = height = static_cast<std::uint16_t>(imageHeight);
  format = imageFormat;
  pixelData = uploadData = std::exchange(pixels, nullptr);
  wrap = TEX_WRAP_CLAMP;
  filter = TEX_FILTER_NEAREST;
  std::strncpy(name, imageName ? imageName : "", sizeof(name) - 1);
  forgetUploads();
  // Has to come before expandNibbles changes the format. An expanded image so keeps 4 here, and
  // its palette number 2 starts at entry 32 rather than 512.
  bitsPerPixel = static_cast<int>(bpp());
  if (format == TEX_FMT_INDEX4) expandNibbles();
}

// Gives each 4-bit index a byte of its own and keeps the caller's block in `sourceBlock` for the
// release. If the heap gives null, `uploadData` is null too and beginUpload has nothing to send.
void CGraTexRes::expandNibbles() {
  format = TEX_FMT_INDEX8;
  if (!pixelData) return;
  const std::size_t count = std::size_t{width} * height;
  const auto* packed = static_cast<const std::uint8_t*>(pixelData);
  auto* indices = static_cast<std::uint8_t*>(GmemHeap_malloc(count));
  // The shift is 0 for even texels and 4 for odd ones: byte 0xA3 gives 3, then 10. With an odd
  // width a row starts in the middle of a byte.
  for (std::size_t i = 0; indices && i < count; ++i) indices[i] = packed[i / 2] >> i % 2 * 4 & 0x0F;
  sourceBlock = pixelData;
  pixelData = uploadData = indices;
}

// Also changes an unknown `format` to TEX_FMT_NONE, so that later table lookups stay in range.
unsigned CGraTexRes::bpp() {
  if (static_cast<std::size_t>(format) >= std::size(s_texFmt2Bpp_tbl)) format = TEX_FMT_NONE;
  return format == TEX_FMT_NONE ? 0 : s_texFmt2Bpp_tbl[format];
}

bool CGraTexRes::keepsIndices() const {
  return format == TEX_FMT_INDEX8 && g_graOpenGlShader.drawsIndices();
}

void CGraTexRes::incRef() {
  // The test is for equality, so the message comes once as the count climbs past the mark, not at
  // each further reference.
  if (refCount != kFrozen && ++refCount == kSuspiciousRefCount) {
    err_printf("テクスチャ%sの参照数が4000を超えた\n", name);
  }
}

void CGraTexRes::decRef() {
  // The test for a positive count leaves kFrozen alone, and keeps a record that was already
  // released from being pushed to the pool twice.
  if (refCount > 0 && --refCount == 0) forceRelease();
}

void CGraTexRes::forceRelease() {
  // An expanded image has two blocks. The indices made by expandNibbles are ours and go in either
  // case; the caller's block goes only when it is owned.
  if (sourceBlock) g_delayFreeMgr.add(pixelData);
  if (!pixelsNotOwned) g_delayFreeMgr.add(sourceBlock ? sourceBlock : pixelData);
  pixelData = uploadData = sourceBlock = nullptr;
  width = height = 0;
  format = TEX_FMT_NONE;
  refCount = 0;
  pixelsNotOwned = false;
  // Dropped without being called.
  whenSent = nullptr;
  forgetUploads();
  std::memset(name, 0, sizeof(name));
  // Comes last, since the record can be handed out again once it is on the free list. The manager
  // must still exist here.
  g_pGraTexMgr->pushEmptyGraTex(this);
}

// The reset also clears `inUse` and `uploaded`, so the slot can be claimed again and gets a new
// name then.
void CGraTexRes::Variant::forget() {
  if (glName) glDeleteTextures(1, &glName);
  *this = {};
}

void CGraTexRes::forgetUploads() {
  base_.forget();
  for (Variant& slot : slots_) slot.forget();
}

// Finding a slot renews its age, so even a query through isTexId counts as use. Offset -1, from
// kNoClutOfs, is matched as 0xFFFF.
CGraTexRes::Variant* CGraTexRes::findVariant(int clutOfs) {
  if (clutOfs == 0 || keepsIndices()) return &base_;
  for (Variant& slot : slots_) {
    if (slot.inUse && slot.clutOfs == static_cast<std::uint16_t>(clutOfs)) {
      slot.age = kVariantLifetime;
      return &slot;
    }
  }
  return nullptr;
}

CGraTexRes::Variant& CGraTexRes::claimVariant(int clutOfs) {
  if (Variant* known = findVariant(clutOfs)) return *known;
  for (Variant& slot : slots_) {
    if (slot.inUse) continue;
    slot = {.inUse = true, .age = kVariantLifetime, .clutOfs = static_cast<std::uint16_t>(clutOfs)};
    return slot;
  }
  // Nothing is recorded for the offset here, so isTexId still answers 0 for it and a later call
  // tries for a slot again.
  return base_;
}

unsigned CGraTexRes::texId(int clutOfs) {
  Variant& variant = claimVariant(clutOfs);
  if (!variant.glName) glGenTextures(1, &variant.glName);
  return variant.glName;
}

// A name that texId has only reserved does not count; that is how preTexLoadRq and texLoad tell
// that pixels are still due.
unsigned CGraTexRes::isTexId(int clutOfs) {
  const Variant* variant = findVariant(clutOfs);
  return variant && variant->uploaded ? variant->glName : 0;
}

// A slot last looked up at age 30 goes on the 30th call after that. The base variant does not age.
void CGraTexRes::checkAutoRelease() {
  for (Variant& slot : slots_) {
    if (slot.inUse && --slot.age <= 0) slot.forget();
  }
}

bool CGraTexRes::beginUpload(int clutOfs) {
  bind(texId(clutOfs));
  // Rows are packed without gaps. With GL's default of 4, an index image 30 texels wide would be
  // read at 32 bytes a row.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // Marked even when there is nothing to send, so an image without pixels is not tried at each
  // draw.
  const bool wasUploaded = std::exchange(claimVariant(clutOfs).uploaded, true);
  const bool uploads = !wasUploaded && uploadData && format != TEX_FMT_NONE;
  // A new texture's filter asks for mipmaps, so the driver would make room for every smaller
  // level. Ours have one: texLoad sets the filter that they are drawn with before each use.
  if (uploads) glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  return uploads;
}

void CGraTexRes::texLoadGL(bool indexed, int clutOfs) {
  if (keepsIndices()) clutOfs = 0;
  if (!beginUpload(clutOfs)) return;
  if (isBlockCompressed(format)) {
    uploadCompressed(*this);
  } else if (indexed && !keepsIndices()) {
    uploadIndexed(*this);
  } else {
    // The index is within 0-5 here: beginUpload has turned away TEX_FMT_NONE, and the block
    // formats took the first branch.
    const DirectLayout& layout = kDirectLayouts[format];
    // Older drivers know no sized format of five, six and five bits.
    const bool sized = format != TEX_FMT_5650 || GLEW_ARB_ES2_compatibility;
    upload(*this, sized ? layout.stored : GL_RGB8, layout.source, uploadData);
  }
}

void CGraTexRes::texLoadGL(bool compressed) {
  if (beginUpload(0) && compressed && isBlockCompressed(format)) uploadCompressed(*this);
}

CGraTex::CGraTex(intrusive_ptr<CGraTexRes> image, bool isCompressed)
    : resource(std::move(image)), compressed(isCompressed) {
  link();
}

CGraTex::CGraTex(intrusive_ptr<CGraTexRes> image, intrusive_ptr<CGraClutRes> colors,
                 int paletteNumber)
    : resource(std::move(image)), palette(std::move(colors)), clutOfs(kNoClutOfs) {
  // Without a fitting entry getMinAlpha gives 0xFFFFFFFF, which the cast makes 255.
  minAlpha = palette ? static_cast<std::uint8_t>(palette->getMinAlpha()) : 1;
  // `clutOfs` starts as kNoClutOfs, so a refused number leaves the view with that.
  changeClutIndex(paletteNumber);
  link();
}

CGraTex::~CGraTex() {
  (deveLinkPrevious_ ? deveLinkPrevious_->deveLinkNext : deveLinkTop) = deveLinkNext;
  if (deveLinkNext) deveLinkNext->deveLinkPrevious_ = deveLinkPrevious_;
}

// Expects a new view, whose previous link is still null.
void CGraTex::link() {
  deveLinkNext = std::exchange(deveLinkTop, this);
  if (deveLinkNext) deveLinkNext->deveLinkPrevious_ = this;
}

void CGraTex::changeClutIndex(unsigned paletteNumber) {
  if (!resource) return;
  // Widened because a 32-bit image shifts by 32, which is undefined for a 32-bit value. Cut back
  // to 32 bits, the result is then offset 0.
  setClutOfs(static_cast<unsigned>(std::uint64_t{paletteNumber} << resource->bitsPerPixel));
}

// A refused offset leaves the old one in place. With 256 entries the highest accepted offset is
// 240.
void CGraTex::setClutOfs(unsigned offset) {
  // Wraps for a palette of fewer than 16 entries, which so refuses next to nothing.
  if (palette && offset != 0 && offset > palette->count - kSmallestPalette) return;
  clutOfs = offset;
}

void CGraTex::preTexLoadRq() {
  if (!resource) return;
  const int offset = variantOffset(*this, clutOfs);
  if (resource->isTexId(offset)) return;
  // Reserves the slot now. The offset travels with the request, so a later change of `clutOfs`
  // does not alter what run2 uploads.
  resource->texId(offset);
  g_pGraTexMgr->addTexLoadRq(this, offset);
}

void CGraTex::preTexLoad(int offset) {
  if (!resource) return;
  // gltexParamUpdate reads the offset from the view, so the requested one stands in during the
  // upload. A view since moved to 32 still gets its request for 16 made with the colours from 16
  // on.
  const std::uint32_t chosen = std::exchange(clutOfs, offset);
  // Must directly precede the upload, as the map is shared by all views.
  if (!resource->keepsIndices()) gltexParamUpdate();
  if (compressed) {
    resource->texLoadGL(true);
  } else {
    resource->texLoadGL(static_cast<bool>(palette), offset);
  }
  clutOfs = chosen;
}

void CGraTex::gltexParamUpdate() const {
  if (!palette) return;
  // Rounds to the nearest level: 0.5 gives 128.
  const auto byte = [](float value) { return static_cast<std::uint32_t>(value * 255 + 0.5f); };
  std::size_t entry = clutOfs;
  for (std::uint32_t& color : indexColors) {
    // Indices past the palette's end become transparent black: 16 entries at offset 0 fill 16
    // colours and leave 240 zeros.
    color = entry >= palette->count
                ? 0
                : byte(palette->redMap[entry]) | byte(palette->greenMap[entry]) << 8 |
                      byte(palette->blueMap[entry]) << 16 | byte(palette->alphaMap[entry]) << 24;
    ++entry;
  }
}

void CGraTex::texLoad() {
  if (!resource) return;
  const int offset = variantOffset(*this, clutOfs);
  // Also sends a variant again after its slot has aged out.
  if (!resource->isTexId(offset)) preTexLoad(offset);
  bind(resource->texId(offset));

  // Plain GL_CLAMP would filter the border colour into a sprite's edge.
  const GLint wrap = resource->wrap == TEX_WRAP_REPEAT ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  const bool lookUp = looksUpPalette();
  // Filtering would blend indices instead of colours: halfway between 3 and 201 lies entry 102,
  // which has nothing to do with either.
  const GLint filter = resource->filter == TEX_FILTER_LINEAR && !lookUp ? GL_LINEAR : GL_NEAREST;
  // Leaves unit 0 active, so the parameters below still reach the image. It also has to precede
  // letSourceGoWhenSent, which asks whether the palette is sent.
  if (lookUp) palette->bindTexture();
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  letSourceGoWhenSent();
}

void CGraTex::letSourceGoWhenSent() {
  CGraTexRes& image = *resource;
  if (!image.whenSent || !image.pixelsNotOwned || !image.isTexId(0)) return;
  // Palette variants in full colour are sent again after a while.
  if (image.format == TEX_FMT_INDEX8 && !(image.keepsIndices() && (!palette || palette->isSent())))
    return;
  // Has to happen before the callback, which may free the entries.
  if (palette) palette->forgetEntries();
  if (image.sourceBlock) g_delayFreeMgr.add(image.pixelData);  // The expanded nibbles.
  image.pixelData = image.uploadData = image.sourceBlock = nullptr;
  // Emptied before the call, so the callback runs once, and by then no pointer to the borrowed
  // pixels is left here.
  std::exchange(image.whenSent, nullptr)();
}
