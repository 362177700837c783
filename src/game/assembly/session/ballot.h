// Casting, showing and taking back votes. The order of random draws is part of the behaviour.
// Main thread only.
#pragma once

struct CHARACTER;

enum class Vote { kNo, kYes };

/// The pictures that show a vote: sequences of anm::kConditions.
namespace vote_mark {
inline constexpr int kLightYes = 2;
inline constexpr int kMiddlingYes = 3;
inline constexpr int kHeavyYes = 4;
inline constexpr int kLightNo = 6;
inline constexpr int kMiddlingNo = 7;
inline constexpr int kHeavyNo = 8;
inline constexpr int kPassed = 9;
inline constexpr int kRejected = 10;
inline constexpr int kBoard = 12;
inline constexpr int kAbstained = 19;
}  // namespace vote_mark

/// The side on which those who vote so would fight: with the player, or against.
int sideOf(Vote vote);
void takeSide(CHARACTER& unit, Vote vote);

/// The highest draw of 0-100 at which a senator of that favour votes yes.
int yesLimit(int favour);

/// Counts ten times the unit's weight.
void addVote(CHARACTER& unit, Vote vote);
/// Takes as much from the side that the unit stands on, whether or not it has voted.
void withdrawVote(const CHARACTER& unit);

/// Hangs a vote_mark over the place where the unit is to stand, until the 2D effects are cancelled.
void showMark(const CHARACTER& unit, int mark);
/// Those who say no jump one cell into the chamber.
void stepForward(CHARACTER& unit);
/// In the voice of a faction; any other class is silent.
void speakVote(int classId, Vote vote);
/// The voice's yes, or the next voice's no.
void speakVoice(int yesVoice, Vote vote);
void playSnore();

/// Empties the tally, and turns the camera and the board to the vote.
void openVote();
void castPlayersVote();
/// The turn of an ordinary senator.
void castSenatorsVote(CHARACTER& senator);
/// Sets MOyes. A tie rejects the bill.
void countVotes();
