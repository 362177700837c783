// A unit's list of skills: learning, levelling, ordering, and which of them it may use now.
#pragma once

#include "records/status.h"

struct CHARACTER;

/// The list is full or empty, or the skill table has no such id.
inline constexpr int kSkillRefused = -2;

/// The skill's place in the unit's list, or -1.
int findSkill(const STATUS* unit, int skillId);
bool isSpell(int skillId);

/// Appends a skill and returns -1. One that is listed already only stops being unusable, and its
/// index is returned.
int add_magic(STATUS* unit, int skillId, int level);
int add_magic2(STATUS* unit, int skillId, int level, int exp);
/// Returns the skill's former index, or -1 when it was not listed.
int sub_magic(STATUS* unit, int skillId);
/// Adds experience to a listed skill, up to 30,000.
void addMagicEx(STATUS* unit, int skillId, int exp);
/// 0 for a skill that is not listed.
int get_mglv(const STATUS* unit, int skillId);

/// Raises levels to match experience. Returns the last skill that reached level 1, or -1.
int MagicLvUp(STATUS* unit);

/// Drops what was never trained, then adds what class, masteries and monster partners teach.
void learn_magic(STATUS* unit);

/// Remembers the list, so that sort_pc_magic can tell what changed.
void snapshotSkills(STATUS* unit);
/// Sorts the list itself by id. For enemies, which have no display order.
void sort_magic(STATUS* unit);
/// Brings the display order up to date: kept skills stay as they were, new ones follow.
void sort_pc_magic(STATUS* unit);
/// Moves unusable skills to the back of the display order.
void sort_pc_magic2(STATUS* unit);

/// Counts the skills usable now and writes their list indices, in display order, to `indices`
/// (null, or room for kMaxSkills). With `all`, those of any weapon count.
int get_magics(const STATUS* unit, short* indices, int all);

/// The spells (at most one) that follow a charged blade's attack. Returns their number; `count` is
/// left alone for a unit without a charge.
int get_AddMagicAtk(STATUS* unit, int* count, int* skillIds);

/// Lends a mentor the spells of the pupils beside it, and returns how many. Unless `keep` is set,
/// what was lent before is dropped first.
int learn_EGmagic(CHARACTER* mentor, int keep);
/// For every unit on the map.
void learn_EGmagics(int keep);
/// For one unit and its neighbours.
void learn_EGmagics2(CHARACTER* unit);
