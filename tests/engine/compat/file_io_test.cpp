/*
 * Checks that a file record reports a missing file and that neither seeking nor reading moves
 * where its reads start.
 */
#include "engine/compat/file_io.h"

#include <gtest/gtest.h>

#include "support/system/file_system.h"

TEST(CompatFiles, ReadsStartAtTheRecordsPositionAndNeverMoveIt) {
  test::FileSystem files;
  files.write("a", "abcdef");
  files.start();
  VEL_FILE record;
  glOpenFileAsync(&record, "missing", 0, 0);
  EXPECT_EQ(record.status, -1);
  EXPECT_EQ(glIoFilelength(&record), 0);

  glOpenFileAsync(&record, "a", 2, 0x23);
  EXPECT_EQ(record.status, 0);
  EXPECT_EQ(record.mode, 3);
  for (int turn = 0; turn < 2; ++turn) {
    char text[3] = {};
    // Both turns seek to 4, and the second follows a read, yet both get bytes 2 and 3 of "abcdef",
    // from the position given on opening.
    glLseekFileAsync(&record, 4);
    glReadFileAsync(&record, text, 2);
    while (glPollAsyncFile(&record)) {
    }
    EXPECT_STREQ(text, "cd");
    EXPECT_EQ(record.flags, VEL_FILE::kReadFinished);
  }
  glCloseFileAsync(&record);
  EXPECT_EQ(glPollAsyncFile(&record), 0);
  EXPECT_EQ(record.state, VEL_FILE::kIdle);
}
