// Small windows of the battle and the gate, and the system's yes/no boxes. Each call draws for one
// frame, on the menu level. Main thread only.
#pragma once

struct DUNGEON;
struct STATUS;

/// The geo effects on a panel colour or, for a negative one, on each. Returns the y below them.
int RenderGeoCol(int x, int y, int colour);
/// The same with each colour as a heading.
int RenderGeoCol2(int x, int y, int colour);

/// The first `count` area shapes, one more for kind 2, with the first `lit` bright. Nothing for a
/// kind below 1.
void RenderJyouka(int x, int y, const STATUS* /*unit*/, int kind, int count, int lit);

/// The flags of renderaRodLV: what the staff does not improve for the skill at hand.
enum StaffFlag { kStaffNoPower = 1, kStaffNoArea = 2 };

/// What a unit's mastery adds to its spells; nothing unless it holds a staff.
void renderaRodLV(int x, int y, const STATUS* unit, int flags);

/// The level at which the gate lists a stage.
int shownStageLevel(const DUNGEON& stage);
/// A stage's name, level and counters, and with `withTable` the value of its rule schedule.
void Dst_render(const DUNGEON* stage, int x, int y, int withTable);

/// The cursor of a yes/no box.
enum Answer { kAnswerYes, kAnswerNo };

/// Reads up and down, and returns the new cursor.
int draw_YN(int x, int y, int cursor);

/// The cursor of resetYN. Set it when the question opens.
inline int resety;

/// Asks whether to return to the title; Yes starts the event that does. Returns 1 on No or cancel.
int resetYN();
