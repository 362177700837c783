/*
 * Looks a kind up in the families' tables and runs the first handler that matches, lending it a
 * blank event when the caller has none.
 */
#include "game/script/extended/extended.h"

#include "game/script/extended/kinds.h"
#include "game/units/map_unit.h"

CHARACTER* ExtendedCall::unit(int value) const {
  CHARACTER* named = get_Bchar(value, &event);
  return named && named->status ? named : nullptr;
}

void gExtendWork(int kind, int sub, EVWK* evwk) {
  EVWK none{};
  for (const auto family : kExtendedFamilies) {
    for (const ExtendedHandler& handler : family()) {
      if (handler.kind == kind) return handler.run({sub, evwk ? *evwk : none});
    }
  }
}
