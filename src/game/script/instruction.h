// One decoded operation, as its handler sees it. The table in script_operations.h says how long it
// is and what its operands are called, so a handler never counts bytes:
//
//   Flow shakeCamera(Instruction& op) {
//     BWadm.setvib(op["strength"], op["frames"]);
//     return Flow::kContinue;
//   }
//
// Registers and conditions are resolved before the handler runs, and the event's pc already stands
// after the operation. A handler that may have ended its own event must not touch it again.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

#include "game/script/operands.h"
#include "records/byte_reader.h"
#include "records/formats/script/script_operations.h"

enum class Flow {
  kContinue,  ///< The next operation runs in this frame.
  kYield,     ///< The next operation runs in the next frame.
  kRepeat,    ///< This operation runs again in the next frame.
  kEnd,
  kEndChild,
};

constexpr Flow waitWhile(bool busy) { return busy ? Flow::kRepeat : Flow::kContinue; }

class Instruction {
 public:
  Instruction(WORK* owner, EVWK& state) : job(owner), event(state) {}

  /// Reads the operands at the event's pc and moves it past them. False when they leave `code`.
  bool decode(const bytecode::Signature& signature, ByteSpan code);

  /// For a handler that serves several operations.
  bool has(std::string_view name) const { return find(name) != nullptr; }
  /// A whole number; tenths are divided and truncated. An unknown name is logged and gives 0.
  int operator[](std::string_view name) const { return static_cast<int>(real(name)); }
  /// The same with its fraction.
  float number(std::string_view name) const { return static_cast<float>(real(name)); }
  /// The operands dx, dy and dz, not yet turned by the event's facing.
  WorldPos offset() const { return {number("dx"), number("dy"), number("dz")}; }
  AO* actor(std::string_view name = "actor") const { return get_Achar((*this)[name], &event); }
  CHARACTER* unit(std::string_view name = "actor") const {
    return get_Bchar((*this)[name], &event);
  }
  /// The bytes that a TEXT or TESTS operand announced.
  ByteSpan tail() const { return tail_; }

  WORK* const job;
  EVWK& event;
  /// How far an undefined opcode skips for the rest of this step.
  std::size_t skipLength = 0;

 private:
  const double* find(std::string_view name) const;
  double real(std::string_view name) const;

  const bytecode::Signature* signature_ = nullptr;
  double values_[bytecode::kMaxOperands] = {};
  ByteSpan tail_;
};

/// Ties a handler to the operation of that name; a name that the table lacks does not compile.
struct Handler {
  using Function = Flow (*)(Instruction&);

  consteval Handler(std::string_view name, Function function)
      : opcode(bytecode::findOperation(name)->opcode), run(function) {}

  std::uint8_t opcode;
  Function run;
};

using Handlers = std::span<const Handler>;

/// For an operation that only has its operands skipped.
inline Flow ignoreOperation(Instruction&) { return Flow::kContinue; }
