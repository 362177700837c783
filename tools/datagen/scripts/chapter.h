// A pair of files, script%02d.dat and talk%02d.dat, gathered from any number of sources.
#pragma once

#include "datagen/core/source/checks.h"
#include "datagen/scripts/events.h"
#include "records/formats/script/script.h"

namespace datagen::scene {

/// Gives an id to the name of each event and talk that has none yet.
void nameScripts(const Block& declarations, Names& names);

class Chapter {
 public:
  Chapter(Names& names, Language language) : context_{names, {}, language} {}

  /// Takes an `event` or a `talk` statement.
  void add(const Statement& declaration);

  /// `kind` is "event" or "talk".
  bool has(const std::string& kind, int id) const;
  const std::vector<Reference>& references() const { return context_.references; }
  const Use& use() const { return context_.use; }

  Bytes writeScriptFile() const;
  Bytes writeTalkFile() const;

 private:
  void addEvent(const Statement& event);
  void addTalk(const Statement& talk);
  int addUnnamedEvent(Bytes code);
  void fileEvent(int id, Bytes code);

  Context context_;
  UniqueIds eventIds_{"event"};
  std::vector<std::int32_t> offsets_;
  std::vector<std::int32_t> ids_;
  /// Events with the same code share it.
  std::map<Bytes, std::int32_t> offsetOfCode_;
  std::map<Bytes, int> unnamedEvents_;
  Bytes code_;
  std::vector<talkfile::Record> records_;
  Bytes text_;
};

}  // namespace datagen::scene
