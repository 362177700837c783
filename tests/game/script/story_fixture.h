// Script and talk files spelled out byte by byte, bound as the resident pair.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "game/rules/campaign/campaign.h"
#include "game/rules/campaign/flags.h"
#include "game/rules/job_pool.h"
#include "game/script/events.h"
#include "game/script/script.h"
#include "library/model/pools.h"

namespace test {

using Code = std::vector<std::uint8_t>;

struct Entry {
  int id;
  Code code;
  int needsFlag = 0;  ///< Of a talk.
};

// Appends the value low byte first, whatever the byte order of the machine: put(out, 300, 4) adds
// 44, 1, 0, 0.
inline void put(Code& out, std::size_t value, int size) {
  for (int i = 0; i < size; ++i) out.push_back(static_cast<std::uint8_t>(value >> 8 * i));
}

inline Code operator+(Code left, const Code& right) {
  left.insert(left.end(), right.begin(), right.end());
  return left;
}

// Lays out a count, one offset for each event, one id for each event, then the code. Offsets count
// from the first code byte, so each is taken before the event's own code is appended: events of 3
// and 2 bytes get offsets 0 and 3.
inline Code scriptFile(const std::vector<Entry>& events) {
  Code head, ids, code;
  put(head, events.size(), 4);
  for (const Entry& event : events) {
    put(head, code.size(), 4);
    put(ids, static_cast<std::size_t>(event.id), 4);
    code = code + event.code;
  }
  return head + ids + code;
}

// Unlike in a script file, the ids sit inside the records: 4 + 8 + 4 + 8 + 8 = 32 bytes for each
// talk, with the text after the last record.
inline Code talkFile(const std::vector<Entry>& talks) {
  Code head, text;
  put(head, talks.size(), 4);
  for (const Entry& talk : talks) {
    put(head, text.size(), 4);
    put(head, static_cast<std::size_t>(talk.id), 8);
    put(head, talk.needsFlag != 0, 4);
    put(head, static_cast<std::size_t>(talk.needsFlag), 8);
    put(head, 0, 8);
    text = text + talk.code;
  }
  return head + text;
}

class StoryTest : public testing::Test {
 protected:
  StoryTest() {
    std::memset(&comd, 0, sizeof comd);
    Vel3d_Mem_Init(kJobPool, 1 << 16);
  }
  ~StoryTest() override {
    ev_cancel();
    script.releaseS(-1);
    script.releaseT(-1);
    WorkFreeAll(kAllJobGroups);
    // The pool goes last, after the jobs have been freed.
    Vel3d_Mem_Destroy(kJobPool);
  }

  void load(const std::vector<Entry>& events, const std::vector<Entry>& talks = {}) {
    ev_cancel();
    events_ = scriptFile(events);
    talks_ = talkFile(talks);
    // The files are kept in members because a test goes on running the script after load has
    // returned, when local buffers would be gone.
    script.scripts[0].bytes = events_;
    script.talks[0].bytes = talks_;
    script.set();
  }

 private:
  Code events_;
  Code talks_;
};

}  // namespace test
