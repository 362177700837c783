// The routes into the endings that the last chapter's finale chooses between, and the record that
// Vesper's last duel leaves: what the story would have set on the way, for a made save.
#pragma once

#include <functional>
#include <span>

namespace test {

struct EndingRoute {
  const char* name;
  std::function<void()> prepare;
  int endingFlag;  ///< 0 for the normal ending.
  int movie;       ///< 0 for none.
  bool boutAccepted;
  bool taleOffered;
  const char* award = nullptr;
};

/// In the order of `endingRoutes`.
enum class Ending {
  kDarkest,
  kDark,
  kBramble,
  kTrue,
  kRivalAgain,
  kRival,
  kNormalDeclined,
  kNormal
};

std::span<const EndingRoute> endingRoutes();
const EndingRoute& endingRoute(Ending ending);

/// The finale just won: every chapter before the last finished, the last one started, the party
/// gathered, and the route's flags set.
void atTheLampTop(const EndingRoute& route);

/// Vesper's tale with its four chapters finished, as its last duel leaves it, and her party.
void atTheTalesEnd();

}  // namespace test
