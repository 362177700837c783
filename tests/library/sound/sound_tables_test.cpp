/*
 * Holds the built-in sound tables to known contents: voice lists, message and effect rows, music
 * entries, pack offsets and the volume formula. Two helpers turn a table into a plain list or an
 * ordered set, so a case can compare the contents, the extremes or the number of different values.
 * Apart from the loader object, the cases work on constant data and do not depend on their order.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <set>
#include <vector>

#include "library/sound/sound_object.h"
#include "library/sound/tables.h"

namespace {

using testing::ElementsAre;
using testing::FieldsAre;
using testing::IsEmpty;

// Walks the list until the end mark, so the character and kind must have a list: a null result may
// not be passed through here.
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
  // Character 3022 shares the list of 1010 but not that of 3020, so nearness of numbers does not
  // decide the set.
  EXPECT_EQ(voices(3022, 0), voices(1010, 0));
  EXPECT_NE(voices(3022, 0), voices(3020, 0));
  // An empty list still has its end mark. It differs from the two lookups below, where there is no
  // list at all and the result is null.
  EXPECT_THAT(voices(60, 4), IsEmpty());
  EXPECT_EQ(SndTbl_GetVoiceTable(2801, 0), nullptr);
  EXPECT_EQ(SndTbl_GetVoiceTable(10, 8), nullptr);
}

// Takes a member pointer, so one helper serves each row type and column. The set drops repeats and
// sorts, which lets the first and last elements serve as lowest and highest value.
template <typename Rows, typename Field>
std::set<int> valuesOf(const Rows& rows, Field field) {
  std::set<int> values;
  for (const auto& row : rows) values.insert(row.*field);
  return values;
}

TEST(SoundTables, BuiltInRowsKeepTheirRangesAndMixes) {
  using namespace VelSound;
  EXPECT_THAT(valuesOf(asMessageTable_US, &tagMessageData::volume), ElementsAre(145, 160));
  const std::set<int> japanese = valuesOf(asMessageTable_JP, &tagMessageData::volume);
  EXPECT_EQ(japanese.size(), 13u);
  EXPECT_EQ(*japanese.begin(), 115);
  EXPECT_EQ(*japanese.rbegin(), 190);
  EXPECT_EQ(asMessageTable_US[0].volume, 145);
  EXPECT_EQ(asMessageTable_JP[0].volume, 145);

  const auto usualRate = std::ranges::count(asVoiceTable_JP, 16000, &tagVoiceData::rate);
  EXPECT_EQ(usualRate, 330);
  const std::set<int> rates = valuesOf(asVoiceTable_JP, &tagVoiceData::rate);
  EXPECT_EQ(*rates.begin(), 12000);
  EXPECT_EQ(*rates.rbegin(), 44100);
  // Viewed as tagSeData because FieldsAre needs one matcher for each field of the type, and six
  // are given.
  const tagSeData& firstVoice = asVoiceTable_JP[0];
  EXPECT_THAT(firstVoice, FieldsAre(101, 0, 126, 160, 16000, 0));
  EXPECT_EQ(asVoiceTable_JP.back().id, 7444);
  const std::set<int> banks = valuesOf(asVoiceTable_JP, &tagVoiceData::bank);
  EXPECT_EQ(*banks.rbegin(), 369);

  EXPECT_THAT(valuesOf(asSeTable_JP, &tagSeData::rate), ElementsAre(16000, 22050));
  EXPECT_EQ(std::ranges::count(asSeTable_JP, 16000, &tagSeData::rate), 16);
  // An unknown music number falls back to index 0 and is not reported as an error.
  EXPECT_EQ(SndGetBgmIndex(999), 0);
  EXPECT_EQ(SndTbl_GetBgm_n(17)->volume, 95);
  EXPECT_EQ(SndTbl_GetBgm_n(101)->loop, 0);
  EXPECT_EQ(SndTbl_GetBgm_n(228)->loop, 255);
}

TEST(SoundTables, PackEntriesFollowTheirSectionsTable) {
  const VelSound::clsSoundLoader loader;
  // The offset is the start of the section plus the entry's own: 4096 + 2007756 = 2011852. Section
  // 2 starts at 2054144 and gives 2630768 in the same way.
  EXPECT_THAT(*loader.mGetSoundData(1, 1), FieldsAre(4096 + 2007756, 41568));
  EXPECT_THAT(*loader.mGetSoundData(2, 14), FieldsAre(2054144 + 576624, 1));
  EXPECT_EQ(loader.mGetSoundData(0, 0)->offset, 2048 + 732);
  EXPECT_EQ(loader.mGetSoundData(-1, 0), nullptr);
  // Section 1 has no entry 3, so the index is checked against its own section.
  EXPECT_EQ(loader.mGetSoundData(1, 3), nullptr);
}

TEST(SoundVolume, ALouderRequestIsNeverQuieter) {
  EXPECT_EQ(VelSound::playerVolume(165, 150, 255), 192);
  EXPECT_EQ(VelSound::playerVolume(225, 150, 255), 255);
  // The largest inputs would overflow a plain 32-bit product, yet the result must stop at 255. The
  // negative request below stops at 0.
  EXPECT_EQ(VelSound::playerVolume(INT32_MAX, INT32_MAX, 255), 255);
  EXPECT_EQ(VelSound::playerVolume(-20, 150, 255), 0);
}

}  // namespace
