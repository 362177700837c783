// The music shop's top menu.
#include <span>

#include "game/rules/campaign/campaign.h"
#include "game/rules/campaign/flags.h"
#include "game/rules/campaign/music_flags.h"
#include "game/script/script.h"
#include "game/town/facilities/counter.h"
#include "game/town/facilities/music/pages.h"
#include "game/town/facilities/music_shop.h"
#include "records/ids/events.h"
#include "records/ids/flags.h"
#include "records/ids/sounds.h"
#include "shell/game_config.h"
#include "shell/text/text_width.h"
#include "texts/answers.h"
#include "texts/music_shop.h"
#include "texts/shop.h"
#include "ui/input/mouse_areas.h"
#include "ui/menu_steps.h"
#include "ui/widgets/widgets.h"

using namespace facility;
using namespace mouse_area;

namespace {

// kTopMenu stays first, so that the reset with {} begins there.
enum class Page { kTopMenu, kSale, kChoice, kTalk };

struct Entry {
  Page page;
  int label;
  int help;
};
constexpr Entry kChoice = {Page::kChoice, text::kMusicChoose, text::kMusicChooseHelp};
constexpr Entry kSale = {Page::kSale, text::kMusicBuy, text::kMusicBuyHelp};
constexpr Entry kTalk = {Page::kTalk, text::kShopTalk, text::kMusicTalkHelp};

/// The music shop's visit, begun anew on entry.
struct MusicShop {
  Page SHPmode;
  int menuRow;
  // Counted again on each return to the top menu, since a purchase changes it.
  int ownedTracks;
};
MusicShop musicShop;

/// Tracks are sold only inside an item.
std::span<const Entry> entries() {
  // Static, because the span that is returned only points at the array. Talk is row 1 at home and
  // row 2 inside an item.
  static constexpr Entry kAtHome[] = {kChoice, kTalk};
  static constexpr Entry kInItem[] = {kChoice, kSale, kTalk};
  return f_get(flag::kItemWorldTown) ? std::span<const Entry>(kInItem) : kAtHome;
}

int entryCount() { return static_cast<int>(entries().size()); }

// The page for choosing needs at least one owned track, so without one its row is dimmed and
// refused.
bool isOpen(const Entry& entry) { return entry.page != Page::kChoice || musicShop.ownedTracks > 0; }

int keeperTalk() {
  const bool fromSecond = f_get(flag::kHardWorldFromSecondScenario);
  // The order decides. Inside an item the hard world's talk is passed over, so with
  // kHardWorldFromSecondScenario set the keeper gives kMusicKeeperSecondStory there.
  if ((f_get(flag::kHardWorldTown) || fromSecond) && !f_get(flag::kItemWorldTown)) {
    return talk::kMusicKeeperHardWorld;
  }
  return f_get(flag::kSecondScenario) || fromSecond ? talk::kMusicKeeperSecondStory
                                                    : talk::kMusicKeeper;
}

void choose(const Entry& entry) {
  if (!isOpen(entry)) return answerInput(se::kRefuse);
  answerInput(se::kAccept);
  musicShop.SHPmode = entry.page;
  // A page is opened once, here, before its first frame. The count it gets was refreshed by
  // showTopMenu().
  if (musicShop.SHPmode == Page::kChoice) openMusicChoice(musicShop.ownedTracks);
  if (musicShop.SHPmode == Page::kSale) openMusicSale();
  if (musicShop.SHPmode == Page::kTalk) script.talkjobset(keeperTalk(), 0, 0, nullptr);
}

void readTopMenu() {
  const int count = entryCount();
  stepCursor(musicShop.menuRow, count);
  followPointer(musicShop.menuRow, {kMusicMenu.box, kMusicMenu.firstRow, count});
  // The third entry has a mouse area only when the menu has all its rows; with two entries it is
  // kNoArea.
  const int thirdEntry = count == kMusicMenu.rows ? kMusicMenuThirdEntry : kNoArea;
  if (cancelled(kMusicMenuLeave)) {
    returnToTown();
  } else if (confirmed({kMusicMenu.box, kMusicMenuOk, thirdEntry})) {
    choose(entries()[musicShop.menuRow]);
  }
}

void drawTopMenu() {
  drawTitle(24, text::kMusicShopName);
  // The menu's window is as wide as its rows, and its texts start 8 into them.
  const ScreenRect rows = TOUCH_EVENT::tableRect(screen_pos::kMusicMenu);
  drawListFrame(rows.x, rows.y - 5, rows.w, entryCount(), entryCount(), {musicShop.menuRow});
  int y = rows.y;
  for (const Entry& entry : entries()) {
    menu::write(rows.x + 8, y, entry.label, isOpen(entry) ? MjCol : MjColh);
    y += kRow;
  }
  drawHints(165, 0, {text::kMusicSelectHint, text::kBack});
  drawMoney();
  const char* help = GetInProgramText(entries()[musicShop.menuRow].help);
  isJapanese() ? pr_help(help) : pr_help5(help, widthOf(text::kMusicChooseHelp) + kPadding);
}

void listTracksOnSale() {
  AppearBgmNum = 0;
  for (int row = 0; row < musicRowCount(); ++row) {
    // The flags are compared as a number: a row whose value lies above kMusicShownMask is left
    // out. AppearBgmList has kMusicFlagCount places, so the table must not have more rows than
    // that.
    if (comd.musicFlags[row] <= kMusicShownMask) {
      AppearBgmList[AppearBgmNum++] = static_cast<std::int16_t>(row);
    }
  }
}

void showTopMenu() {
  musicShop.SHPmode = Page::kTopMenu;
  musicShop.ownedTracks = listBoughtMusic();
}

}  // namespace

void MusicShopInit() {
  musicShop = {};
  // Comes after the reset, which would wipe the owned count.
  showTopMenu();
  // Made on entry only, so a track bought during the visit stays listed, marked as owned.
  listTracksOnSale();
  TOUCH_EVENT::resetMouseEvent();
  TOUCH_EVENT::addMouseEventMusicShop();
}

int MusicShopMain() {
  drawShopBackground();
  bool stays = true;
  switch (musicShop.SHPmode) {
    case Page::kTopMenu:
      readTopMenu();
      drawTopMenu();
      break;
    case Page::kSale: stays = runMusicSale(); break;
    case Page::kChoice: stays = runMusicChoice(); break;
    case Page::kTalk: stays = script.talkOpen; break;
  }
  // The menu's row is not reset, so the cursor comes back to the entry that was chosen.
  if (!stays) showTopMenu();
  return 0;
}
