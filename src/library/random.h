// The game's two streams of random numbers. Both start from zero at every launch, and the order of
// draws is part of the game's behaviour. Main thread only.
//
// Each draw lies in 0 .. n - 1; with n = 0 it is 0 and the stream still advances. Draws are signed
// so that `Frandom(61) - 30` means what it says.
#pragma once

/// A draw from the main stream.
int Frandom(unsigned n);

/// Chances out of 101, as drawn with Frandom(101), that need no draw.
inline constexpr int kAlways = 101;
inline constexpr int kNever = 0;

/// A cheaper draw that steps the main stream's state once and leaves its components alone.
int random(unsigned n);

/// Restarts the main stream from `seed`, and derives its components anew.
void FrandomSeed(unsigned long long seed);
/// The main stream's state. Seeding with it starts a new sequence from there: the components that
/// the next draws would have used are not kept.
unsigned long long GetFrandomSeed();

/// A draw from the second stream, which is seeded wherever a sequence must be repeatable.
int Frandom2(unsigned n);

/// What `random` is to the main stream, for the second.
int Urandom(unsigned n);

/// Restarts the second stream from `seed`.
void Frandom2seed(unsigned seed);
