// The Va1 animation bank: many animation files back to back, each with its sequences, layer trees,
// keys, sprite cells, textures and palettes.
//
//   va1::BankHeader, then for each file: va1::EntryHeader and its nine tables, pixels and colours.
//
// Offsets count from the first byte of their entry, and a table starts on a multiple of 4. The
// tables carry no counts: each is as long as the indices that point into it require. A frame is
// 1/60 s at speed 1. Lengths are cell texels, x to the right and y downward; a texel is one screen
// unit for a 2D object and 0.3 world units for an object in the world.
#pragma once

#include <cstddef>
#include <cstdint>

namespace va1 {

/// An index that names no layer, colour or event.
constexpr std::int16_t kNone = -1;
/// Files above this id are always drawn with their palette 0.
constexpr int kLastMultiPaletteFile = 9999;

struct BankHeader {
  std::int32_t fileCount;
  std::uint8_t reserved[12];
};
static_assert(sizeof(BankHeader) == 16);

/// The head of one animation file.
struct EntryHeader {
  std::int32_t size;  ///< In bytes, this header included; rounded down to a multiple of 4.
  std::uint16_t fileId;
  std::int16_t sequenceCount;
  std::uint8_t reserved[4];
  std::int16_t paletteCount;
  std::int16_t textureCount;
  std::uint8_t reserved2[8];
  std::int32_t sequenceOffset;  ///< SEQ_INFO
  std::int32_t layerOffset;     ///< LYR_INFO
  std::int32_t keyOffset;       ///< KEY_INFO
  std::int32_t paletteOffset;   ///< PAL_INFO
  std::int32_t textureOffset;   ///< TEX_INFO
  std::int32_t cellOffset;      ///< CELL_INFO
  std::int32_t keyDataOffset;   ///< _ANM_DATA
  std::int32_t colourOffset;    ///< COL_DATA
  std::int32_t eventOffset;     ///< EVT_DATA
};
static_assert(sizeof(EntryHeader) == 60 && offsetof(EntryHeader, sequenceOffset) == 24);

/// What a key of a control layer does. It acts when the animation is about to leave its frame, so
/// that frame is always shown. A jump never goes past the last control key.
enum Control : std::uint8_t {
  kNoControl = 0,
  kLoopStart = 1,      ///< Where the next kLoopBack or kLoopUntilSkip returns to.
  kLoopBack = 2,       ///< Back to the nearest kLoopStart before it, or to frame 0.
  kLoopUntilSkip = 3,  ///< As kLoopBack, but plays on once the game asks for a skip.
  kHoldUntilSkip = 4,  ///< As kEnd, but plays on once the game asks for a skip.
  kEnd = 5,            ///< Holds this frame.
};

/// In KEY_INFO::control of a drawing layer: glide towards the layer's next key.
constexpr std::uint8_t kTween = 1;

/// What a key of a drawing layer does besides showing its cell.
enum KeyKind : std::uint8_t {
  kPlainKey = 0,
  kStartChild = 1,      ///< Plays the key's EVT_DATA in place of the layer's own cell.
  kStopChild = 2,       ///< Ends that child. Fires only if the key's event index is not negative.
  kHoldPosition = 3,    ///< A tween that leaves x and y alone.
  kHoldRotation = 4,    ///< A tween that leaves the rotation alone.
  kHoldScale = 5,       ///< A tween that leaves the scale alone.
  kRectangleArea = 64,  ///< The cell is a hit area; the event index names its 32-bit kind id.
  kCircleArea = 65,
};

/// How a cell is mixed with what lies behind it.
enum Blend : std::uint8_t {
  kBlendDefault = 0,
  kBlendAlpha = 1,
  kBlendAdd = 2,
  kBlendSubtract = 3,
};

/// The parts of LYR_INFO::source.
constexpr std::uint32_t kSourceFileMask = 0x00FFFFFF;
constexpr std::uint32_t kSourceGroupMask = 0x0F000000;
constexpr std::uint32_t kSourceGroupIdMask = 0x0000FFFF;

/// The source of a layer that the game dresses through group `groupId` (1 or more).
constexpr std::uint32_t groupSource(std::uint16_t groupId) { return 0x01000000u | groupId; }

constexpr int kEventIndexUnit = 4;     ///< Bytes for each step of KEY_INFO::event.
constexpr std::int32_t kEndless = -1;  ///< As EVT_DATA::length.
constexpr int kFullScale = 100;
constexpr std::uint8_t kFullIntensity = 128;

}  // namespace va1

/// One sequence (an action seen from one side, say) of a file.
struct SEQ_INFO {
  std::uint16_t number;  ///< A number that the file lacks plays its first sequence.
  /// The layer whose keys are the control timeline. The next layer of the table is the root of the
  /// drawing tree; the root's own siblings are not drawn.
  std::int16_t controlLayer;
  std::uint8_t reserved[4];
};
static_assert(sizeof(SEQ_INFO) == 8);

/// A layer hands its placement and colour down to its children. It is drawn over its children, and
/// over the siblings that follow it.
struct LYR_INFO {
  /// Whose textures (and child animations) the layer uses: 0 the playing file's, else a file id or
  /// a va1::groupSource. The cells are the playing file's in every case.
  std::uint32_t source;
  std::int16_t firstKey;
  std::int16_t keyCount;
  std::int16_t firstChild;   ///< Negative: none.
  std::int16_t nextSibling;  ///< Negative: none.

  bool isGroup() const { return (source & va1::kSourceGroupMask) != 0; }
  int groupId() const { return static_cast<int>(source & va1::kSourceGroupIdMask); }
  int sourceFile() const { return static_cast<int>(source & va1::kSourceFileMask); }
};
static_assert(sizeof(LYR_INFO) == 12);

/// The keys of a layer are consecutive and in ascending frame order. A control key uses only its
/// first two fields; a drawing key always names a cell and key data.
struct KEY_INFO {
  std::int16_t frame;
  std::uint8_t control;  ///< A control layer: va1::Control. A drawing layer: 0 or va1::kTween.
  std::uint8_t kind;     ///< va1::KeyKind.
  std::int16_t cell;
  std::int16_t data;    ///< Index of an _ANM_DATA.
  std::int16_t colour;  ///< Index of a COL_DATA, or va1::kNone for va1::kDefaultColours.
  std::int16_t event;   ///< Into the event table, in 4-byte units (3 a record); negative: none.
};
static_assert(sizeof(KEY_INFO) == 12);

/// A palette serves every texture of its file, so it has as many entries as the largest asks for.
struct PAL_INFO {
  /// Of the entries, rounded down to a multiple of 4. An entry is 0xAARRGGBB, 0-255 in all four
  /// channels, and is used as stored.
  std::int32_t offset;
  std::uint8_t reserved[4];
};
static_assert(sizeof(PAL_INFO) == 8);

struct TEX_INFO {
  std::int32_t offset;  ///< Of the pixels, top row first; rounded down to a multiple of 4.
  std::int16_t width;
  std::int16_t height;
  std::uint8_t bitsPerPixel;  ///< 8, or 4 with the first pixel in the low nibble.
  /// Width x height is the number of palette entries (16 x 16 for 8 bits, 16 x 1 for 4). With more
  /// entries than the pixels can name, the "second palette" picks a block of 256 or 16 of them.
  std::uint8_t paletteWidth;
  std::uint8_t paletteHeight;
  std::uint8_t formatTag;  ///< Passed on to sprite records; nothing interprets it.
};
static_assert(sizeof(TEX_INFO) == 12);

/// A sprite cut from a texture. In the world its outermost ring of texels is left out and the rest
/// stretched over the whole size, so keep that ring transparent.
struct CELL_INFO {
  std::int16_t texture;
  std::int16_t palette;   ///< Used unless the object or its group names one.
  std::uint8_t palette2;  ///< Likewise: the block inside that palette.
  std::uint8_t blend;     ///< va1::Blend.
  std::uint8_t mirrorX;   ///< About the cell's middle, not about the pivot.
  std::uint8_t mirrorY;
  std::int16_t u;  ///< The top-left texel.
  std::int16_t v;
  std::int16_t width;  ///< A width or height of 0 draws nothing.
  std::int16_t height;

  bool hasArea() const { return width != 0 && height != 0; }
};
static_assert(sizeof(CELL_INFO) == 16 && offsetof(CELL_INFO, u) == 8);

/// A layer's placement at a key: the cell is scaled, then turned about its pivot, and the pivot is
/// put at (x, y) from the parent layer's pivot.
struct _ANM_DATA {
  std::int16_t x;
  std::int16_t y;
  std::int16_t pivotX;  ///< From the cell's top-left corner.
  std::int16_t pivotY;
  std::int16_t scaleX;  ///< Percent.
  std::int16_t scaleY;
  std::int32_t rotation;  ///< Degrees, clockwise on screen. A tween uses the low 16 bits.
};
static_assert(sizeof(_ANM_DATA) == 16);

namespace va1 {

/// Red, green and blue are full at 128. Alpha is doubled when drawn, but first multiplied by the
/// parent's / 256: write 255 for opaque, or a tinted object shows the layer half transparent.
struct Colour {
  std::uint8_t red;
  std::uint8_t green;
  std::uint8_t blue;
  std::uint8_t alpha;

  bool operator==(const Colour&) const = default;
};

constexpr Colour kNeutralColour{kFullIntensity, kFullIntensity, kFullIntensity, 255};

}  // namespace va1

/// The colours of a cell's corners: top-left, top-right, bottom-right, bottom-left. A tween between
/// two different records shows the two bottom corners exchanged.
struct COL_DATA {
  va1::Colour corners[4];
};
static_assert(sizeof(COL_DATA) == 16);

namespace va1 {
constexpr COL_DATA kDefaultColours{
    {kNeutralColour, kNeutralColour, kNeutralColour, kNeutralColour}};
}

/// The child animation that a va1::kStartChild key plays, from the file that its layer names.
struct EVT_DATA {
  std::int32_t sequence;
  std::int32_t startFrame;
  std::int32_t length;  ///< In frames, or va1::kEndless to play until stopped.
};
static_assert(sizeof(EVT_DATA) == 12);
