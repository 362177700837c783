/*
 * Turns the parsed statements of an event into byte code. An Assembler walks the blocks, writes
 * operations from the signature tables, and builds branches, loops and labels out of forward jumps
 * whose distances are filled in once the target is reached. Words become numbers through the names
 * in the Context, and storedForm() refuses those that the operand cannot hold. The Context also
 * collects the operations used and the scripts referred to, and these add up over all events
 * assembled with it.
 */
#include "datagen/scripts/events.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "datagen/core/source/checks.h"
#include "records/formats/script/script_extended.h"
#include "records/formats/script/script_operations.h"

namespace datagen::scene {
namespace {

using bytecode::Encoding;
using Words = std::span<const std::string>;

/// The kind of id that a bare name stands for, by the operand's name. Any other is its own kind.
constexpr std::pair<std::string_view, std::string_view> kKindOfOperand[] = {
    {"reference", "actor"}, {"unit", "actor"}, {"parent", "actor"},   {"other", "actor"},
    {"target", "actor"},    {"who", "actor"},  {"centre", "actor"},   {"sub", "actor"},
    {"class", "cls"},       {"music", "bgm"},  {"sound", "se"},       {"animation", "anm"},
    {"key2", "stage"},      {"value", "flag"}, {"mode", "game_mode"}, {"weapon", "look"}};

// A sign is matched as a whole word, so "<" does not catch "<=", and the sign must stand apart
// from what it compares.
constexpr std::pair<std::string_view, bytecode::Comparator> kComparators[] = {
    {"==", bytecode::kEqual},  {"<", bytecode::kLess},     {">", bytecode::kGreater},
    {"<=", bytecode::kAtMost}, {">=", bytecode::kAtLeast}, {"!=", bytecode::kNotEqual}};

std::string kindOf(std::string_view operand) {
  const auto* row = std::ranges::find(kKindOfOperand, operand, [](auto& p) { return p.first; });
  return std::string(row == std::end(kKindOfOperand) ? operand : row->second);
}

// Registers are written as certain numbers within an operand's own range. An empty result means
// that the operand has none, as with numbers of a single byte.
std::span<const int> registerCodes(const bytecode::OperandKind& kind) {
  if (kind.encoding == Encoding::kShort) return bytecode::kShortRegisters;
  if (kind.encoding == Encoding::kTenths) return bytecode::kTenthsRegisters;
  if (kind.encoding == Encoding::kNumber && kind.size > 1) return bytecode::kNumberRegisters;
  return {};
}

/// The number that the byte code holds for a value.
std::int64_t storedForm(const bytecode::Operand& operand, const Value& value, const Where& where) {
  const auto& [name, kind] = operand;
  const auto refuse = [&](const std::string& why) {
    fail(where, "'" + std::string(operand.name) + "' " + why);
  };
  const std::span<const int> codes = registerCodes(kind);
  if (value.registerIndex >= 0) {
    if (codes.empty()) refuse("cannot be a register");
    // A register is stored as its code alone, so the scaling and the range tests below do not
    // concern it.
    return codes[value.registerIndex];
  }
  const bool inTenths = kind.encoding == Encoding::kTenths;
  // Tenths are scaled and rounded, so 1.5 is stored as 15 and 1.25 as 13. Other operands are not
  // rounded, and a fraction is refused below.
  const double stored = inTenths ? std::round(value.number * 10) : value.number;
  const bool isUnsigned = kind.encoding == Encoding::kUnsigned ||
                          (kind.encoding == Encoding::kNumber && kind.size < sizeof(std::int32_t));
  // The number of values that fit: for two bytes 65536, which allows 0 to 65535 unsigned or -32768
  // to 32767 signed.
  const double count = std::ldexp(1, 8 * static_cast<int>(kind.size));
  const double least = isUnsigned ? 0 : -count / 2;
  if (stored != std::trunc(stored) || stored < least || stored >= least + count) {
    refuse(format("cannot hold %.10g", value.number));
  }
  // A plain number equal to a register's code could not be told from the register, so it is
  // refused rather than stored.
  if (std::ranges::count(codes, static_cast<int>(stored))) {
    refuse(format("cannot be %.10g, which would be read as a register", value.number));
  }
  return static_cast<std::int64_t>(stored);
}

// Serves one event: the labels, the waiting jumps and the loop state all belong to that event and
// are never reset between runs.
class Assembler {
 public:
  explicit Assembler(Context& context) : context_(context) {}

  Bytes run(std::span<const Statement> statements) {
    putBlock(statements);
    // Only after the whole block is it certain that a label does not follow, since a goto may
    // stand before its label at any depth.
    if (!gotos_.empty()) {
      fail(gotos_.begin()->second.where, "there is no label '" + gotos_.begin()->first + "'");
    }
    // Unlike `end`, this also lets go a parent that waits.
    putOpcode("end_child");
    return code_.take();
  }

 private:
  /// A branch whose distance is still to be filled in.
  struct Jump {
    // Where the two-byte distance lies in the code, for land() to overwrite.
    std::size_t distanceAt;
    Where where;
  };

  // An `if` can take several statements, its `else` branches among them, so putIf() returns what
  // is left; any other statement is taken singly.
  void putBlock(std::span<const Statement> block) {
    while (!block.empty()) {
      if (block[0].head == "if") {
        block = putIf(block[0].words, block);
      } else {
        putStatement(block[0]);
        block = block.subspan(1);
      }
    }
  }

  void putStatement(const Statement& statement) {
    const std::string& head = statement.head;
    // Loops come before expectNoBlock() because, apart from `if` and `else`, they alone may have a
    // block.
    if (head == "loop" || head == "loop_short") return putLoop(statement);
    // putIf() consumes each `else` that directly follows its `if`, so one that arrives here has
    // none.
    if (head == "else") fail(statement.where, "'else' without an 'if'");
    statement.expectNoBlock();
    if (head == "goto") return putGoto(statement);
    if (head == "label") return putLabel(statement);
    if (head == "set" || head == "clear") return putFlags(statement);
    // The name of an extended kind is short for the `extended` operation with that kind's number;
    // the one optional word is its second operand, 0 if left out.
    if (const auto* extended = bytecode::findExtendedKind(head)) {
      statement.expect(0, 1, "NUMBER");
      const std::string sub = statement.words.empty() ? "0" : statement.words[0];
      return putOperation({"extended", {std::to_string(extended->kind), sub}, {}, statement.where});
    }
    putOperation(statement);
  }

  // For operations whose operands are written by hand or that have none. The name must be in the
  // table, as the result is used without a test.
  void putOpcode(std::string_view name) {
    const std::uint8_t opcode = bytecode::findOperation(name)->opcode;
    context_.use.opcodes.insert(opcode);
    code_.put(opcode);
  }

  void putOperation(const Statement& statement) {
    const bytecode::Operation* operation = bytecode::findOperation(statement.head);
    if (!operation) fail(statement.where, "unknown operation or macro '" + statement.head + "'");
    const bytecode::Signature signature(operation->operands);
    std::vector<std::string> parameters;
    for (const bytecode::Operand& operand : signature) {
      // An operand without a name takes no argument and is written as zeros below, which keeps the
      // later operands in place.
      if (!operand.name.empty()) parameters.emplace_back(operand.name);
    }
    const auto isNamed = [](const std::string& word) { return !splitArgument(word).name.empty(); };
    // Without named words, every parameter must be given. One named word lifts that rule: for
    // operands unit, x and y, a bare 3 and a y named as 40 are stored as 3, 0 and 40.
    if (std::ranges::none_of(statement.words, isNamed)) {
      statement.expect(parameters.size(), parameters.size(), std::string(operation->operands));
    }
    const auto arguments = matchArguments(statement, parameters);
    code_.put(operation->opcode);
    // Written in the signature's order, whatever the order of the words.
    for (const bytecode::Operand& operand : signature) {
      const auto given = arguments.find(std::string(operand.name));
      if (given == arguments.end()) {
        code_.putZeros(operand.kind.size);
      } else {
        putOperand(operand, given->second, statement.where);
      }
    }
    noteUse(operation->name, arguments, statement.where);
  }

  /// What the reach report wants to know of an operation that has just been put.
  void noteUse(std::string_view operation, const std::map<std::string, std::string>& arguments,
               const Where& where) {
    Use& use = context_.use;
    use.opcodes.insert(bytecode::findOperation(operation)->opcode);
    // A condition's flag is read while the game runs; an id is not.
    const auto number = [&](const char* operand, const std::string& kind) -> std::optional<int> {
      const auto given = arguments.find(operand);
      // An operand left out counts as 0, just as putOperation() stored it.
      if (given == arguments.end()) return 0;
      const Value value = context_.names.evaluate(kind, given->second, where);
      if (value.registerIndex >= 0 || (value.isLookup && std::string_view(operand) == "value")) {
        return {};
      }
      return static_cast<int>(value.number);
    };
    if (operation == "extended") {
      if (const auto kind = number("kind", "kind")) use.extendedKinds.insert(*kind);
    } else if (operation == "set_flag") {
      const auto value = number("value", "flag");
      const auto set = number("flag", "flag");
      // Only a set to a known value other than zero counts. Clearing a flag, or a value or flag
      // number known only while the game runs, does not make it reached.
      if (value && *value != 0 && set) use.flagsSet.insert(*set);
    } else if (operation == "join") {
      // An empty optional compares as less than 0, so this one test turns away both an unknown
      // class and class 0.
      if (const auto joined = number("class", "cls"); joined > 0) use.classesJoined.insert(*joined);
    } else if (operation == "place_unit") {
      // From 10000 on, the roster's unit of the class.
      if (const auto placed = number("class", "cls"); placed > 0) {
        // The remainder brings both forms together: 3 and 10003 are each noted as class 3.
        use.classesPlaced.insert(*placed % 10000);
      }
    }
  }

  void putOperand(const bytecode::Operand& operand, const std::string& word, const Where& where) {
    // Texts and conditions have layouts of their own and leave here before the fixed-size number
    // is written.
    if (operand.kind.encoding == Encoding::kText) return putText(textOf(word, where), where);
    if (operand.kind.encoding == Encoding::kCondition) return putCondition(word, where);
    const std::string kind = kindOf(operand.name);
    const std::int64_t stored =
        storedForm(operand, context_.names.evaluate(kind, word, where), where);
    putLittleEndian(code_, stored, operand.kind.size);
    // Zero is not recorded, so it never counts as a reference to a script.
    if ((kind == "event" || kind == "talk") && stored != 0) {
      context_.references.push_back({kind, static_cast<int>(stored), where});
    }
  }

  void putText(const std::string& text, const Where& where) {
    // The game reads these as Shift-JIS, which agrees with the sources only so far.
    if (decodeUtf8(text, where).size() != text.size()) fail(where, "a caption must be ASCII");
    // The length is stored in one byte ahead of the text, with no terminator, hence the limit of
    // 255.
    checkFits("the caption", text.size(), UINT8_MAX, where);
    code_.put(static_cast<std::uint8_t>(text.size()));
    code_.putAll(text);
  }

  void putCondition(const std::string& word, const Where& where) {
    const Value value = context_.names.evaluate("flag", word, where);
    // The tag written first tells the two forms apart. A looked-up number may be 0 to 65535, a
    // plain one -32768 to 32767. Neither encoding has register codes, so a register is refused.
    const Encoding encoding = value.isLookup ? Encoding::kUnsigned : Encoding::kSigned;
    code_.put(value.isLookup ? bytecode::kLookup : bytecode::kImmediate);
    putLittleEndian(code_, storedForm({"a condition", {"C", encoding, 2}}, value, where), 2);
  }

  void putFlags(const Statement& statement) {
    statement.expect(1, SIZE_MAX, "FLAG...");
    const std::string value = statement.head == "set" ? "1" : "0";
    for (const std::string& flag : statement.words) {
      // Each flag becomes an operation of its own, so "set a b" gives two `set_flag` operations
      // and both are noted for the reach report.
      putOperation({"set_flag", {flag, "1", value}, {}, statement.where});
    }
  }

  void putTest(Words test, const Where& where) {
    // The short forms are rewritten as comparisons with 0: "a" is tested as a != 0, and "not a" as
    // a == 0.
    if (test.size() == 1) return putTest({{test[0], "!=", "0"}}, where);
    if (test.size() == 2 && test[0] == "not") return putTest({{test[1], "==", "0"}}, where);
    for (const auto& [sign, comparator] : kComparators) {
      if (test.size() != 3 || test[1] != sign) continue;
      putCondition(test[0], where);
      code_.put(comparator);
      return putCondition(test[2], where);
    }
    fail(where, "expected FLAG, not FLAG, or a comparison such as query::stage == 101");
  }

  /// The branch is taken when the tests fail.
  Jump putBranch(Words tests, const Where& where) {
    const auto isConnector = [](const std::string& word) { return word == "and" || word == "or"; };
    // One connector at most, so "a and b" passes and "a and b or c" is refused.
    const auto connectors = std::ranges::count_if(tests, isConnector);
    if (connectors > 1) fail(where, "the game can only branch on one or two tests");
    putOpcode("if");
    // The distance is written as 0 to hold its place; the caller must pass the jump to land() once
    // the target is known.
    const Jump jump{code_.put(std::uint16_t{0}), where};
    // The number of tests that follow: 1 without a connector, 2 with one.
    code_.put(static_cast<std::int8_t>(connectors + 1));
    const auto connector = std::ranges::find_if(tests, isConnector);
    putTest({tests.begin(), connector}, where);
    if (connector != tests.end()) {
      code_.put(*connector == "and" ? bytecode::kAnd : bytecode::kOr);
      putTest({connector + 1, tests.end()}, where);
    }
    return jump;
  }

  // The test "0" means 0 != 0, which always fails, and a failed test takes the branch. That makes
  // an unconditional jump.
  Jump putJump(const Where& where) { return putBranch({{std::string("0")}}, where); }

  void land(const Jump& jump) {
    // Counted from the end of the distance field, so the rest of the `if` itself is included. With
    // the field at 10 and the code now 40 bytes long, the distance is 40 - 10 - 2 = 28.
    const std::size_t distance = code_.size() - jump.distanceAt - sizeof(std::uint16_t);
    checkFits("the code that is jumped over", distance, UINT16_MAX, jump.where);
    code_.patch(jump.distanceAt, static_cast<std::uint16_t>(distance));
  }

  /// Takes the first statement, an `if` or `else if`, and its `else`. Returns those after them.
  std::span<const Statement> putIf(Words tests, std::span<const Statement> block) {
    // Taken when the tests fail; it lands after the block, or at the start of the `else`.
    const Jump failed = putBranch(tests, block[0].where);
    putBlock(block[0].block);
    block = block.subspan(1);
    if (block.empty() || block[0].head != "else") {
      land(failed);
      return block;
    }
    const Statement& other = block[0];
    // This jump ends the block of the `if`. It must be written before `failed` lands, or a failed
    // test would run into it and skip the `else` too.
    const Jump done = putJump(other.where);
    land(failed);
    if (!other.words.empty() && other.words[0] == "if") {
      // The `else if` statement itself is still first in `block`, so the call finds its body there
      // and goes on to any further `else`.
      block = putIf(Words(other.words).subspan(1), block);
    } else {
      other.expect(0, 0, "or: else if TEST");
      putBlock(other.block);
      block = block.subspan(1);
    }
    // In a chain, the inner call has already written its branches, so the end of each block jumps
    // past the whole chain.
    land(done);
    return block;
  }

  void putGoto(const Statement& statement) {
    statement.expect(1, 1, "LABEL");
    // A label already seen lies behind this point. One not yet seen leaves the jump waiting in
    // gotos_.
    if (labels_.contains(statement.words[0])) {
      fail(statement.where, "the game cannot jump backward; use a loop");
    }
    gotos_.emplace(statement.words[0], putJump(statement.where));
  }

  void putLabel(const Statement& statement) {
    statement.expect(1, 1, "NAME");
    const std::string& name = statement.words[0];
    // Every goto waiting for this name lands at the current end of the code; the label itself
    // writes nothing. From here on, a goto to it would be backward.
    if (!labels_.insert(name).second) fail(statement.where, "the label is used twice");
    while (const auto waiting = gotos_.extract(name)) land(waiting.mapped());
  }

  void putLoop(const Statement& loop) {
    if (inLoop_) fail(loop.where, "loops cannot be nested: an event has one counter");
    inLoop_ = true;
    // The loop's own words are the operands of its operation; the body follows, closed by
    // `end_loop`.
    putOperation(loop);
    putBlock(loop.block);
    putOpcode("end_loop");
    inLoop_ = false;
  }

  Context& context_;
  ByteWriter code_;
  std::set<std::string> labels_;
  // Jumps whose label has not come yet, by its name. Several may wait for one label.
  std::multimap<std::string, Jump> gotos_;
  bool inLoop_ = false;
};

}  // namespace

// A fresh Assembler for each call keeps labels from leaking into another event, while the use and
// references stay in `context`.
Bytes assembleEvent(std::span<const Statement> statements, Context& context) {
  return Assembler(context).run(statements);
}

void Use::add(const Use& other) {
  opcodes.insert(other.opcodes.begin(), other.opcodes.end());
  extendedKinds.insert(other.extendedKinds.begin(), other.extendedKinds.end());
  flagsSet.insert(other.flagsSet.begin(), other.flagsSet.end());
  classesJoined.insert(other.classesJoined.begin(), other.classesJoined.end());
  classesPlaced.insert(other.classesPlaced.begin(), other.classesPlaced.end());
}

// Looks in both tables, since putStatement() takes the name of an extended kind as an operation
// too.
bool isOperation(const std::string& name) {
  return bytecode::findOperation(name) || bytecode::findExtendedKind(name);
}

std::map<std::string, std::string> matchArguments(const Statement& statement,
                                                  const std::vector<std::string>& parameters) {
  std::map<std::string, std::string> arguments;
  std::size_t place = 0;
  for (const std::string& word : statement.words) {
    auto [name, value] = splitArgument(word);
    // Only bare words move `place` on. With parameters x and y, a word that names x followed by a
    // bare one fails, as the bare word is offered x again.
    if (name.empty() && place < parameters.size()) name = parameters[place++];
    // Catches an unknown name, a parameter given twice and a bare word too many. Parameters left
    // out are not an error here; the caller decides.
    if (!std::ranges::count(parameters, name) || !arguments.emplace(name, value).second) {
      fail(statement.where, statement.head + " has no place for " + word);
    }
  }
  return arguments;
}

// Lowest byte first: 300 in two bytes gives 44 and 1, and -2 gives 254 and 255. Higher bytes are
// dropped without a word, so the range must be tested beforehand, as storedForm() does.
void putLittleEndian(ByteWriter& out, std::int64_t value, std::size_t size) {
  for (std::size_t i = 0; i < size; ++i) out.put(static_cast<std::uint8_t>(value >> (8 * i)));
}

}  // namespace datagen::scene
