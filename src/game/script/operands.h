// What the operands of the byte code stand for in a running event: registers, actors and places.
// The readers trust their pointer; the interpreter checks an operation's bounds before it reads.
#pragma once

#include <cstdint>
#include <span>

#include "game/script/events.h"
#include "game/units/objects/anim_object.h"
#include "records/formats/script/script_operands.h"

/// An unsigned number of `n` bytes, or the register that it names.
long long read_N(const EVWK* evwk, const std::uint8_t* p, int n);
/// The same, signed, of four bytes.
long long read_N2(const EVWK* evwk, const std::uint8_t* p);
int read_S(const EVWK* evwk, const std::uint8_t* p);
/// In tenths.
float read_S2(const EVWK* evwk, const std::uint8_t* p);
/// A condition: an immediate, a game flag or a query.
int get_flag(const EVWK* evwk, const std::uint8_t* p);

/// Any actor, or null.
AO* get_Achar(int value, const EVWK* evwk);
/// A map unit, or null. An own actor that is no map unit gives null.
CHARACTER* get_Bchar(int value, const EVWK* evwk);
/// The map unit of that index, or null.
CHARACTER* get_Achar2(int value, const EVWK* evwk = nullptr);
/// The actor's place in the action's list of targets, or -1.
int get_Bno(int value, const EVWK* evwk);
/// The units that the event's action is aimed at, as indices for get_Achar2; none without an
/// action.
std::span<const std::int16_t> targetsOf(const EVWK& event);
/// 1 when the actor stands on the ground.
int get_Bland(const AO* ao);

/// Turns an offset by an event's facing.
void gChangeRotPos(int facing, float* x, float* z, float dx, float dz);
WorldPos turnedOffset(const EVWK& event, WorldPos offset);
/// Adds the place that `value` names, if it names one.
void gGetExtendPos(int value, const RESULT* result, float* x, float* y, float* z);
/// The turned offset from an actor's home, from where it is now, from a place, or from the origin.
WorldPos referencedPoint(const EVWK& event, int reference, WorldPos offset);

/// Scales a colour in percent down until no channel is above 100.
void FadeLimit(float rgb[3]);
/// A measure of how much the map has to draw.
int gGetMapWeightLevel();
