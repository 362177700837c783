/*
 * Gathers event and talk declarations into the two files of a chapter. nameScripts() goes first
 * and hands out ids, because add() then looks the names up. An event is assembled and filed as an
 * id with an offset into the shared code; a talk becomes one record for each id, all pointing at
 * the same text. Compiling a talk can file further events, so both writers belong after the last
 * add().
 */
#include "datagen/scripts/chapter.h"

#include <algorithm>

#include "datagen/scripts/talks.h"

namespace datagen::scene {
namespace {

using Words = std::span<const std::string>;

/// A record's key3.
constexpr std::uint16_t kBeforeBattle = 1;
// A talk with neither `before` nor `after` keeps zero in key2 and key3.
constexpr std::uint16_t kAfterBattle = 2;

// The first of these words ends the list of ids, so none of them can serve as a script's name in a
// declaration.
bool isClause(const std::string& word) {
  return word == "before" || word == "after" || word == "if" || word == "unless";
}

/// The words of a declaration that are ids.
Words idWords(const Statement& declaration) {
  const Words ids(declaration.words.begin(), std::ranges::find_if(declaration.words, isClause));
  if (ids.empty()) fail(declaration.where, "expected a name or an id");
  return ids;
}

// One word can stand for several ids, so the result may be longer than the list of words.
std::vector<int> idsOf(const Statement& declaration, const Names& names) {
  std::vector<int> ids;
  for (const std::string& word : idWords(declaration)) {
    std::ranges::copy(names.range(declaration.head, word, declaration.where),
                      std::back_inserter(ids));
  }
  return ids;
}

// `count` is both the number of flags held and the next free place, so the test for a full list
// has to come before the write.
void addFlag(std::span<std::uint16_t> flags, std::uint16_t& count, int flag, const Where& where) {
  if (count == flags.size()) fail(where, "a talk can depend on four set and four clear flags");
  setNumber(flags[count++], flag, where);
}

// A clause word stays in force until the next one. With "before 101 if a b unless c", key2 becomes
// 101 and key3 kBeforeBattle, a and b go to onFlags and c to offFlags.
talkfile::Record readClauses(const Statement& talk, const Names& names) {
  talkfile::Record record{};
  std::string clause;
  for (const std::string& word : Words(talk.words).subspan(idWords(talk).size())) {
    if (isClause(word)) {
      clause = word;
    } else if (clause == "if") {
      addFlag(record.onFlags, record.onCount, names.integer("flag", word, talk.where), talk.where);
    } else if (clause == "unless") {
      addFlag(record.offFlags, record.offCount, names.integer("flag", word, talk.where),
              talk.where);
    } else {
      setNumber(record.key2, names.integer("stage", word, talk.where), talk.where);
      record.key3 = clause == "before" ? kBeforeBattle : kAfterBattle;
    }
  }
  return record;
}

// An earlier record without flag conditions matches whenever a later one with the same keys would,
// so the later could never be taken. One with conditions leaves it a chance.
bool hides(const talkfile::Record& earlier, const talkfile::Record& later) {
  return earlier.id == later.id && earlier.key2 == later.key2 && earlier.key3 == later.key3 &&
         earlier.onCount == 0 && earlier.offCount == 0;
}

}  // namespace

void nameScripts(const Block& declarations, Names& names) {
  for (const Statement& declaration : declarations) {
    if (declaration.head != "event" && declaration.head != "talk") {
      fail(declaration.where, "expected event, talk, macro or define, not " + declaration.head);
    }
    for (const std::string& word : idWords(declaration)) {
      // Numbers and names that already have an id are left alone, so a name declared twice gets
      // one id.
      if (isName(word) && !names.has(declaration.head, word)) {
        names.define(declaration.head, word, names.takeSpareId(), declaration.where);
      }
    }
  }
}

void Chapter::add(const Statement& declaration) {
  declaration.head == "event" ? addEvent(declaration) : addTalk(declaration);
}

void Chapter::addEvent(const Statement& event) {
  // The upper limit is the number of id words, so any clause word makes the statement too long: an
  // event takes no conditions.
  event.expect(1, idWords(event).size(), "ID...");
  const Bytes code = assembleEvent(event.block, context_);
  for (const int id : idsOf(event, context_.names)) {
    // Claiming comes before filing, so an id given to two events fails at the second declaration.
    eventIds_.claim(id, event.where);
    fileEvent(id, code);
  }
}

// Equal code gets the id it was given before, so a repeated passage in the talks costs no further
// id.
int Chapter::addUnnamedEvent(Bytes code) {
  const auto [entry, isNew] = unnamedEvents_.try_emplace(code);
  if (isNew) {
    entry->second = context_.names.takeSpareId();
    fileEvent(entry->second, std::move(code));
  }
  return entry->second;
}

// The offset is the size of the code before it is appended, counted from the start of the code.
// Events of 10 and 6 bytes get 0 and 10; a third equal to the first gets 0 again and adds nothing.
void Chapter::fileEvent(int id, Bytes code) {
  const auto [entry, isNew] = offsetOfCode_.try_emplace(std::move(code), code_.size());
  if (isNew) code_.insert(code_.end(), entry->first.begin(), entry->first.end());
  ids_.push_back(id);
  offsets_.push_back(entry->second);
}

void Chapter::addTalk(const Statement& talk) {
  talkfile::Record record = readClauses(talk, context_.names);
  // Taken before the text is appended below, so it marks where this talk's text will begin.
  record.textOffset = static_cast<std::int32_t>(text_.size());
  for (const int id : idsOf(talk, context_.names)) {
    record.id = id;
    // Records keep their order of declaration and are tested against those before them, including
    // ones from this same statement.
    if (std::ranges::any_of(records_, [&](auto& earlier) { return hides(earlier, record); })) {
      fail(talk.where, format("an earlier talk %d is always taken instead of this one", id));
    }
    records_.push_back(record);
  }
  const Bytes text = compileTalk(talk.block, context_,
                                 [this](Bytes code) { return addUnnamedEvent(std::move(code)); });
  text_.insert(text_.end(), text.begin(), text.end());
}

// Any kind but "event" is looked up among the talks. Unnamed events are found as well, since they
// are filed in the same list.
bool Chapter::has(const std::string& kind, int id) const {
  if (kind == "event") return std::ranges::count(ids_, id) != 0;
  return std::ranges::count(records_, id, &talkfile::Record::id) != 0;
}

// The count gives the length of both tables: entry i of the offsets belongs to entry i of the ids.
Bytes Chapter::writeScriptFile() const {
  ByteWriter file;
  file.put(static_cast<std::int32_t>(ids_.size()));
  file.putAll(offsets_);
  file.putAll(ids_);
  file.putAll(code_);
  return file.take();
}

Bytes Chapter::writeTalkFile() const {
  talkfile::Header header{};
  setNumber(header.recordCount, std::ssize(records_), {"data/scripts"});
  ByteWriter file;
  file.put(header);
  file.putAll(records_);
  file.putAll(text_);
  return file.take();
}

}  // namespace datagen::scene
