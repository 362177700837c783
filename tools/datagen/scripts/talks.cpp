/*
 * Compiles a talk's statements into its bytes, in one pass from top to bottom. Statements with a
 * handler here write control codes and text; the runs between them are assembled into events,
 * filed through the callback and called by id. A Screen tracks what the player will see at that
 * point, and from it the handlers decide when to wait, turn the page, or open and close the
 * window. The options of a choice are compiled by compilers of their own, each starting from a
 * copy of that Screen.
 */
#include "datagen/scripts/talks.h"

#include <algorithm>
#include <array>

#include "datagen/core/source/checks.h"
#include "datagen/scripts/wrapping.h"
#include "records/formats/script/script.h"

namespace datagen::scene {
namespace {

constexpr std::size_t kPageLines = 3;
// A picture shares one number with its slot, slot * kBustUpSlotFactor + picture, so it must stay
// below the factor.
constexpr int kLastPicture = talkfile::kBustUpSlotFactor - 1;
/// The bust-ups of one person differ in their last two digits.
constexpr int kPicturesPerPerson = 100;
constexpr int kSlideSpeed = 24;
/// The shortest wait and a page mode that are safe inside a choice, where a 1 could be a marker.
constexpr int kMoment = 2;
constexpr int kKeepWindow = 2;

struct Side {
  std::string_view name;
  talkfile::Code code;
  talkfile::Slide slide;
  /// A new picture is loaded into the slot that is not on show, so that nothing flickers.
  std::array<int, 2> slots;
};

// The order is also that of Screen::portraits, which is indexed by the place in this list. The
// centre has a single slot, written twice, so swapping slots gives 5 each time.
constexpr Side kSides[] = {
    {"left", talkfile::kPortraitLeft, talkfile::kSlideFromLeft, {1, 2}},
    {"right", talkfile::kPortraitRight, talkfile::kSlideFromRight, {3, 4}},
    {"centre", talkfile::kPortraitCentre, talkfile::kSlideFadeIn, {5, 5}},
};

/// What will be on the screen when the talk has come this far.
struct Screen {
  // kUnread means lines without a wait after them yet; kAnswered, that the player dealt with those
  // lines by picking an option; kBlank, an open window whose page has been turned.
  enum class Page { kClosed, kBlank, kUnread, kAnswered };
  struct Portrait {
    int picture = 0;
    int slot = 0;
  };

  Page page = Page::kClosed;
  bool hasFace = false;
  std::array<Portrait, std::size(kSides)> portraits;
  bool finished = false;
};
using Page = Screen::Page;

class Compiler {
 public:
  Compiler(Context& context, const AddEvent& addEvent, const Screen& screen = {})
      : context_(context), addEvent_(addEvent), screen_(screen) {}

  // Takes the block from the front, either one statement of the talk's own or the whole run before
  // the next such statement. With say, A, B, say, where A and B have no handler, A and B become
  // one event between the two texts.
  Bytes run(std::span<const Statement> block) {
    // The game keeps the last talk's face.
    if (screen_.page == Page::kClosed) put(talkfile::kFace, {{-1, 2}});
    while (!block.empty()) {
      if (screen_.finished) fail(block[0].where, "the talk never gets here");
      const auto own = std::ranges::find_if(block, [](auto& s) { return handlerOf(s) != nullptr; });
      if (own == block.begin()) {
        // A choice keeps its options in its block.
        if (own->head != "choice") own->expectNoBlock();
        (this->*handlerOf(*own))(*own);
        block = block.subspan(1);
      } else {
        closeWindow();
        putEvent({block.begin(), own});
        block = {own, block.end()};
      }
    }
    // A finished talk needs no closing here: chain() has closed the window itself, and after a
    // choice each option has dealt with it.
    if (!screen_.finished) closeWindow();
    text_.put(talkfile::kEnd);
    return text_.take();
  }

 private:
  using Handler = void (Compiler::*)(const Statement&);

  struct Field {
    int value;
    std::size_t size;
  };

  // Null for a statement that belongs to an event.
  static Handler handlerOf(const Statement& statement) {
    static const std::map<std::string, Handler> kHandlers = {{"say", &Compiler::say},
                                                             {"portrait", &Compiler::portrait},
                                                             {"show_face", &Compiler::face},
                                                             {"plate", &Compiler::plate},
                                                             {"murmur", &Compiler::murmur},
                                                             {"set", &Compiler::flags},
                                                             {"clear", &Compiler::flags},
                                                             {"chain", &Compiler::chain},
                                                             {"skip_to", &Compiler::skipTarget},
                                                             {"choice", &Compiler::choice}};
    const auto found = kHandlers.find(statement.head);
    return found == kHandlers.end() ? nullptr : found->second;
  }

  void put(talkfile::Code code, std::initializer_list<Field> fields = {}) {
    text_.put(code);
    for (const auto& [value, size] : fields) putLittleEndian(text_, value, size);
  }

  // The limits keep a value within the bytes that its code has for it, such as 0xFFFFFF for the
  // three of a talk's id.
  int number(const Statement& statement, std::size_t word, const std::string& kind, int least,
             int most) const {
    const int value = context_.names.integer(kind, statement.words[word], statement.where);
    return static_cast<int>(checkRange(value, least, most, statement.where));
  }

  int talkNamedBy(const Statement& statement) {
    statement.expect(1, 1, "TALK");
    const int id = number(statement, 0, "talk", 1, 0xFFFFFF);
    context_.references.push_back({"talk", id, statement.where});
    return id;
  }

  /// Lets the player finish reading, and leaves the window open for more.
  void turnPage() {
    // Unread lines wait for the player. After an answer a short timed wait does, and a closed
    // window stays closed.
    if (screen_.page == Page::kUnread) put(talkfile::kPageWait);
    if (screen_.page == Page::kAnswered) {
      put(talkfile::kTimedWait, {{kMoment, 2}, {kMoment, 2}, {kKeepWindow, 1}});
    }
    if (screen_.page != Page::kClosed) screen_.page = Page::kBlank;
  }

  void closeWindow() {
    if (screen_.page == Page::kUnread) {
      put(talkfile::kCloseWait);
    } else if (screen_.page != Page::kClosed) {
      // Nothing is left to read, so it does not wait for the player; the last field is 0 in place
      // of kKeepWindow.
      put(talkfile::kTimedWait, {{kMoment, 2}, {kMoment, 2}, {0, 1}});
    }
    screen_.page = Page::kClosed;
  }

  void putEvent(std::span<const Statement> statements) {
    put(talkfile::kCallEvent, {{addEvent_(assembleEvent(statements, context_)), 3}});
  }

  void say(const Statement& statement) {
    statement.expect(1, 1, "\"TEXT\"");
    const std::string words = textOf(statement.words[0], statement.where);
    const std::vector<std::string> lines =
        wrapTalk(words, screen_.hasFace, context_.language, statement.where);
    for (std::size_t i = 0; i < lines.size(); ++i) {
      // Also true for the first line, so each say starts on a page of its own. Seven lines make
      // pages of 3, 3 and 1.
      if (i % kPageLines == 0) turnPage();
      if (screen_.page == Page::kClosed) put(talkfile::kWindow, {{1, 1}, {1, 1}});
      put(talkfile::kLine);
      text_.putText(lines[i]);
      text_.putZeros(1);
      screen_.page = Page::kUnread;
    }
  }

  void portrait(const Statement& statement) {
    statement.expect(2, 2, "left|right|centre BUST|none");
    const Side* side = std::ranges::find(kSides, statement.words[0], &Side::name);
    if (side == std::end(kSides)) fail(statement.where, "the sides are left, right and centre");
    const int picture = statement.words[1] == "none"
                            ? 0
                            : number(statement, 1, "bust", kPicturesPerPerson + 1, kLastPicture);
    Screen::Portrait& shown = screen_.portraits[side - kSides];
    // Showing what is already there, or removing what is not, writes nothing and turns no page.
    if (picture == shown.picture) return;
    turnPage();
    if (picture != 0) {
      // On the left, slot 1 gives way to 2, and 2 to 1; at first the slot is 0, which picks 1. The
      // slot is remembered after "none" too.
      shown.slot = side->slots[shown.slot == side->slots[0]];
      put(talkfile::kLoadBustUp, {{shown.slot * talkfile::kBustUpSlotFactor + picture, 3}});
      // Waits for the picture before it is shown. This goes straight to putEvent(), so the window
      // stays open, unlike for events written in the source.
      putEvent(
          {{Statement{"wait_bust_up", {std::to_string(shown.slot - 1)}, {}, statement.where}}});
    }
    // From 1203 to 1204 the person is 12 both times, so the picture changes in place; from 1203 to
    // 1301 it slides. Pictures start at 101, so coming from or going to none, which is 0, slides
    // as well.
    const bool slides = picture / kPicturesPerPerson != shown.picture / kPicturesPerPerson;
    const int motion = slides ? kSlideSpeed * talkfile::kMotionSpeedFactor + side->slide : 0;
    put(side->code, {{picture != 0 ? shown.slot : 0, 2}, {motion, 2}, {0, 1}});
    shown.picture = picture;
  }

  void face(const Statement& statement) {
    statement.expect(1, 1, "CLASS|none");
    turnPage();
    screen_.hasFace = statement.words[0] != "none";
    // The class ends at INT16_MAX because the field is two bytes wide and -1 in it means no face.
    // hasFace also narrows the lines of every later say.
    put(talkfile::kFace, {{screen_.hasFace ? number(statement, 0, "cls", 1, INT16_MAX) : -1, 2}});
  }

  void plate(const Statement& statement) {
    statement.expect(2, 2, "PLATE COLUMN");
    turnPage();
    put(talkfile::kNamePlate,
        {{number(statement, 0, "plate", 0, 32), 2}, {number(statement, 1, {}, 1, 4), 1}});
  }

  void murmur(const Statement& statement) {
    statement.expect(1, 1, "MESSAGE");
    turnPage();
    const int message = number(statement, 0, "message", 1, UINT16_MAX);
    put(talkfile::kPrepareVoice, {{message, 2}});
    put(talkfile::kVoice, {{message, 2}});
  }

  // Turns no page, so the flags change while the lines before them are still waiting to be read.
  void flags(const Statement& statement) {
    statement.expect(1, SIZE_MAX, "FLAG...");
    for (std::size_t i = 0; i < statement.words.size(); ++i) {
      const int flag = number(statement, i, "flag", 0, UINT16_MAX);
      // Only flags that are set are noted, not those cleared.
      if (statement.head == "set") context_.use.flagsSet.insert(flag);
      put(statement.head == "set" ? talkfile::kFlagOn : talkfile::kFlagOff, {{flag, 2}});
    }
  }

  void skipTarget(const Statement& statement) {
    put(talkfile::kSkipTarget, {{talkNamedBy(statement), 3}});
  }

  void chain(const Statement& statement) {
    closeWindow();
    put(talkfile::kChain, {{talkNamedBy(statement), 3}});
    screen_.finished = true;
  }

  void choice(const Statement& statement) {
    const int count = static_cast<int>(
        checkRange(std::ssize(statement.block), 2, talkfile::kMaxOptions, statement.where));
    // The text above the choice gets no wait of its own, since picking an option shows that it was
    // read. The options inherit this state.
    if (screen_.page == Page::kUnread) screen_.page = Page::kAnswered;
    put(talkfile::kChoice, {{count, 1}});
    for (const Statement& option : statement.block) {
      // Only the first marker carries the count; the others just part the options.
      if (&option != &statement.block.front()) put(talkfile::kChoice);
      putOption(option);
    }
    put(talkfile::kEndChoice);
    // Each option runs to an end code of its own, so nothing written after the choice could be
    // reached.
    screen_.finished = true;
  }

  void putOption(const Statement& option) {
    if (option.head != "option") fail(option.where, "a choice holds only options");
    option.expect(1, 1, "\"LABEL\"");
    put(talkfile::kLine);
    text_.putText(textOf(option.words[0], option.where));
    // The copy of the screen keeps what one option shows from affecting the next.
    const Bytes branch = Compiler(context_, addEvent_, screen_).run(option.block);
    constexpr std::uint8_t kNextOption[] = {talkfile::kChoice, talkfile::kLine};
    // Searches all bytes, not only codes, because a number can look like a marker: flag 276 is
    // stored as the bytes 20 and 1 and is refused.
    if (std::search(branch.begin(), branch.end(), std::begin(kNextOption), std::end(kNextOption)) !=
            branch.end() ||
        std::ranges::count(branch, talkfile::kEndChoice)) {
      fail(option.where,
           "an option cannot hold a choice, nor a number with the bytes 20, 1 or 253; "
           "chain to another talk");
    }
    text_.putAll(branch);
  }

  Context& context_;
  // A reference, so the callback must outlive the compiler.
  const AddEvent& addEvent_;
  Screen screen_;
  ByteWriter text_;
};

}  // namespace

Bytes compileTalk(const Block& statements, Context& context, const AddEvent& addEvent) {
  return Compiler(context, addEvent).run(statements);
}

}  // namespace datagen::scene
