// What opening a pack of additional content found. The reader leaves one of these in its result,
// and the game keeps the one of each pack's last scan.
#pragma once

enum PackResult : int {
  kPackClosed = 0,  ///< Not opened; for the game, a pack that no scan has looked at yet.
  kPackOpen = 1,
  kPackMissing = 2,
  kPackDamaged = 9,
};
