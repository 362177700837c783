// The parts of the battle's state that the rules read as well: who may strike whom, the last reach
// search, the action in progress, the units on each side, who may leave the base panel and what the
// stage's scenes mark. The battle owns and begins each anew; the rest of its state is in the
// battle's own header. Main thread only.
#pragma once

#include <cstdint>

#include "game/units/map_unit.h"
#include "records/campaign.h"
#include "records/formats/map.h"
#include "records/kinds.h"

/// [a][b] is 1 when side a may strike side b.
inline std::uint8_t AInpc[4][4];

// The last reach search, which the battle's AI makes.

constexpr int panelIndex(int x, int z) { return z * kMapCells + x; }

/// The values of apos2 that are no step counts.
enum PanelMark { kPassableUnit = 253, kBlockingUnit = 254, kUnreached = 255 };

/// Each search fills it anew from the acting unit.
struct ReachSearch {
  /// Steps from the acting unit to each panel, or kUnreached.
  std::uint8_t apos[48 * 48];
  /// The same for the panels on which it may stop; a PanelMark for the others.
  std::uint8_t apos2[48 * 48];
  /// The panels in the order in which they were reached; `aposs` of them count.
  std::int16_t aposx[4096];
  std::int16_t aposz[4096];
  int aposs;
};
inline constinit ReachSearch reachSearch{};

/// The action being executed. Each kind of action sets what it uses as it starts.
struct ActionInProgress {
  int ABtime;           ///< Left of a volley or a team attack.
  int ABtime2;          ///< Left before a volley's first shot.
  int s32NowAtkChrNpc;  ///< Of the acting unit.
  /// The acting unit's combo and receive counts, for the damage of a tower attack.
  std::uint8_t tw_same_comb;
  std::uint8_t tw_recive_comb;
  std::uint8_t bSubduedInnocent;  ///< A subdued resident was announced already.
};
inline constinit ActionInProgress actionInProgress{};

/// Counted anew from the units on the map.
struct SideCounts {
  std::int16_t Npcs[kSideCount];        ///< Living units of each side.
  std::int16_t NpcsWp[kSideCount][12];  ///< By weapon category.
};
inline constinit SideCounts sideCounts{};

/// Who may come out of the base panel. The stage's start fills it from the roster and the stage.
struct BaseRoster {
  std::int16_t Bch[kRosterSize];  ///< Roster slots in list order; `Bcn` of them count.
  std::int16_t Bcn;
  std::uint8_t CommonBaseST[kRosterSize];  ///< Of each roster slot.
  std::int16_t BaseUnitMax = 10;           ///< Units out of the base at once.
  int base_on;                             ///< The stage has placed its base panel's units.
};
inline constinit BaseRoster baseRoster{};

/// What the stage's scenes mark, cleared as each stage starts.
struct SceneMarks {
  /// By row of the skill table: the skills that no longer harm the boss who learns from them.
  std::uint8_t invincible_magic[512];
  std::int16_t BonusPosChr = kNoUnit;  ///< Whose bonus prize is shown.
  bool operator==(const SceneMarks&) const = default;
};
inline constinit SceneMarks sceneMarks{};
