// A player that fights through the pad. It reads the game's state as a person reads the screen,
// and changes it by pressing buttons only.
//
//   enterStage(*this, 101);
//   TestPlayer player(*this);
//   ASSERT_TRUE(player.fight());
//   player.collectSpoils();
//
// A unit is an index into Bchr. A step that cannot be taken ends the scenario with a screenshot.
#pragma once

#include <optional>

#include "support/play/board.h"
#include "support/play/play.h"

namespace test {

/// The rows of the unit menu.
enum class Command { kMove, kAttack, kSkill, kDefend, kLift, kSend, kItem, kEquip, kStatus };

/// While the unit's move range is shown: where it can strike the weakest foe, or else gets nearest.
Cell stopForAttack(int unit);

/// The button that steps the cursor toward the cell, as the camera stands.
pad::Bits buttonToward(Cell from, Cell to);

class TestPlayer {
 public:
  explicit TestPlayer(Play& play) : play_(play) {}

  /// Plays turns until the battle is decided. True when it is won, or left by a gate.
  bool fight(int maxTurns = 40);
  /// Gives every unit its orders, and ends the turn.
  void playTurn();
  /// Plays turns with that one unit alone, walking up to the nearest foe and striking it, until the
  /// battle is decided. True when it is won. It may start in the unit's menu.
  bool huntDown(int unit, int maxTurns = 40);
  /// Once the battle is decided: whether the party came out of it.
  bool won() const;
  /// Confirms the victory's prizes, and returns when the game has decided where to go next.
  void collectSpoils();

  /// Reads through talks and banners. True when the field cursor takes input, false when the
  /// battle is decided.
  bool awaitControl();

  // These start on the field cursor.
  void moveCursorTo(Cell cell);
  /// Opens the unit's menu.
  void select(int unit);
  /// Sends out a row of the base list, and leaves its menu open. Returns the unit.
  int deploy(int row = 0);
  void execute();
  void endTurn();

  // These start in the unit menu.
  void choose(Command command);
  /// Returns when the walk is over.
  void walkTo(Cell cell);
  /// Queues the attack.
  void attack(int target);
  /// Queues a row of the skill list in its smallest size. False, and still in the unit's menu, when
  /// the game refuses.
  bool cast(int row, Cell cell);
  /// Walks as near to the cell as it can. Ends in the unit's menu again, if it is still there.
  void approach(int unit, Cell goal);

  // These start on the field cursor, and leave the throw's aim on the screen.
  /// Lifts whoever the unit faces.
  void lift(int lifter);
  /// Turns the unit that carries another toward a cell of its row or column, at that distance.
  void aimThrow(int thrower, Cell cell);

  /// In an item: make for the gate to the next floor instead of the enemy.
  bool headsForGate = false;
  /// The same for the gate to a hidden room, where the floor has one.
  bool headsForRoom = false;
  /// The same for a deep gate, to the next boss floor.
  bool headsForDeepGate = false;
  /// Heal the wounded and cast at foes, where that can be done, instead of attacking.
  bool usesSpells = false;
  /// Send out the highest level in the base first, instead of the base list's order.
  bool sendsStrongestFirst = false;
  /// Send out no more than this many in the whole battle, however many the base holds.
  int sendsAtMost = 99;

 private:
  void giveOrders(int unit);
  void moveToward(int unit, const std::optional<Cell>& goal);
  bool castIfAble(int unit);
  void strikeIfAble(int unit);
  void expectMode(int mode, std::string_view what);

  Play& play_;
};

}  // namespace test
