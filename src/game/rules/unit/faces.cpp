/*
 * Finds the portrait of a class, or of a bare face id, and returns it through the shared INT5 and
 * INT6. Both lookups rely on faceOf, which settles the special cases before it consults the class
 * table.
 */
#include <optional>

#include "game/rules/scratch.h"
#include "game/rules/tables.h"
#include "game/rules/unit/creation.h"
#include "game/units/portraits.h"
#include "records/ids/classes.h"

namespace {

/// From here on, faces belong to no class.
constexpr int kFirstFreeFace = 6000;
constexpr int kBrambleTrueFace = 6320;
constexpr int kGeoSymbolFace = 2900;

struct Face {
  int id;
  int palette = 0;
};

std::optional<Face> faceOf(int classId) {
  if (classId >= kFirstFreeFace) return Face{classId};
  if (classId == cls::kBrambleTrueForm) return Face{kBrambleTrueFace};
  if (classId == cls::kMaskedTownsman) return Face{cls::kWisp};
  const stcCharacterDat* row = JOBgetAD(classId);
  if (!row) return std::nullopt;
  return Face{cls::isGeoSymbol(classId) ? kGeoSymbolFace : row->anime, row->palette};
}

}  // namespace

int get_face(int classId) {
  if (classId == cls::kNoClass) return -1;
  if (classId < kFirstFreeFace) INT5 = INT6 = 0;
  const std::optional<Face> face = faceOf(classId);
  if (!face) return -1;
  // A face that is not in the list still returns 0. INT5 and INT6 then stay 0 for a class, but
  // keep their previous values for a bare face id.
  for (int position = 0; position < WFs; ++position) {
    if (WFno[position] != face->id) continue;
    INT5 = position;
    INT6 = face->palette;
    break;
  }
  return 0;
}

int get_face_NEW(int classId) {
  if (classId == cls::kNoClass) return -1;
  INT5 = INT6 = 0;
  const std::optional<Face> face = faceOf(classId);
  if (!face) return -1;
  INT5 = face->id;
  // Geo symbols always get palette 0 here, whereas get_face passes on the palette of their class
  // row.
  INT6 = cls::isGeoSymbol(classId) ? 0 : face->palette;
  return 0;
}
