// The two who join by the Senate's petitions long after they were met, in each skin and language:
// Fenn, whom the marsh ending let go into the dark, asks to join in a later cycle once the Senate
// licenses his hunt again, and Sorrel, once she has joined and grown strong enough to be
// recognised anywhere, takes off the mask that Vesper's Wednesday saw her put on, and puts it back.
#include <gmock/gmock.h>

#include <functional>
#include <string>

#include "game/assembly/bill_kinds.h"
#include "game/assembly/senate/bill_conditions.h"
#include "game/rules/campaign/campaign.h"
#include "game/rules/campaign/flags.h"
#include "game/rules/campaign/roster.h"
#include "game/rules/unit/joining.h"
#include "game/rules/unit/stats.h"
#include "records/ids/classes.h"
#include "records/ids/flags.h"
#include "support/play/assembly_steps.h"
#include "support/play/chapter_reading.h"
#include "support/play/errands.h"
#include "support/play/play_steps.h"

namespace {

constexpr int kMana = 9000;
constexpr int kPartyLevel = 30;
/// The hours of play after which the Senate hears of the marsh wolf.
constexpr int kHoursBeforeTheHunt = 20;
/// The level at which nobody fails to recognise Sorrel, masked or not.
constexpr int kFamousLevel = 2000;

class PlayLateRecruit : public test::SkinAndLanguageReading {
 protected:
  /// A save in the academy's chapter with Wren in the Senate and the mana to sponsor anything.
  void continueAsSenator(const std::function<void()>& prepare) {
    continueFromSave(newSkin(), [&] {
      test::openChapter(8, flag::kHiddenStagesEnabled);
      f_on(flag::kSenatorSeat);
      f_on(flag::kAssemblyIntroSeen);
      comd.money = 50'000;
      test::raiseParty(kPartyLevel);
      prepare();
      comd.roster[0].mana = kMana;
    });
  }

  /// From the town, with Wren as the sponsor, through the petition's vote back to the town.
  void carryPetition(int kind, const std::string& picture) {
    test::healParty(*this);
    test::visitClerk(*this);
    test::chooseSponsor(*this, 0);
    test::choosePetition(*this, kind);
    wait(90);
    photograph(picture);
    test::carryTheVote(*this);
  }
};

INSTANTIATE_TEST_SUITE_P(, PlayLateRecruit, test::everySkinAndLanguage(),
                         test::skinAndLanguageName);

// The cycle after the one that the Fenn ending closed.
TEST_P(PlayLateRecruit, FennAsksToJoinOnceHisHuntIsLicensedAgain) {
  continueAsSenator([] {
    f_on(flag::kFennEndingSeen);
    comd.gameClears = 1;
    comd.playHours = kHoursBeforeTheHunt;
  });
  ASSERT_FALSE(isPetitionListed(petition::kRecruitFenn)) << "nobody has licensed the hunt yet";

  test::visitClerk(*this);
  test::chooseSponsor(*this, 0);
  test::chooseBill(*this, bill::kFennStory);
  test::carryTheVote(*this);
  ASSERT_TRUE(f_get(flag::kFennStoryOpen)) << "the licence passed";
  ASSERT_TRUE(isPetitionListed(petition::kRecruitFenn));

  carryPetition(petition::kRecruitFenn, "fenn_petition");
  EXPECT_TRUE(f_get(flag::kFennRecruited));
  EXPECT_FALSE(f_get(flag::kFennStoryOpen)) << "with Fenn in the party there is nobody to hunt";
  const STATUS* fenn = findActiveUnit(cls::kFenn);
  ASSERT_NE(fenn, nullptr) << "the petition brings the marsh wolf into the party";
  EXPECT_EQ(fenn->side, kSidePlayer);
  EXPECT_FALSE(isPetitionListed(petition::kRecruitFenn)) << "he asks once";
}

// Without the ending seen, the licence is only a licence: Fenn is hunted in his marsh, not asked.
TEST_P(PlayLateRecruit, FennDoesNotAskBeforeTheMarshEndingWasSeen) {
  continueAsSenator([] {
    f_on(flag::kFennStoryOpen);
    comd.playHours = kHoursBeforeTheHunt;
  });
  EXPECT_FALSE(isPetitionListed(petition::kRecruitFenn));
}

TEST_P(PlayLateRecruit, SorrelUnmasksOnceFamousAndMasksAgain) {
  continueAsSenator([] {
    come_charNo(cls::kSorrel);
    f_on(flag::kSorrelRecruited);
    raiseToLevel(findActiveUnit(cls::kSorrel), kFamousLevel - 1);
  });
  ASSERT_NE(findActiveUnit(cls::kSorrel), nullptr);
  EXPECT_FALSE(isPetitionListed(petition::kUnmaskSorrel)) << "she is not famous enough yet";
  raiseToLevel(findActiveUnit(cls::kSorrel), kFamousLevel);
  ASSERT_TRUE(isPetitionListed(petition::kUnmaskSorrel));

  carryPetition(petition::kUnmaskSorrel, "sorrel_unmask_petition");
  EXPECT_EQ(findActiveUnit(cls::kSorrel), nullptr) << "the masked Sorrel has left";
  STATUS* unmasked = findActiveUnit(cls::kSorrelUnmasked);
  ASSERT_NE(unmasked, nullptr) << "Sorrel Unmasked joins";
  EXPECT_EQ(unmasked->side, kSidePlayer);

  raiseToLevel(unmasked, kFamousLevel);
  ASSERT_TRUE(isPetitionListed(petition::kMaskSorrel));
  carryPetition(petition::kMaskSorrel, "sorrel_mask_petition");
  EXPECT_EQ(findActiveUnit(cls::kSorrelUnmasked), nullptr);
  EXPECT_NE(findActiveUnit(cls::kSorrel), nullptr) << "the masked Sorrel is back";
}

}  // namespace
