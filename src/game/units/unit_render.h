// Drawing a unit at a depth that sorts it against the steps around it, and what is done to all the
// units of a map at once. Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>

struct AO;
struct CHARACTER;

/// Draws the object on BWadm. Returns the depth used, for its overlays.
int chr_render(AO* object, int baseDepth);

/// Modes of all_char_del. The last spares the recomputing of those who remain.
enum UnitRemoval { kRemoveEveryUnit, kRemoveAllButParty, kReleaseEveryUnit };
void all_char_del(int mode);

/// A unit in short.
struct CHR_SAVE {
  std::int16_t classId;
  std::int16_t level;
  std::int8_t side;
  std::uint8_t cellX;
  std::uint8_t cellZ;
  std::int8_t quarterTurns;
  std::uint8_t mapLayer;
  std::uint8_t aiMode;
  std::uint8_t rank;
  std::uint8_t padding;
  std::int16_t itemIds[4];
  std::int16_t appearCondition;
  std::int16_t geoCode;
  std::int16_t spellLevel;
  std::int16_t spellIds[4];
  std::uint8_t savedWords[4];
  std::uint8_t aiModeTimer;
  std::uint8_t reserved[25];
};
static_assert(sizeof(CHR_SAVE) == 64 && offsetof(CHR_SAVE, aiModeTimer) == 38);

void save_chrs(CHR_SAVE* record, const CHARACTER* unit);
