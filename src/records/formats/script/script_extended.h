// The extended operations of the event byte code: pieces of game logic that scripts need only now
// and then. Each takes one number, `sub`, whose meaning stands beside it. None of them waits.
#pragma once

#include <string_view>

namespace bytecode {

struct ExtendedKind {
  int kind;
  std::string_view name;
};

inline constexpr ExtendedKind kExtendedKinds[] = {
    // Units and the party.
    {1, "heal_party"},
    {2, "refresh_turns"},
    {4, "settle_unit"},           // A unit.
    {5, "lend_starter_weapons"},  // 0 lends, any other gives the old ones back.
    {21, "hide_bars"},            // A unit; + 10000: all but that one.
    {22, "show_bars"},            // Likewise.
    {25, "hide_units"},           // 0 spares the action's units.
    {26, "show_units"},
    {27, "refresh_facings"},
    {40, "prepare_story_battle"},  // 0 heals and sorts, 1 suspends the options, 2 restores them.
    {42, "weaken_hero"},           // 0 weakens, any other restores.
    {43, "switch_form"},           // 0 the acting unit, any other the usurper's double.
    {44, "unmask_usurper"},
    {45, "leave_remains"},         // A unit.
    {80, "set_title"},             // 1 to 3.
    {150, "change_into_monster"},  // A unit.
    {166, "outfit_enemy"},         // A unit.
    {167, "scale_to_floor"},       // A unit.
    {168, "start_brawl"},          // 0 starts the battle, 1 rouses the others.
    {176, "outfit_archer"},        // A unit.
    {179, "clear_talk"},           // A unit.
    {194, "become_weapon"},
    {195, "use_subject_face"},
    {196, "use_subject_palette"},  // An actor.
    {250, "record_all_classes"},

    // Items, money and progress.
    {6, "item_world_lesson"},  // 0 and 1 texts, 2 gives the exit item, 3 removes the base panel.
    {7, "give_certificate"},
    {8, "count_clear"},
    {9, "check_storage"},
    {10, "give_prize"},         // 0 to 13.
    {11, "record_nightmouse"},  // 0 announces it.
    {49, "check_treasures"},
    {50, "announce_townsfolk"},
    {51, "lock_scores"},  // Whether they are locked.
    {98, "save_screen"},
    {100, "new_cycle"},
    {161, "buy_bonus_boost"},     // 0 checks the fee, 1 pays it, 2 pays in HP and SP.
    {162, "change_item_levels"},  // 0 to 3: + 10, + 3, - 3, - 10.
    {165, "judgment"},            // 0 shows the accused, 1 and 3 convict, 2 rewards.
    {169, "roll_high_bonus"},
    {170, "hard_world"},  // 0 enters, any other leaves.
    {171, "gamble"},      // 0 loses, 1 wins.
    {173, "roll_intruder"},
    {174, "newcomer"},            // 0 arrives, 1 is subdued, 2 leaves unless subdued.
    {175, "announce_resident"},   // 0 a child, 1 a student.
    {177, "announce_blessing"},   // 0 to 5.
    {178, "give_rare_item"},      // 0 to 6.
    {180, "give_reward_weapon"},  // 0 or 1.
    {189, "roll_bonus"},
    {190, "bonus_at_actor"},  // A scene actor.
    {191, "bonus_at_nobody"},
    {192, "restore_bonus"},
    {193, "blank_bonus_prize"},

    // The scene and the system.
    {12, "backdrop"},            // 0 the stage's, 6 none.
    {15, "level_camera"},        // Frames.
    {20, "hide_interface"},      // Bit 0 the cursor, bit 1 the unit's window.
    {23, "show_gates"},          // Whether to.
    {24, "show_geo_panels"},     // Whether to.
    {28, "face_cursor"},         // Quarter turns.
    {29, "leader_place"},        // 0 stores, 1 restores, 2 resets the item world's.
    {31, "suspend_facing"},      // 0 suspends, 1 restores.
    {32, "special_background"},  // Whether it is on.
    {33, "stagger_facings"},     // Whether to.
    {41, "set_hostility"},       // Which sides fight each other.
    {46, "revive_townsfolk"},
    {47, "place_gate3"},     // An actor.
    {48, "place_gate4"},     // An actor.
    {60, "mask_depth"},      // An actor.
    {61, "unmask_depth"},    // An actor.
    {62, "cut_in_palette"},  // The palette.
    {63, "cut_in"},          // 1 on.
    {99, "reset_game"},
    {101, "choose_movie"},  // Its number.
    {102, "choose_gate"},   // Its kind.
    {151, "remove_base"},
    {159, "ship"},  // 0 places it, 1 makes it part of the map.
    {160, "announce_pirates"},
    {163, "item_town"},  // 0 fills, 1 saves, 2 restores, 3 ends the battle.
    {164, "item_world_tally"},
    {172, "win_stage"},
    {200, "begin_action"},
    {201, "cancel_events"},
    {204, "text_x"},  // Where the scroll window's lines start.
    {205, "reserved_205"},
    {206, "stop_looping_sound"},
    {207, "release_sound_bank"},
    {208, "mark_music_heard"},  // The music.
};

/// Null for a name that no kind has.
constexpr const ExtendedKind* findExtendedKind(std::string_view name) {
  for (const ExtendedKind& kind : kExtendedKinds) {
    if (kind.name == name) return &kind;
  }
  return nullptr;
}

}  // namespace bytecode
