/*
 * A named pipe in place of a film must be refused without waiting, since opening one to read can
 * block until a writer comes; the deadline is there to bound such a wait.
 */
#include "engine/movie/movie.h"

#include <gmock/gmock.h>

#include <filesystem>

#include "support/system/file_system.h"
#include "support/system/log_capture.h"
#include "support/system/named_pipe.h"

namespace {

TEST(Movie, ThatIsANamedPipeIsRefusedAtOnceWithItsName) {
  test::FileSystem files;
  test::makeNamedPipe(files.folder() / "mov00.ogm");
  files.start(false);
  const test::Deadline deadline(20);
  CMovie movie;
  const std::string logged = test::loggedBy([&] { EXPECT_FALSE(movie.ready("mov00.ogm")); });
  EXPECT_THAT(logged, testing::HasSubstr("Cannot open " + (files.folder() / "mov00.ogm").string() +
                                         ": it is not a plain file\n"));
}

}  // namespace
