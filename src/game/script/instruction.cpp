/*
 * Turns the bytes of one operation into numbers that its handler can ask for by name. decode walks
 * the operation's signature, stores one value per operand in the same order and keeps the extra
 * bytes that an operand announces. The lookups then search that signature, so they work only after
 * decode has run.
 */
#include "game/script/instruction.h"

#include "platform/log.h"
#include "shell/script_operands.h"

using bytecode::Encoding;

namespace {

constexpr int kWideNumberSize = 4;

std::int64_t readSigned(const std::uint8_t* p, int size) {
  // Flipping the sign bit and subtracting it extends the sign for any size. The byte 0xFE is 254;
  // flipped it is 126, and minus 128 gives -2.
  const std::int64_t signBit = std::int64_t{1} << (8 * size - 1);
  return (readn(p, size) ^ signBit) - signBit;
}

double valueOf(const EVWK& event, Encoding encoding, ByteSpan bytes) {
  const std::uint8_t* p = bytes.data();
  const int size = static_cast<int>(bytes.size());
  switch (encoding) {
    case Encoding::kUnsigned:
    case Encoding::kText: return static_cast<double>(readn(p, size));
    case Encoding::kSigned:
    case Encoding::kComparisons: return static_cast<double>(readSigned(p, size));
    case Encoding::kNumber:
      return static_cast<double>(size == kWideNumberSize ? read_N2(&event, p)
                                                         : read_N(&event, p, size));
    case Encoding::kShort: return read_S(&event, p);
    case Encoding::kTenths: return static_cast<double>(read_S2(&event, p) / 10);
    case Encoding::kCondition: return get_flag(&event, p);
    case Encoding::kPadding: break;
  }
  return 0;
}

/// How many more bytes an operand with this value announces.
std::size_t tailSize(Encoding encoding, double value) {
  if (value <= 0) return 0;
  const auto count = static_cast<std::size_t>(value);
  // Between two comparisons stands one more byte, and none follows the last: three comparisons
  // take 3 * size + 2 bytes.
  if (encoding == Encoding::kComparisons) return count * (bytecode::kComparisonSize + 1) - 1;
  return encoding == Encoding::kText ? count : 0;
}

}  // namespace

bool Instruction::decode(const bytecode::Signature& signature, ByteSpan code) {
  signature_ = &signature;
  tail_ = {};
  ByteReader reader(code);
  reader.seek(event.pc);
  double* value = values_;
  for (const auto& [name, kind] : signature) {
    const ByteSpan bytes = reader.take(kind.size);
    if (!reader.ok()) return false;
    *value = valueOf(event, kind.encoding, bytes);
    // A tail that runs past the code is noticed by the final ok().
    if (const std::size_t size = tailSize(kind.encoding, *value)) tail_ = reader.take(size);
    ++value;
  }
  event.pc = reader.position();
  return reader.ok();
}

const double* Instruction::find(std::string_view name) const {
  for (const bytecode::Operand& operand : *signature_) {
    // The operand's place in the signature is also the place of its value.
    if (operand.name == name) return values_ + (&operand - signature_->begin());
  }
  return nullptr;
}

double Instruction::real(std::string_view name) const {
  if (const double* value = find(name)) return *value;
  err_printf("A script operation has no operand \"%.*s\".\n", static_cast<int>(name.size()),
             name.data());
  return 0;
}
