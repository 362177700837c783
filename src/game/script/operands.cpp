/*
 * Turns operand values stored in the byte code into what they stand for in a running event. The
 * number readers look a stored value up in a table of register codes and give the register's
 * content on a match, or else the value itself. Actor lookups form a chain from get_Achar through
 * get_Bchar to get_Achar2, where each step settles the values it knows and hands on the rest.
 * Positions build on that chain: referencedPoint turns an offset by the event's facing, then adds
 * an actor's position or, where no actor is found, a named place.
 */
#include "game/script/operands.h"

#include <algorithm>
#include <optional>

#include "game/map/ground.h"
#include "game/map/map_area.h"
#include "game/rules/campaign/campaign.h"
#include "game/rules/campaign/roster.h"
#include "game/rules/combat/result.h"
#include "game/rules/world_camera.h"
#include "game/units/grid/geometry.h"
#include "game/units/map_unit.h"
#include "game/units/scene_objects.h"
#include "records/ids/classes.h"
#include "shell/script_operands.h"

namespace {

// A code's position in the table is the register's number, and position kRegisterCount stands for
// the loop counter. A value that is not in the table yields the table's size, so the table must
// hold more than kRegisterCount codes or a miss would read as the loop counter.
std::optional<float> registerNamed(const EVWK& event, const bytecode::RegisterCodes& codes,
                                   long long stored) {
  const auto index = std::ranges::find(codes, stored) - codes;
  if (index < bytecode::kRegisterCount) return event.registers[index];
  if (index == bytecode::kRegisterCount) return static_cast<float>(event.loopCounter);
  return std::nullopt;
}

// A register's fraction is cut off toward zero, so 2.9 reads as 2.
long long numberOrRegister(const EVWK& event, const bytecode::RegisterCodes& codes,
                           long long stored) {
  const auto named = registerNamed(event, codes, stored);
  return named ? static_cast<long long>(*named) : stored;
}

bool isAreaCell(int value) {
  return value >= actor::kAreaCellFirst && value <= actor::kAreaCellLast;
}

/// The unit that an operand names through the action, or kNoUnit.
int unitOfAction(int value, const RESULT& result) {
  // Values below kActing give a negative index and fall through to the target and cell tests, as
  // do indices past the actor count. The limit kMaxActors keeps a larger count from reading past
  // the array.
  const int acting = value - actor::kActing;
  if (acting >= 0 && acting < std::min<int>(result.actorCount, kMaxActors)) {
    return result.actors[acting];
  }
  if (value == actor::kFirstTarget) return result.target[0];
  return isAreaCell(value) ? result.cellUnit[value - actor::kAreaCellFirst] : kNoUnit;
}

CHARACTER* findUsurper() {
  for (CHARACTER& unit : Bchr) {
    if (unit.active && unit.status && tst_alive(unit.status) != kFallen &&
        unit.status->classId == cls::kUsurper) {
      return &unit;
    }
  }
  return nullptr;
}

// Compares addresses only, so a scene object or a null pointer matches no unit.
CHARACTER* asMapUnit(const AO* object) {
  for (CHARACTER& unit : Bchr) {
    if (&unit == object) return &unit;
  }
  return nullptr;
}

}  // namespace

long long read_N(const EVWK* evwk, const std::uint8_t* p, int n) {
  return numberOrRegister(*evwk, bytecode::kNumberRegisters, readn(p, n));
}

long long read_N2(const EVWK* evwk, const std::uint8_t* p) {
  return numberOrRegister(*evwk, bytecode::kNumberRegisters, read_int(p));
}

int read_S(const EVWK* evwk, const std::uint8_t* p) {
  // The cast also applies to register contents, which wrap at 16 bits: 40000 becomes -25536.
  return static_cast<std::int16_t>(numberOrRegister(*evwk, bytecode::kShortRegisters, read_s(p)));
}

float read_S2(const EVWK* evwk, const std::uint8_t* p) {
  const auto stored = static_cast<std::int16_t>(read_s(p));
  const auto named = registerNamed(*evwk, bytecode::kTenthsRegisters, stored);
  // A literal is already in tenths, while a register holds whole units: a register of 1.5 gives
  // 15, a stored 15 stays 15.
  return named ? 10 * *named : static_cast<float>(stored);
}

CHARACTER* get_Achar2(int value, const EVWK*) {
  return value >= 0 && value < kMaxUnits ? &Bchr[value] : nullptr;
}

CHARACTER* get_Bchar(int value, const EVWK* evwk) {
  if (value == actor::kOwn) return asMapUnit(evwk->ownActor);
  if (value == actor::kUsurper) return findUsurper();
  if (value >= actor::kActing && evwk->result) {
    return get_Achar2(unitOfAction(value, *evwk->result));
  }
  return get_Achar2(value);
}

AO* get_Achar(int value, const EVWK* evwk) {
  if (value == actor::kOwn) return evwk->ownActor;
  if (value >= actor::kSceneFirst && value <= actor::kSceneLast) {
    return &sceneObjects.Dchr[value - actor::kSceneFirst];
  }
  return get_Bchar(value, evwk);
}

// The first target is place 0 even without an action. Otherwise only area cells have a place: with
// targets 7 and 3, a cell that holds unit 3 gives 1, and an empty cell or a unit that is no target
// gives -1.
int get_Bno(int value, const EVWK* evwk) {
  if (value == actor::kFirstTarget) return 0;
  if (!isAreaCell(value) || !evwk->result) return -1;
  const int unit = evwk->result->cellUnit[value - actor::kAreaCellFirst];
  const auto targets = targetsOf(*evwk);
  const auto found = std::ranges::find(targets, unit);
  return unit < 0 || found == targets.end() ? -1 : static_cast<int>(found - targets.begin());
}

std::span<const std::int16_t> targetsOf(const EVWK& event) {
  if (!event.result) return {};
  const int count = std::clamp<int>(event.result->targetCount, 0, kMaxTargets);
  return {event.result->target, static_cast<std::size_t>(count)};
}

int get_Bland(const AO* ao) {
  if (!ao) return 0;
  // The ground height loses its fraction before the comparison: over ground at 12.7, only a
  // groundY of exactly 12 counts.
  const int ground = static_cast<int>(get_hy(ao->pos.x, ao->pos.z, kAnyLayer));
  return ao->groundY == static_cast<float>(ground);
}

// The offset comes in by value, so x and z may point to the variables it was read from, as in
// turnedOffset. At 90, (3, 1) becomes (1, -3). A facing other than 90, 180 or -90 leaves it
// unturned, 270 included.
void gChangeRotPos(int facing, float* x, float* z, float dx, float dz) {
  switch (facing) {
    case 90:
      *x = dz;
      *z = -dx;
      break;
    case 180:
      *x = -dx;
      *z = -dz;
      break;
    case -90:
      *x = -dz;
      *z = dx;
      break;
    default:
      *x = dx;
      *z = dz;
      break;
  }
}

WorldPos turnedOffset(const EVWK& event, WorldPos offset) {
  gChangeRotPos(event.facing, &offset.x, &offset.z, offset.x, offset.z);
  return offset;
}

void gGetExtendPos(int value, const RESULT* result, float* x, float* y, float* z) {
  const auto add = [=](float dx, float dy, float dz) {
    *x += dx;
    *y += dy;
    *z += dz;
  };
  // The height is looked up at the final spot, before x and z change, and is added to y, so the y
  // passed in acts as a height above the ground.
  const auto addOnGround = [=](float dx, float dz) {
    add(dx, get_hy(*x + dx, *z + dz, kAnyLayer), dz);
  };
  constexpr float kHalfCell = kCellSize / 2;
  switch (value) {
    case actor::kBasePanel:
      return addOnGround(comd.basePos.x + kHalfCell, comd.basePos.z + kHalfCell);
    case actor::kMapCentre: return addOnGround(kMapMiddleUnits, kMapMiddleUnits);
    case actor::kShip:
      return add(sceneObjects.Ship.pos.x, sceneObjects.Ship.pos.y, sceneObjects.Ship.pos.z);
    case actor::kCameraFocus:
      return add(BWadm.focus[kAxisX], BWadm.focus[kAxisY], BWadm.focus[kAxisZ]);
    case actor::kAimedPoint:
      if (result) add(result->aimX, result->aimY, result->aimZ);
      return;
    case actor::kAimedGround:
      if (result) addOnGround(result->aimX, result->aimZ);
      return;
    default: return;
  }
}

WorldPos referencedPoint(const EVWK& event, int reference, WorldPos offset) {
  WorldPos point = turnedOffset(event, offset);
  // A reference above kCurrentPosition is an ordinary one shifted by that amount, asking for the
  // present position instead of the home.
  const bool current = reference > actor::kCurrentPosition;
  if (current) reference -= actor::kCurrentPosition;
  AO* anchor = get_Achar(reference, &event);
  if (!anchor) {
    gGetExtendPos(reference, event.result, &point.x, &point.y, &point.z);
    return point;
  }
  WorldPos base = anchor->homePos;
  if (current) anchor->GetPos(&base);
  return {base.x + point.x, base.y + point.y, base.z + point.z};
}

void FadeLimit(float rgb[3]) {
  const float largest = std::max({rgb[0], rgb[1], rgb[2]});
  // Leaving early also keeps black from dividing by zero. Scaling keeps the proportions: 200, 100,
  // 50 becomes 100, 50, 25.
  if (largest < 100) return;
  for (float& channel : std::span(rgb, 3)) channel = channel * 100 / largest;
}

int gGetMapWeightLevel() {
  const int units = get_chrs(0);
  if (comd.mapKind < kMapOther || comd.mapKind > kMapAssembly) return units;
  return units + g_aMapAr[0].faceCount + g_aMapAr[0].pages[kPageGeoPanels].count;
}
