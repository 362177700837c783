/*
 * Runs small talk records through the global script object and checks the record it picks, the
 * lines in the talk window and whether the talk is still open. A test loads its records first,
 * since they are looked up by id, then opens a talk and runs its job frame by frame where text has
 * to appear.
 */
#include "game/script/story_fixture.h"
#include "support/devices/input_managers.h"

namespace test {
namespace {

Code line(std::string_view text) { return Code{1} + Code(text.begin(), text.end()) + Code{0, 0}; }

class Talk : public StoryTest, InputManagers {
 protected:
  Talk() { script.talk = {}; }

  static void step(int frames) {
    // Stops early once the talk has closed, so the count is an upper limit.
    for (int i = 0; i < frames && script.talkOpen; ++i) script.talkjob();
  }
  static std::string shown(int index) { return script.windows[kTalkWindow].lines[index]; }
};

TEST_F(Talk, FirstRecordWhoseFlagsHoldIsFound) {
  // Both records have id 5. Until flag 300 is on, the first is passed over and index 1 is the
  // answer.
  load({}, {{5, {255}, 300}, {5, {255}}});
  EXPECT_EQ(script.talktst2(5, 0, 0, nullptr), 1);
  f_on(300);
  EXPECT_EQ(script.talktst2(5, 0, 0, nullptr), 0);
  EXPECT_EQ(script.talktst2(5, 1, 0, nullptr), -1);
}

TEST_F(Talk, WritesLinesWithTheirPlaceholdersAndDropsWhatDoesNotFit) {
  load({}, {{5, line("Hi #, \u00A7!") + line(std::string(300, 'x')) + Code{2}}});
  comd.textSpeed = 3;
  script.jdginfo_copy2("Wren", "", 12);
  script.talkjobset(5, 0, 0, nullptr);
  step(60);
  EXPECT_EQ(shown(0), "Hi Wren, 12!");
  EXPECT_EQ(shown(1).size(), 255u);
  EXPECT_EQ(script.talk.mode, TalkMode::kPageWait);
}

TEST_F(Talk, RecordThatReopensItselfDoesNotRecurseForEver) {
  // The bytes 44, 1 are 44 + 1 * 256 = 300, the flag that this record needs. Once they have run,
  // the record no longer fits, which ends the chain of reopening.
  load({}, {{5, {254}}, {7, {10, 44, 1, 254}, 300}});
  EXPECT_EQ(script.talkjobset(5, 0, 0, nullptr), 0);
  EXPECT_TRUE(script.talkOpen);
  ev_cancel();
  f_on(300);
  script.talkjobset(7, 0, 0, nullptr);
  EXPECT_FALSE(script.talkOpen) << "no record fits any more";
}

TEST_F(Talk, TextThatLeavesTheFileClosesIt) {
  for (const Code& text : {Code{9, 1}, Code{1, 'a'}, Code{20, 2, 1, 'a', 0, 253}}) {
    load({}, {{5, text}});
    script.talkjobset(5, 0, 0, nullptr);
    step(60);
    EXPECT_FALSE(script.talkOpen) << testing::PrintToString(text);
  }
}

}  // namespace
}  // namespace test
