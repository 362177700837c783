// The Send command. A player unit without crimes fights a duel with the stage's symbol; any other
// gives itself up to strengthen the enemies. Main thread only. A sender is an index into Bchr.
#pragma once

#include <cstdint>

struct RESULT;

enum SendOutcome { kSendRunning, kSendSpent, kSendWon };

/// Where a send stands. Both are 0 between sends.
struct Sending {
  std::uint8_t SendEventStep;
  std::int16_t SendEventMode;
};
inline constinit Sending sending{};

/// 1 when there is a symbol to send a unit to.
int JudgeSendCmd();

/// One frame of the player's send. Returns a SendOutcome; the sender is gone once it is over.
int SendEvent(int sender);
/// One frame of an enemy's send. Returns 1 when it is over. The caller removes the sender.
int SendEventEnemy(int sender);

/// One frame of the duel. Returns a SendOutcome.
int SendBattle(int sender);
/// The result's actor strikes its target. Later blows favour the attack more. Returns -1 when the
/// target has no HP left, else 0.
int SendAttack(RESULT* result, int blow);
