// The operations of the event byte code: the one table from which the interpreter decodes them and
// the assembler encodes them. An operation is its opcode byte, then its operands.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "records/formats/script/script_operands.h"

namespace bytecode {

// Describes the byte code's operations as rows of plain text and numbers, and turns a row's
// operand text into typed operands with known sizes. findOperation picks a row by name; the row's
// operand string then goes to Signature, which cuts it at the spaces, looks each kind up in
// kOperandKinds and keeps the results in their stored order. That order is the layout of the bytes
// after the opcode, so moving a word within a row changes the format. It is all constexpr and has
// no mutable shared state, so rows can be searched and taken apart at compile time.
struct Operation {
  // The rows are grouped by subject, not sorted, so this is not an index into kOperations: opcode
  // 4 is in the third row. To find a row by its opcode, search for it or build a separate index.
  std::uint8_t opcode;
  // The key for findOperation, compared exactly and with case. Reserved rows have names too, and
  // their padding still matters: reserved_68 has "X21", so 21 bytes lie between its opcode and the
  // next operation.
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

    // Actors. An operand called `scene` is the number of a scene actor, without the 1000.
    // `look` is a kind of look::, plus its value. A variant above 8 is none.
    {100, "create_actor", "actor:N2 look:N2"},
    {99, "create_actor_variant", "actor:N2 look:N2 variant:N1"},
    {154, "change_look", "actor:N2 look:N2"},
    {156, "change_look_variant", "actor:N2 look:N2 variant:N1"},
    {101, "place_unit", "slot:U1 class:N2 level:U2 side:U1"},  // + 10000: as the roster has it.
    {102, "release_actor", "actor:N2"},
    {103, "remove_unit", "actor:N2"},
    {104, "release_all_actors", ""},
    {105, "set_palette", "actor:N2 group:U1 palette:U1"},
    {106, "set_second_palette", "actor:N2 group:U1 palette:U1"},
    {157, "show_weapon", "actor:N2 weapon:N2 group:N1 mode:N1"},  // look::kItem + id, or its own.
    {158, "set_floor_level", "actor:N2 percent:N2"},
    {245, "set_talk", "unit:N2 talk:U3 argument:U1"},
    {246, "set_talk_flag", "unit:U2 flag:U2"},
    {247, "set_marker", "actor:N2 sequence:U1"},
    {114, "reserved_114", "X3"},
    {165, "reserved_165", "X3"},

    // Their animation. `direction` is a direction::, and `entry` a column of an action table.
    {111, "act", "actor:N2 action:S direction:U1"},
    {166, "act_short", "actor:N1 action:S direction:U1"},
    {159, "act_scene", "scene:N1 action:S direction:U1"},
    {112, "act_if_able", "actor:N2 action:S direction:U1"},
    {122, "act_on", "actor:N2 action:S direction:U1"},  // Does not restart what already plays.
    {107, "act_as_partner", "actor:N2 action:S direction:U1 entry:U1"},
    {113, "act_as_monster", "actor:N2 action:S direction:U1 entry:U1"},
    {110, "play", "actor:N2 sequence:S"},
    {254, "play_short", "actor:N1 sequence:S"},
    {255, "play_scene", "scene:N1 sequence:S"},
    {108, "play_as_partner", "actor:N2 sequence:S entry:U1"},
    {109, "play_as_monster", "actor:N2 sequence:S entry:U1"},
    {115, "set_frame", "actor:N2 frame:S"},
    {250, "set_frame_short", "actor:N1 frame:S"},
    {251, "set_frame_scene", "scene:N1 frame:S"},
    {142, "set_frame_by_partner", "actor:N2 frame:S partner_frame:S"},
    {116, "skip_frames", "actor:N2 frames:S"},
    {117, "wait_skip_point", "actor:N2"},
    {118, "wait_control_key", "actor:N2 key:U1"},  // Only key 100 ever comes.
    {119, "animate", "actor:N2 on:U1"},  // 10000: everybody. + an actor: that one does the reverse.
    {120, "set_speed", "actor:N2 percent:S"},
    {121, "stand", "actor:N2"},  // 20000: every unit.
    {123, "brace", "actor:N2 mode:U1 direction:U1"},
    {127, "show_actor", "actor:N2 on:U1"},
    {137, "set_facing_mode", "actor:N2 mode:U1"},

    // Their movement. Modes: 0 straight, 1 a jump to the ground, 2 a jump to the reference's height.
    {132, "move_to", "actor:N2 x:T y:T z:T frames:N2"},
    {128, "move", "actor:N2 reference:N2 dx:T dy:T dz:T frames:N2 mode:U1"},
    {146, "move_short", "actor:N1 reference:N2 dx:T dy:T dz:T frames:N2 mode:U1"},
    {98, "move_scene", "scene:N1 reference:N2 dx:T dy:T dz:T frames:N2 mode:U1"},
    {144, "move_as_acting", "actor:N2 reference:N2 dx:T dy:T dz:T frames:N2 mode:U1"},
    {129, "move_plain", "actor:U2 reference:U2 dx10:I2 dy10:I2 dz10:I2 frames:U2 mode:U1"},
    {133, "move_eased", "actor:N2 reference:N2 dx:T dy:T dz:T frames:N2 mode:U1 "
                        "accel:T period:N2"},
    {244, "move_eased_short", "actor:N1 reference:N2 dx:T dy:T dz:T frames:N2 mode:U1 "
                              "accel:T period:N2"},
    {243, "move_eased_scene", "scene:N1 reference:N2 dx:T dy:T dz:T frames:N2 mode:U1 "
                              "accel:T period:N2"},
    {134, "move_eased_plain", "actor:U2 reference:U2 dx10:I2 dy10:I2 dz10:I2 frames:U2 mode:U1 "
                              "accel:T period:N2"},
    {135, "leap", "actor:N2 reference:N2 dx:T dy:T dz:T frames:N2 mode:U1 accel:T period:N2 "
                  "rise_accel:T rise_period:N2"},
    // Here the tenths are not divided: a distance of 1.5 counts as 15.
    {136, "move_curved", "actor:N2 reference:N2 dx:T dy:T dz:T frames:N2 "
                         "along:N2 angle:S distance:T profile:T"},
    {131, "circle", "actor:N2 frames:N2 centre:N2 dz:T dx:T radius:T angle:S"},
    {130, "stop_moving", "actor:N2 keep_vertical:N1"},
    {126, "set_home", "actor:N2"},
    {124, "set_landing", "actor:N2 on:U1"},
    {125, "set_gravity", "actor:N2 hundredths:S"},  // Negative: the usual.
    {252, "set_gravity_short", "actor:N1 hundredths:S"},
    {253, "set_gravity_scene", "scene:N1 hundredths:S"},
    {160, "attach", "actor:N2 parent:N2 dx:T dy:T dz:T"},
    {242, "attach_scene", "scene:N1 parent:N2 dx:T dy:T dz:T"},
    {161, "detach", "actor:N2"},

    // Their facing and appearance. Scales and colours are in percent.
    {139, "face", "actor:N2 angle:S"},
    {138, "turn", "actor:N2 frames:N2 angle:S"},  // By the angle; with frames + 10000, to it.
    {229, "turn_scene", "scene:N1 frames:N2 angle:S"},
    {140, "turn_toward", "actor:N2 frames:N2 other:S"},
    {141, "turn_like", "actor:N2 frames:N2 other:S"},
    {143, "wait_turn", "actor:N2"},
    {145, "scale", "actor:N2 frames:N2 x:S y:S"},
    {248, "scale_short", "actor:N1 frames:N2 x:S y:S"},
    {249, "scale_scene", "scene:N1 frames:N2 x:S y:S"},
    {147, "tilt_by", "actor:N2 frames:N2 pivot_x:S pivot_y:S angle:S"},
    {148, "tilt_to", "actor:N2 frames:N2 pivot_x:S pivot_y:S angle:S"},
    {169, "tilt_to_short", "actor:N1 frames:N2 pivot_x:S pivot_y:S angle:S"},
    {168, "tilt_to_scene", "scene:N1 frames:N2 pivot_x:S pivot_y:S angle:S"},
    {153, "tint", "actor:N2 r:S g:S b:S a:S frames:N2"},  // 20000: every unit. 10000: bystanders.
    {167, "tint_short", "actor:N1 r:S g:S b:S a:S frames:N2"},
    {240, "tint_scene", "scene:N1 r:S g:S b:S a:S frames:N2"},
    {149, "set_on_screen", "actor:N2 on:U1"},
    {150, "set_draw_level", "actor:N2 level:U1"},  // 10000: every unit.
    {151, "set_shadow", "actor:N2 on:U1"},
    {152, "set_shadow_size", "actor:N2 width:T depth:T"},
    {155, "set_depth", "actor:N2 group:U1 depth:I4"},
    {162, "rotate_3d", "actor:N2 frames:N2 x:S y:S z:S relative:N1"},
    {163, "set_rotation_order", "actor:N2 order:U1"},
    {164, "scale_3d", "actor:N2 frames:N2 x:N2 y:N2 z:N2"},

    // The map's look.
    {170, "tint_map", "r:S g:S b:S frames:N2"},
    {171, "show_map", "field:U1 on:U1"},
    {172, "raise_field", "actor:U2 mask:U1 texture:U1 lower:U2"},
    {173, "drop_field", ""},
    {174, "reserved_174", "X3"},

    // 3D effects. Slot 202 is one slot for each target. Scales, speeds and colours are in percent.
    {175, "create_effect", "slot:N2 effect:S"},
    {182, "create_effect_short", "slot:N1 effect:S"},
    {176, "end_effect", "slot:N2"},
    {238, "end_effect_short", "slot:N1"},
    {177, "end_all_effects", ""},
    {179, "place_effect", "slot:N2 reference:N2 dx:T dy:T dz:T scale:T speed:T loops:S"},
    {181, "place_effect_short", "slot:N1 reference:N2 dx:T dy:T dz:T scale:T speed:T loops:S"},
    {180, "place_effect_range", "slot:N2 reference:N2 dx:T dy:T dz:T scale:T speed:T loops:S "
                                "first:S last:S hold:S hold_frames:S"},
    {237, "place_effect_range_short", "slot:N1 reference:N2 dx:T dy:T dz:T scale:T speed:T loops:S "
                                      "first:S last:S hold:S hold_frames:S"},
    {183, "attach_effect", "slot:N2 actor:N2 dx:T dy:T dz:T scale:T speed:T loops:S"},
    {234, "attach_effect_short", "slot:N1 actor:N2 dx:T dy:T dz:T scale:T speed:T loops:S"},
    {184, "attach_effect_range", "slot:N2 actor:N2 dx:T dy:T dz:T scale:T speed:T loops:S "
                                 "first:S last:S hold:S hold_frames:S"},
    {236, "attach_effect_range_short", "slot:N1 actor:N2 dx:T dy:T dz:T scale:T speed:T loops:S "
                                       "first:S last:S hold:S hold_frames:S"},
    {185, "aim_effect", "slot:N2 actor:N2 target:N2 dx:T dy:T dz:T scale:T speed:T loops:S "
                        "first:S last:S hold:S hold_frames:S"},
    {178, "effect_direction", "slot:N2"},
    {186, "effect_palette", "slot:N2 X2 palette:U1"},
    {239, "effect_palette_short", "slot:N1 X2 palette:U1"},
    {187, "effect_scale", "slot:N2 frames:N2 x:S y:S z:S"},
    {231, "effect_scale_short", "slot:N1 frames:N2 x:S y:S z:S"},
    {188, "effect_turn_to", "slot:N2 frames:N2 x:S y:S z:S"},
    {230, "effect_turn_to_short", "slot:N1 frames:N2 x:S y:S z:S"},
    {189, "effect_turn_by", "slot:N2 frames:N2 x:S y:S z:S"},
    {235, "effect_turn_by_short", "slot:N1 frames:N2 x:S y:S z:S"},
    {190, "effect_local_turn", "slot:N2 frames:N2 x:S y:S z:S"},
    {191, "effect_rotation_order", "slot:N2 order:U1"},
    {192, "effect_colour", "slot:N2 frames:N2 r:S g:S b:S a:S"},
    {232, "effect_colour_short", "slot:N1 frames:N2 r:S g:S b:S a:S"},
    {193, "effect_speed", "slot:N2 speed:T"},
    {194, "effect_play", "slot:N2 on:U1"},
    {195, "effect_depth", "slot:N2 depth:I4"},
    {233, "effect_depth_short", "slot:N1 depth:I4"},
    {197, "effect_capture_view", "slot:N2 on:U1"},
    {198, "effect_draw_list", "slot:N2 list:N1"},
    {196, "reserved_196", "X3"},
    {199, "reserved_199", "X4"},

    // Sound. A `pitch` is an index into the table of frequencies; 0 is the sound's own.
    {200, "prepare_music", "music:U2"},
    {201, "prepare_music_at", "music:U2 start:U3"},
    {203, "music", "music:U2 volume:U2"},
    {204, "music_short", "music:U1 volume:U1"},
    {205, "fade_music", "volume:U1 frames:U2"},
    {214, "prepare_music_section", "section:U1"},
    {215, "reset_music_section", "section:U1"},
    {208, "sound", "sound:U2 volume:U1 pitch:U1"},
    {211, "sound_short", "sound:U1 volume:U1 pitch:U1"},
    {210, "sound_at", "sound:U2 volume:U1 frequency:U2"},
    {209, "fade_sound", "volume:U1 frames:U2"},
    {212, "prepare_speech", "channel:U1 message:U2"},
    {213, "speech", "channel:U1 message:U2 volume:U1"},
    {218, "stop_speech", "channel:U1"},
    {219, "fade_speech", "channel:U1 volume:U1 frames:U2"},
    {216, "random_voice", "code:U2 volume:U1"},  // Kind * 10000 + an actor, a class or 0.
    {217, "voice", "voice:U2 volume:U1"},

    // The game.
    {220, "mode", "mode:U2"},
    {221, "extended", "kind:U2 sub:N3"},  // See script_extended.h.
    {223, "show_hit", "who:U1 actor:U2 percent:U2"},
    {224, "battle_step", "who:U1 step:U1"},
    {226, "add_money", "amount:I4"},
    {227, "give_item", "item:N2 rarity:S"},  // A rarity, or -1 - the kind of roll.
    {241, "join", "class:I2 level:I2"},  // A negative class leaves.
};
// clang-format on

/// Null for a name that no operation has.
constexpr const Operation* findOperation(std::string_view name) {
  // A linear walk in table order. The reference matters: the address returned below must be that
  // of the row in kOperations, not of a copy that ends with the loop pass. Since the table is an
  // inline constant, the pointer stays valid for the whole run and callers do not own it.
  for (const Operation& operation : kOperations) {
    // The first match wins, so a second row with the same name could never be reached by name. The
    // whole name has to agree: "move" does not find "move_to", nor the other way round.
    if (operation.name == name) return &operation;
  }
  return nullptr;
}

// One word of a signature after parsing. Both members hold string views, so an Operand owns no
// text and is cheap to copy.
struct Operand {
  // The part before the colon, as a view into the string that Signature was given. That string
  // must outlive the operand; the literals in kOperations do. Empty for padding and for a word
  // whose kind was not recognised.
  std::string_view name;
  // A copy of the row in kOperandKinds, or for padding a kind made up on the spot, whose name is
  // the whole word, such as "X4", and whose size is the number in it.
  OperandKind kind;
};

// Padding words take up an entry like named operands. The longest rows, sky_colours and
// aim_effect, need 13. The constructor does not compare its count with this limit, so raise it
// before adding a row with more than 16 words.
inline constexpr std::size_t kMaxOperands = 16;

/// An operation's operands, taken apart.
class Signature {
 public:
  // Holds no operands: begin() equals end() and size() is 0, just as for the empty operand string
  // of a row such as "yield".
  constexpr Signature() = default;
  // Explicit, so that a plain string is never taken for a signature by accident. The text is only
  // viewed, not copied: do not keep a Signature made from a temporary string.
  constexpr explicit Signature(std::string_view text) {
    // Each pass removes at least one character from the front, so the loop ends. With empty text
    // it does not run at all.
    while (!text.empty()) {
      // For the last word find gives npos, and substr then takes all that is left. Two spaces in a
      // row, or one at the front, would give an empty word, on which the substr(1) in parse
      // throws, or stops the build in a constant expression. Hence the single spaces.
      const std::string_view word = text.substr(0, text.find(' '));
      // Takes the space away together with the word, but the last word has none after it, and
      // remove_prefix must not go past the end. With "slot:N2 X2 palette:U1" the passes remove 8,
      // 3 and 10 characters.
      text.remove_prefix(word.size() < text.size() ? word.size() + 1 : word.size());
      // Appends in text order, which size() and anything that works out offsets rely on. A word
      // that parse could not make sense of is stored as well, so the count always equals the
      // number of words.
      operands_[count_++] = parse(word);
    }
  }

  // With end(), lets a range-based for walk the operands, as size() does. The pointers lead into
  // this object's own array and are good only as long as it lives.
  constexpr const Operand* begin() const { return operands_.data(); }
  // Stops after the entries that were filled, not at the end of the array; the blank ones behind
  // them are never visited.
  constexpr const Operand* end() const { return begin() + count_; }

  /// Without the opcode, and without the bytes that a text or a list announces.
  constexpr std::size_t size() const {
    // Counts only what is fixed for the operation. The opcode byte has to be added to step to the
    // next one, and for TEXT and TESTS also a length that can be known only by reading the data.
    std::size_t bytes = 0;
    // Padding counts in full: set_flag gives 1 + 2 + 1 + 3 = 7. A text or a list adds just its
    // first byte, so "if" gives 2 + 1 = 3 however many comparisons follow.
    for (const Operand& operand : *this) bytes += operand.kind.size;
    return bytes;
  }

 private:
  /// A misspelt kind gets the size 0.
  static constexpr Operand parse(std::string_view word) {
    // The colon alone decides between the two forms: a word with one is a named operand, a word
    // without one is treated as padding.
    const std::size_t colon = word.find(':');
    if (colon == std::string_view::npos) {
      std::size_t bytes = 0;
      // Skips the leading letter and reads the rest as a decimal number, so only digits may follow
      // the X.
      for (const char digit : word.substr(1)) {
        // Shifts the earlier digits one place up and adds the new one: "X21" gives 2, then 2 * 10
        // + 1 = 21.
        bytes = bytes * 10 + static_cast<std::size_t>(digit - '0');
      }
      // The operand's name stays empty, and the encoding tells padding apart. A word without a
      // colon that does not start with X, such as a name whose kind was forgotten, gets the size 0
      // whatever the loop computed.
      return {{}, {word, Encoding::kPadding, word.starts_with('X') ? bytes : 0}};
    }
    // Searched anew for every word; the table is short, and for constant signatures the work is
    // done by the compiler.
    for (const OperandKind& kind : kOperandKinds) {
      // Compares everything after the colon, so "T" is not mistaken for "TEXT". "frames:N2"
      // becomes the name "frames" with the kind N2, a kNumber of 2 bytes.
      if (kind.name == word.substr(colon + 1)) return {word.substr(0, colon), kind};
    }
    // The name is dropped too, and the encoding reads as kUnsigned, the enumeration's zero value,
    // so only the size 0 and the empty kind name give the mistake away. No kind in the table has
    // that size. In size() such a word adds nothing, which would shift the offsets of all operands
    // after it.
    return {};
  }

  // The braces give the unused entries defined values as well. Without them their encoding and
  // size would be uninitialised, and a Signature could not be a constexpr object.
  std::array<Operand, kMaxOperands> operands_{};
  // How many entries from the front are filled, padding included. Only the constructor changes it.
  std::size_t count_ = 0;
};

}  // namespace bytecode
