#include <gmock/gmock.h>

#include <vector>

#include "library/sound/sound_object.h"

namespace {

using testing::ElementsAre;
using testing::FieldsAre;
using testing::IsEmpty;

std::vector<int> voices(int character, int kind) {
  std::vector<int> ids;
  const std::int16_t* id = SndTbl_GetVoiceTable(character, kind);
  while (*id != VelSound::kEndOfVoices) ids.push_back(*id++);
  return ids;
}

TEST(SoundTables, TiersShareAVoiceSetButIndividualsDoNot) {
  EXPECT_THAT(voices(10, 0), ElementsAre(102, 103, 104));
  EXPECT_THAT(voices(10, 2), ElementsAre(101, 102, 103, 104, 106));
  EXPECT_EQ(voices(1015, 0), voices(1010, 0));
  EXPECT_EQ(voices(3022, 0), voices(1010, 0));
  EXPECT_NE(voices(3022, 0), voices(3020, 0));
  EXPECT_THAT(voices(60, 4), IsEmpty());
  EXPECT_EQ(SndTbl_GetVoiceTable(2801, 0), nullptr);
  EXPECT_EQ(SndTbl_GetVoiceTable(10, 8), nullptr);
}

TEST(SoundTables, PackEntriesFollowTheirSectionsTable) {
  const VelSound::clsSoundLoader loader;
  EXPECT_THAT(*loader.mGetSoundData(1, 1), FieldsAre(4096 + 2007756, 41568));
  EXPECT_THAT(*loader.mGetSoundData(2, 14), FieldsAre(2054144 + 576624, 1));
  EXPECT_EQ(loader.mGetSoundData(0, 0)->offset, 2048 + 732);
  EXPECT_EQ(loader.mGetSoundData(-1, 0), nullptr);
  EXPECT_EQ(loader.mGetSoundData(1, 3), nullptr);
}

TEST(SoundVolume, ALouderRequestIsNeverQuieter) {
  EXPECT_EQ(VelSound::playerVolume(165, 150, 255), 192);
  EXPECT_EQ(VelSound::playerVolume(225, 150, 255), 255);
  EXPECT_EQ(VelSound::playerVolume(INT32_MAX, INT32_MAX, 255), 255);
  EXPECT_EQ(VelSound::playerVolume(-20, 150, 255), 0);
}

}  // namespace
