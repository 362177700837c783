// Where permissions are to bind the game as they bind a player, though tests may run as root.
#pragma once

#include <functional>

namespace test {

/// In a child process: takes nobody's rights in place of root's. False when that cannot be.
bool becomeNobody();

/// Runs the step in a child process that, when the test runs as root, runs as nobody, and returns
/// its answer. The folders that it reads must be open to others. Throws when the child could not
/// become nobody or died.
bool asNobody(const std::function<bool()>& step);

}  // namespace test
