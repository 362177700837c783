// The operations of the event byte code: the one table from which the interpreter decodes them and
// the assembler encodes them. An operation is its opcode byte, then its operands.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "records/formats/script_operands.h"

namespace bytecode {

struct Operation {
  std::uint8_t opcode;
  std::string_view name;
  /// "name:KIND" for each, between single spaces; padding has no name. See kOperandKinds.
  std::string_view operands;
};

// clang-format off
inline constexpr Operation kOperations[] = {
    // Control.
    {1, "end", ""},
    {2, "wait", "frames:N2"},
    {4, "wait_flag", "flag:U2"},
    {5, "yield", ""},
    {6, "wait_or_key", "frames:N2"},
    {7, "if", "distance:U2 tests:TESTS"},  // Jumps when they fail, counting from the tests.
    {8, "set_flag", "X1 flag:U2 assign:I1 value:C"},
    {9, "nothing", ""},
    {10, "wait_portraits", "X1"},
    {11, "loop", "first:N2 last:N2"},
    {12, "end_loop", ""},
    {13, "wait_short", "frames:N1"},
    {14, "loop_short", "first:N1 last:N2"},
    {15, "hold_input", ""},
    {16, "release_input", ""},
    {17, "press_button", "button:U2"},
    {36, "end_child", ""},
    {37, "wait_children", ""},
    {52, "wait_key", ""},
    {96, "set_action_timer", "frames:N2"},
    {97, "wait_action_timer", ""},
    {18, "reserved_18", "X4"},
    {49, "reserved_49", ""},
    {68, "reserved_68", "X21"},
    {69, "reserved_69", ""},
    {70, "reserved_70", "X20"},
    {71, "reserved_71", "X3"},
    {72, "reserved_72", "X16"},
    {73, "reserved_73", "X6"},
    {74, "reserved_74", "X5"},
    {75, "reserved_75", "X5"},
    {76, "reserved_76", "X4"},

    // Other events.
    {33, "call", "event:U3"},
    {65, "call_common", "number:U1"},  // Event 10000 + number.
    {66, "call_action", "number:U2"},  // Event 2000000 + number.
    {34, "child", "event:U3 actor:N2"},
    {35, "child_with", "event:U3 actor:N2 r1:T r2:T r3:T r4:T"},
    {57, "child_short", "event:U2 actor:N2 r1:T r2:T r3:T r4:T"},
    {58, "child_common", "number:U2 actor:N2 r1:T r2:T r3:T r4:T"},  // Event 4000000 + number.

    // The camera and the cursor.
    {22, "camera_follow", "actor:S"},
    {32, "camera_follow_short", "actor:N1"},
    {23, "camera_move", "reference:N2 dx:T dy:T dz:T frames:N2"},
    {24, "camera_move_eased", "reference:N2 dx:T dy:T dz:T frames:N2 accel:T period:N2"},
    {25, "camera_zoom", "frames:N2 distance:N2"},
    {26, "camera_lens", "frames:N2 lens:N2"},
    {27, "camera_turn_by", "frames:N2 x:S y:S z:S"},
    {28, "camera_turn_to", "frames:N2 x:S y:S z:S"},
    {29, "camera_level", "frames:N2"},
    {30, "camera_shake", "X1 strength:U1 frames:U2"},
    {31, "camera_turn_back", "frames:N2"},
    {63, "show_cursor", "cursor:U1 on:U1"},
    {64, "move_cursor", "X1 reference:U2 dx:I2 dz:I2 frames:U2"},  // In tenths.
    {80, "reset_effect_facing", ""},

    // Fades, backgrounds and texts.
    {19, "fade_colour", "r:U1 g:U1 b:U1"},
    {20, "fade", "level:I1 frames:U2"},
    {53, "fade_text", "r:I2 g:I2 b:I2 a:I2 frames:U2"},
    {54, "fade_background", "r:I2 g:I2 b:I2 a:I2 frames:U2"},
    {59, "sky_colours", "frames:U2 r1:U1 g1:U1 b1:U1 r2:U1 g2:U1 b2:U1 "
                        "r3:U1 g3:U1 b3:U1 r4:U1 g4:U1 b4:U1"},
    {60, "restore_sky", "frames:N2"},
    {61, "save_sky", ""},
    {82, "load_background", "slot:U1 picture:U2"},
    {85, "show_background", "slot:U1"},
    {39, "talk", "talk:U3 key2:U2 key3:U2"},
    {50, "text_line", "text:TEXT"},
    {51, "clear_text", ""},
    {55, "show_text", "mode:I1 y:U1"},
    {56, "hide_text", ""},

    // Loading.
    {38, "load_animation", "table:U1 animation:U2"},
    {48, "load_short_animation", "table:U1 animation:U2"},
    {40, "load_unit_animation", "table:U1 actor:N2 variant:U1"},
    {47, "load_short_unit_animation", "table:U1 actor:N2 variant:U1"},
    {42, "load_animation_now", "table:U1 animation:U2"},
    {43, "release_animation", "table:U1"},
    {41, "wait_animation", "table:U1"},
    {46, "wait_short_animation", "table:U1"},
    {86, "wait_bust_up", "slot:U1"},
    {90, "load_name_plates", ""},
    {91, "release_pictures", ""},
    {92, "load_chapter", "chapter:U1"},

    // Maps and their units.
    {44, "load_map", "stage:U2"},
    {45, "build_floor", "item:I2"},
    {21, "set_random_talk", "unit:N2 talk:U3 argument:U1 range:U1"},
    {95, "control_unit", "class:U2 mode:U1 value:I2"},
};
// clang-format on

/// Null for a name that no operation has.
constexpr const Operation* findOperation(std::string_view name) {
  for (const Operation& operation : kOperations) {
    if (operation.name == name) return &operation;
  }
  return nullptr;
}

struct Operand {
  std::string_view name;
  OperandKind kind;
};

inline constexpr std::size_t kMaxOperands = 16;

/// An operation's operands, taken apart.
class Signature {
 public:
  constexpr Signature() = default;
  constexpr explicit Signature(std::string_view text) {
    while (!text.empty()) {
      const std::string_view word = text.substr(0, text.find(' '));
      text.remove_prefix(word.size() < text.size() ? word.size() + 1 : word.size());
      operands_[count_++] = parse(word);
    }
  }

  constexpr const Operand* begin() const { return operands_.data(); }
  constexpr const Operand* end() const { return begin() + count_; }

  /// Without the opcode, and without the bytes that a text or a list announces.
  constexpr std::size_t size() const {
    std::size_t bytes = 0;
    for (const Operand& operand : *this) bytes += operand.kind.size;
    return bytes;
  }

 private:
  /// A misspelt kind gets the size 0.
  static constexpr Operand parse(std::string_view word) {
    const std::size_t colon = word.find(':');
    if (colon == std::string_view::npos) {
      std::size_t bytes = 0;
      for (const char digit : word.substr(1)) {
        bytes = bytes * 10 + static_cast<std::size_t>(digit - '0');
      }
      return {{}, {word, Encoding::kPadding, word.starts_with('X') ? bytes : 0}};
    }
    for (const OperandKind& kind : kOperandKinds) {
      if (kind.name == word.substr(colon + 1)) return {word.substr(0, colon), kind};
    }
    return {};
  }

  std::array<Operand, kMaxOperands> operands_{};
  std::size_t count_ = 0;
};

}  // namespace bytecode
