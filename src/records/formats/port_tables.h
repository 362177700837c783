// The ten ...DataBase.dat files: a header, rows in ascending order of their signed ids, then any
// texts. A text's offset is counted from the first row.
#pragma once

#include <cstdint>

struct PortTableHeader {
  std::uint16_t count;
  std::uint16_t reserved;
};
static_assert(sizeof(PortTableHeader) == 4);

struct stcSoundTable_BGMDataBase {
  static constexpr const char* kFile = "SoundTable_BGMDataBase.dat";

  std::int32_t id;
  std::uint32_t nameOffset;  ///< Of its member's name in bgm.dat.
  std::int32_t volume;
  std::int32_t loopCount;  ///< -1 for endless.
  std::int32_t loopStart;  ///< In sample frames.
  std::int32_t loopEnd;    ///< In sample frames; 0 for none.
};
static_assert(sizeof(stcSoundTable_BGMDataBase) == 24);

struct stcSoundTable_SEDataBase {
  static constexpr const char* kFile = "SoundTable_SEDataBase.dat";

  std::int32_t id;
  std::uint32_t nameOffset;  ///< Of its member's name in se.dat.
  std::int32_t volume;
  std::int32_t loops;      ///< 1 for a looping effect.
  std::int32_t frequency;  ///< Playback rate of a one-shot in Hz; 0 for its own.
};
static_assert(sizeof(stcSoundTable_SEDataBase) == 20);

/// A spoken message, in either language.
struct MessageSoundRow {
  std::int32_t id;
  std::uint32_t nameOffset;  ///< Of its member's name in msg_en.dat or msg_jp.dat.
  std::int32_t volume;
};

struct stcSoundTable_MSG_ENDataBase : MessageSoundRow {
  static constexpr const char* kFile = "SoundTable_MSG_ENDataBase.dat";
};
static_assert(sizeof(stcSoundTable_MSG_ENDataBase) == 12);

struct stcSoundTable_MSG_JPDataBase : MessageSoundRow {
  static constexpr const char* kFile = "SoundTable_MSG_JPDataBase.dat";
};
static_assert(sizeof(stcSoundTable_MSG_JPDataBase) == 12);

struct stcSoundTable_VOICEDataBase {
  static constexpr const char* kFile = "SoundTable_VOICEDataBase.dat";

  std::int32_t id;
  std::uint32_t nameOffset;  ///< Of its member's name in voice_en.dat and voice_jp.dat.
  std::int32_t volume;
  std::int32_t reserved;
};
static_assert(sizeof(stcSoundTable_VOICEDataBase) == 16);

/// A new-skin sprite's rectangle in its atlas, in texels. Rows are taken by position, not by id.
struct stcTextureDataBase {
  static constexpr const char* kFile = "TextureDataBase.dat";
  static constexpr int kFirstSprite = 9999;  ///< The sprite number of the first row.

  std::int32_t id;
  std::int32_t u;
  std::int32_t v;
  std::int32_t width;
  std::int32_t height;
  std::int32_t reserved[2];
};
static_assert(sizeof(stcTextureDataBase) == 28);

/// A mouse area's rectangle on the logical screen.
struct stcScreenPosDataBase {
  static constexpr const char* kFile = "ScreenPosDataBase.dat";

  std::int32_t id;
  std::int32_t x;
  std::int32_t y;
  std::int32_t reserved1;
  std::int32_t width;
  std::int32_t height;
  std::int32_t reserved2;
};
static_assert(sizeof(stcScreenPosDataBase) == 28);

struct stcConvertAnimeDataBase {
  static constexpr const char* kFile = "ConvertAnimeDataBase.dat";

  std::int32_t id;  ///< The animation number to replace.
  std::int32_t newAnimation;
};
static_assert(sizeof(stcConvertAnimeDataBase) == 8);

/// Found by its animation and sequence, not by its id.
struct stcConvertSequenceDataBase {
  static constexpr const char* kFile = "ConvertSequenceDataBase.dat";

  std::int32_t id;
  std::int32_t animation;
  std::int32_t sequence;
  std::int32_t newSequence;
};
static_assert(sizeof(stcConvertSequenceDataBase) == 16);

struct stcStringListDataBase {
  static constexpr const char* kFile = "StringListDataBase.dat";

  std::int32_t id;
  std::uint32_t textOffset;  ///< Of a terminated UTF-8 text.
};
static_assert(sizeof(stcStringListDataBase) == 8);
