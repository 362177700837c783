/*
 * Measures what a player waits for outside battle: the start to the title menu, the cost of idle
 * music, and the wrapping and listing of saves. The disabled Title tests are workloads and not
 * goals; Start runs them in processes of their own, so that their time and memory include the
 * whole start of the program. Saves fills a campaign to its limits first, and uses zlib on the
 * same campaign as its yardstick.
 */
#include <cstdlib>

#include "game/rules/campaign/campaign.h"
#include "game/rules/item/bag.h"
#include "game/rules/item/creation.h"
#include "game/rules/unit/joining.h"
#include "library/random.h"
#include "measure.h"
#include "platform/memory/program_heap.h"
#include "shell/data/save_container.h"
#include "support/play/play_steps.h"
#include "zlib_yardstick.h"

namespace {

class Title : public test::Play {
 protected:
  // As the quad window, it plays into a device that discards the sound.
  Title() { setenv("ALSOFT_DRIVERS", "null", 1); }
};

/// What the next goal measures. Nothing waits for the screen, and the opening movie is skipped.
TEST_F(Title, DISABLED_IsReachedAndShown) {
  test::reachTitleMenu(*this);
  keepDrawing(true);
  wait();
}

/// The same for a player whose language is Japanese, whose fonts hold the most characters.
TEST_F(Title, DISABLED_IsReachedAndShownInJapanese) {
  test::speakJapanese(*this);
  test::reachTitleMenu(*this);
  keepDrawing(true);
  wait();
}

// Each cost comes from several child runs. For memory the allowance is part of the yardstick and
// the limit is 1: if the quad window peaks at 100 MiB, the game may reach 164.
TEST(Start, LeadsToTheTitleMenu) {
  constexpr double kAllowedMiB = 64;
  const bench::ProcessCost quad = bench::quadWindow();
  const bench::ProcessCost game = bench::costOfTest("Title.DISABLED_IsReachedAndShown");
  const bench::ProcessCost japanese =
      bench::costOfTest("Title.DISABLED_IsReachedAndShownInJapanese");
  bench::report("start to the title menu, unpaced / quad window", game.milliseconds,
                quad.milliseconds, 3);
  bench::report("memory at the title / quad window + 64 MiB", game.peakMiB,
                quad.peakMiB + kAllowedMiB, 1, "MiB");
  bench::report("start to the title menu in Japanese, unpaced / quad window", japanese.milliseconds,
                quad.milliseconds, 3);
  bench::report("memory at the title in Japanese / quad window + 64 MiB", japanese.peakMiB,
                quad.peakMiB + kAllowedMiB, 1, "MiB");
}

TEST_F(Title, MusicLeavesTheProcessorAlone) {
  test::reachTitleMenu(*this);
  // An empty scene takes the place of the title, so its own work is not counted.
  test::runInPlaceOfScene([] {});
  setClockSource(nullptr);
  wait(30);

  // The processor time is read around the timed wait, so both figures cover the same 300 frames.
  // Were those to take 5 seconds, 250 ms of processor time would be allowed.
  const double before = bench::processorMilliseconds();
  const double passed = bench::millisecondsOf([&] { wait(300); });
  const double used = bench::processorMilliseconds() - before;
  bench::report("processor time of an empty game with music / time passed", used, passed, 0.05);
}

class Saves : public test::Play {
 protected:
  /// A full roster, all of it equipped, and a full warehouse.
  void SetUp() override {
    test::reachTitleMenu(*this);
    test::makeNewCampaign();
    // Runs until addCharacter returns null for want of room, which the assertion on the roster
    // size below confirms.
    while (STATUS* unit = addCharacter(getRtk(Frandom(7)), 1 + Frandom(500))) {
      for (ITEM& item : unit->equipment) item = anyItem();
    }
    // A negative result means that the warehouse took no more.
    for (ITEM item = anyItem(); AddItem(kListWarehouse, &item) >= 0;) item = anyItem();
    ASSERT_EQ(comd.activeCount + comd.reserveCount, kRosterSize);
    ASSERT_EQ(get_emptyITEMs(kListWarehouse), 0);
  }

  static ITEM anyItem() {
    ITEM item;
    MakeItem(&item, getRitem(1 + Frandom(kLastOrdinaryRank), kAnyCategory), 1, 0);
    return item;
  }

  // A view of the global campaign and not a copy: it is made before SetUp runs, yet shows the
  // campaign that SetUp fills.
  const ByteSpan campaign_ = bytesAt(&comd, sizeof comd);
};

TEST_F(Saves, WrapAFullCampaign) {
  const double wrapping = bench::millisecondsPerCall([] {
    void* wrapped = nullptr;
    unsigned size = 0;
    NEncrypt::encryptMem(wrapped, size, &comd, sizeof comd);
    // Every repetition gets a new block, which must go back before the next or the heap would fill
    // up.
    GmemHeap_free(wrapped);
  });
  bench::report("wrapping a full campaign / zlib level 6", wrapping,
                bench::deflateMilliseconds(campaign_), 5);
}

TEST_F(Saves, ListAllSlots) {
  using namespace NSavedata;
  // Every slot gets a save first, so that the listing has no empty slot to pass over quickly.
  for (int slot = 0; slot < kSlotCount; ++slot) {
    ASSERT_TRUE(CSavedataMenu::save(&comd, sizeof comd, SlotName(slot)));
  }
  saveMenu().init(&comd, sizeof comd, CSavedataMenu::kLoad);
  const double listing = bench::millisecondsPerCall([] { saveMenu().readHeaders(); });
  // Shows that the timed calls really found data in all the slots.
  ASSERT_EQ(saveMenu().dataRows, kSlotCount);
  // The yardstick inflates one campaign, so it is multiplied by the number of slots.
  bench::report("listing 100 saves / zlib inflating 100", listing,
                kSlotCount * bench::inflateMilliseconds(campaign_), 1);
}

}  // namespace
