/*
 * Unpacks the face file into the WFtx textures, lets go of bust-ups and the streamed background,
 * and resets the animation objects' pointers. setWF needs WFad to hold the file's bytes already
 * and leaves WFno pointing into them, so they must stay in place while the ids are in use.
 * Background state is split: setBG resets BGno, while releaseBG resets Wbgno.
 */
#include "game/units/portraits.h"

#include <algorithm>
#include <cstring>

#include "game/rules/portrait_textures.h"
#include "game/script/services.h"
#include "game/units/effects/popups.h"
#include "game/units/map_unit.h"
#include "game/units/scene_objects.h"
#include "library/pack/streaming_banks.h"
#include "platform/log.h"
#include "records/formats/faces.h"
#include "shell/draw/background.h"

namespace {

constexpr const char* kFaceFile = "face.dat";
constexpr int kBackgroundBank = 2;
constexpr int kStreamedBackground = 2;

// The adapter's texture goes first, because the reset wipes the record that refers to it.
void empty(clsTxp& texture) {
  texture.destroyAdapterTexture();
  texture = {};
}

/// The word at an offset of the face file; 0 past its end.
std::size_t wordAt(std::size_t offset) {
  std::uint32_t word = 0;
  if (offset + sizeof word <= WFad.size()) std::memcpy(&word, &WFad[offset], sizeof word);
  return word;
}

}  // namespace

void setWF() {
  WFno = nullptr;
  WFs = 0;
  const std::size_t count = wordAt(0);
  // The ids follow the count directly: with 3 faces they end at 4 + 3 * 2 = 10, and any padding
  // then leads to the first entry. An empty file reads as count 0 and fails the size test below,
  // which leaves WFno null and WFs 0.
  std::size_t offset = sizeof(std::int32_t) + count * sizeof(std::int16_t);
  if (offset > WFad.size()) {
    err_printf("%s is missing or damaged.\n", kFaceFile);
    return;
  }
  WFno = reinterpret_cast<const std::int16_t*>(WFad.data() + sizeof(std::int32_t));
  offset += faces::paddingAfter(offset);

  // WFs counts only the textures made, so a file that is cut short still leaves its leading faces
  // usable.
  for (; WFs < kFaceTextureCount && static_cast<std::size_t>(WFs) < count; ++WFs) {
    const std::size_t size = wordAt(offset);
    offset += sizeof(faces::EntryHeader);
    if (offset + size > WFad.size()) break;
    WFtx[WFs].makeChecked(WFad.data() + offset, size, kFaceFile);
    offset += size;
  }
  if (static_cast<std::size_t>(WFs) < count) {
    err_printf("Only %d of the %zu faces of %s can be used.\n", WFs, count, kFaceFile);
  }
}

void releaseBU() {
  for (int slot = 0; slot < kBustUpTextureCount; ++slot) {
    VolatileMem_ReleaseBank(kFirstBustUpBank + slot);
    empty(BUtx[slot]);
  }
}

void setBG() { BGno = -1; }

void releaseBG() {
  VolatileMem_ReleaseBank(kBackgroundBank);
  empty(bg2d[kStreamedBackground]);
  bg2don[kStreamedBackground] = 0;
  Wbgno = -1;
}

void AnmObj_Init() {
  // Nothing is destroyed here, so the call belongs before any player exists.
  sceneObjects.Bcp.player = nullptr;
  for (CHARACTER& unit : Bchr) {
    unit.player = unit.conditionOverlay.player = nullptr;
    unit.stateOverlay.player = unit.curseOverlay.player = nullptr;
    unit.chrNo = 0;
  }
  for (AO& actor : sceneObjects.Dchr) {
    actor.player = nullptr;
    actor.chrNo = 0;
  }
  std::ranges::fill(MES_LINE, 0);
}

void AnmObj_Mode(int mode) { AnmObj_MukiMode = mode; }

void AnmObj_Setlens(float lens) { AnmObj_Lens = lens; }
