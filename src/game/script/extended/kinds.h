// Each file of this folder contributes one family of extended operations. To add one: a row in
// records/formats/script/script_extended.h, and a function and a row in its family's file.
#pragma once

#include <span>

#include "game/script/operands.h"
#include "records/formats/script/script_extended.h"

struct ExtendedCall {
  int sub;
  EVWK& event;

  AO* actor() const { return get_Achar(sub, &event); }
  /// The map unit that `sub` names; null unless it has a record.
  CHARACTER* unit() const { return unit(sub); }
  CHARACTER* unit(int value) const;
  /// The table's row number `sub`, or null.
  template <class Row, std::size_t count>
  const Row* rowOf(const Row (&table)[count]) const {
    return sub >= 0 && static_cast<std::size_t>(sub) < count ? &table[sub] : nullptr;
  }
};

/// Ties a function to the kind of that name; a name that the table lacks does not compile.
struct ExtendedHandler {
  using Function = void (*)(ExtendedCall);

  consteval ExtendedHandler(std::string_view name, Function function)
      : kind(bytecode::findExtendedKind(name)->kind), run(function) {}

  int kind;
  Function run;
};

using ExtendedHandlers = std::span<const ExtendedHandler>;

ExtendedHandlers unitKinds();
ExtendedHandlers rewardKinds();
ExtendedHandlers itemWorldKinds();
ExtendedHandlers judgmentKinds();
ExtendedHandlers progressKinds();
ExtendedHandlers sceneKinds();

inline constexpr ExtendedHandlers (*kExtendedFamilies[])() = {
    unitKinds, rewardKinds, itemWorldKinds, judgmentKinds, progressKinds, sceneKinds};
