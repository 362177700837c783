// One game runs from the first input to the last, so a failure may need the inputs before it too.
#include <fstream>
#include <utility>

#include "fuzz/readers.h"
#include "game/rules/campaign/campaign.h"
#include "game/rules/campaign/validation.h"
#include "game/script/events.h"
#include "game/script/script.h"
#include "game/town/camp/camp_menu.h"
#include "game/town/save_screen.h"
#include "platform/memory/program_heap.h"
#include "records/formats/script/script.h"
#include "shell/data/save_container.h"
#include "shell/game_config.h"
#include "support/play/play_steps.h"

namespace fuzz {
namespace {

using NSavedata::CSavedataMenu;

// The empty TestBody makes the test fixture a concrete class, so that one can be created outside
// any test.
class Game : public test::Play {
  void TestBody() override {}
};

// Made once by prepareGame and kept until the process ends. Each reader here plays on this same
// object.
Game* game;
// A copy of comd as a new campaign leaves it. readSave and readEvents put it back first;
// readSettings and readTalks go on with the campaign as it stands.
Campaign newCampaign;

// The copy has to be taken after makeNewCampaign has filled comd, since later inputs are meant to
// start from that state.
void prepareGame() {
  game = new Game;
  test::reachTitleMenu(*game);
  test::makeNewCampaign();
  newCampaign = comd;
  test::runInPlaceOfScene([] {});
}

// The span views the object itself, so writing through it changes the value in place.
template <typename T>
std::span<std::uint8_t> storageOf(T& value) {
  return {reinterpret_cast<std::uint8_t*>(&value), sizeof value};
}

/// Most of a save is empty slots, so an input is a list of changes to the parts that are in use.
/// A change that would have the save refused is taken back, so that the others are still shown.
void damageCampaign(ByteSpan changes) {
  const std::span<std::uint8_t> whole = storageOf(comd);
  // The first item of roster[0] lies inside roster[0] as well, so two choices can reach its bytes.
  const std::span<std::uint8_t> parts[] = {
      whole.first(offsetof(Campaign, Kdat)),
      storageOf(comd.roster[0]),
      storageOf(comd.roster[0].equipment[0]),
      storageOf(comd.bag[0]),
      whole.subspan(offsetof(Campaign, warehouse) + sizeof comd.warehouse),
  };
  // A change is a part, a 16-bit place and a new value. The bytes 6, 0, 0, 255 choose part 6 % 5 =
  // 1, which is roster[0], and set its first byte to 255.
  for (ByteReader reader(changes); reader.remaining();) {
    const auto part = parts[reader.read<std::uint8_t>() % std::size(parts)];
    const std::size_t place = reader.read<std::uint16_t>() % part.size();
    const std::uint8_t before = std::exchange(part[place], reader.read<std::uint8_t>());
    // Checking after each single change keeps comd acceptable throughout. A change that would only
    // pass together with a later one is therefore lost.
    if (!validateCampaign(comd, "SAVE000.DAT")) part[place] = before;
  }
}

// The damaged campaign is written to slot 0 before the menu is opened for loading, so the list has
// it to show.
void showSlotList() {
  CSavedataMenu::save(&comd, sizeof comd, NSavedata::SlotName(0));
  NSavedata::saveMenu().init(&comd, sizeof comd, CSavedataMenu::kLoad);
  test::runInPlaceOfScene([] { NSavedata::saveMenu().draw(); });
  game->wait();
}

void showCampMenu() {
  enum Row { kItems, kEquipment, kStatus };
  constexpr int kStatusPages = 4;
  test::runInPlaceOfScene([] { FOR_Main(); });
  for (const Row row : {kItems, kEquipment, kStatus}) {
    FOR_Init(0);
    game->wait();
    // The row's number is also the count of presses down: 0 for items, 2 for status.
    game->press(pad::kDown, row);
    game->press(pad::kConfirm, row == kItems ? 1 : 2);
  }
  game->press(pad::kSquare, kStatusPages);
}

void readSave(Bytes& changes) {
  comd = newCampaign;
  damageCampaign(changes);
  showSlotList();
  showCampMenu();
}

/// The input is the record; the reader "wrapping" has what lies around it.
void readSettings(Bytes& record) {
  // A short input is filled up with zeros and a long one is cut, so the record always has its full
  // size.
  record.resize(sizeof(SettingsRecord));
  void* wrapped = nullptr;
  unsigned size = 0;
  NEncrypt::encryptMem(wrapped, size, record.data(), record.size());
  // The stream is a temporary that closes at the end of this statement, so the whole file is on
  // disk before load() reads it.
  std::ofstream(game->gameFolder() / "game.cfg", std::ios::binary)
      .write(static_cast<const char*>(wrapped), size);
  GmemHeap_free(wrapped);
  gameConfig().load();
  test::runInPlaceOfScene([] { FOR_Main(); });
  FOR_Init(0);
  game->wait(2);
}

void readTalks(Bytes& file) {
  constexpr int kTalksShown = 2;
  constexpr int kPresses = 4;
  const auto talks = talkfile::Talks::parse(file);
  if (!talks) return;
  script.talks[0].bytes = file;
  script.set();
  for (int i = 0; i < std::min(talks->count(), kTalksShown); ++i) {
    const talkfile::Record record = talks->record(i);
    script.talkjobset(record.id, record.key2, record.key3, nullptr);
    game->press(pad::kConfirm, kPresses);
    ev_cancel();
  }
  // Emptying the slot and calling set() again keeps this input's talks from reaching the next one.
  script.talks[0].bytes = {};
  script.set();
}

void readEvents(Bytes& file) {
  constexpr int kEventsRun = 4;
  const auto events = scriptfile::Events::parse(file);
  if (!events) return;
  comd = newCampaign;
  test::runInPlaceOfScene([] {});
  script.scripts[0].bytes = file;
  script.set();
  // Up to four events are called without a wait between them, so they share the wait that follows.
  for (int i = 0; i < std::min(events->count(), kEventsRun); ++i) ev_call(events->id(i), nullptr);
  game->wait(3);
  ev_cancel();
  script.scripts[0].bytes = {};
  script.set();
}

const Reader kReaders[] = {
    {"save", readSave, prepareGame},
    {"settings", readSettings, prepareGame},
    {"talk", readTalks, prepareGame},
    {"script", readEvents, prepareGame},
};

}  // namespace

std::span<const Reader> playedReaders() { return kReaders; }

}  // namespace fuzz
