// Stacks of carried units: walking them, building them, and the shortcut that lifts or throws.
// Main thread only. A list has room for kMaxUnits indices into Bchr and is filled from the bottom.
// A walk ends at a link to a unit that is not in use.
#pragma once

struct CHARACTER;

/// Lists what the unit carries, up to and including the first unit of another side. Returns their
/// number, negated when there was such a unit.
int getTW(const CHARACTER* unit, short* out);
/// The same without that unit; never negative.
int getTW2(const CHARACTER* unit, short* out);
/// Lists the whole stack, whatever the sides. Returns -1 for a monster that carries nothing.
int getTW5(const CHARACTER* unit, short* out);

/// The unit at the top of the stack: the unit itself when it carries nothing.
CHARACTER& topOfStack(CHARACTER& unit);

/// Marks the allies that the unit carries as thrown along with it.
void set_Nagerare(const CHARACTER* unit);

/// 1 for a monster that catches a thrown unit and passes it on.
int Judge_UnitTypeReceive(const CHARACTER* unit);

/// Shows the unit holding its load, from that frame of the pose on.
void poseCarrying(CHARACTER& unit, int frame);
/// Notes where the unit goes when its lift is taken back.
void noteLiftOrigin(CHARACTER& unit);
/// Puts a unit into the carrier's hands, and turns the carrier to `facing`.
void putOnStack(CHARACTER& carrier, CHARACTER& carried, int facing);
/// The lift command. It can still be taken back.
void liftUnit(CHARACTER& lifter, CHARACTER& target);
/// Starts the script in which the monster becomes the wielder's weapon, and waits for it.
/// The campaign's count of such changes stops at `mostUses`.
void becomeWeapon(CHARACTER& monster, CHARACTER& wielder, int mostUses);

/// The shortcut that lets the unit under the cursor lift, throw or become a weapon.
void setLiftorThrow();

/// Starts the cannon mode with the unit as the gunner.
void SetDarkCannon(int unit);
