// A chapter of the story played from town to town in one skin and language, every page of its
// scenes photographed on the way.
#pragma once

#include <functional>
#include <string>

#include "support/play/play.h"
#include "support/play/test_player.h"

namespace test {

/// For a made save: the chapters before this one started and finished, this one started with its
/// first stage listed at the gate, and what the earlier chapters and their lessons have opened.
void openChapter(int chapter, int firstStageGate);

class ChapterReading : public Play {
 protected:
  /// In Japanese, every line must also fit its window.
  explicit ChapterReading(bool japanese);

  /// Starts the game in the skin from a save that `prepare` makes, photographs the save list, which
  /// names the chapter, and reads the homecoming in town.
  void continueFromSave(bool newSkin, const std::function<void()>& prepare);
  /// Keeps the two languages' pictures apart.
  void photograph(const std::string& name);
  /// Photographs each page that is about to be turned.
  std::function<void()> pages(const std::string& scene);
  /// From town, healed and outfitted, into the stage through its opening, and a look at the field.
  void begin(int stageId);
  /// Plays the battle out, and reads the ending until `reached`. `onEachPage` looks at each page
  /// before it is turned.
  void winAndRead(int stageId, const std::function<bool()>& reached,
                  const std::function<void()>& onEachPage = {});
  /// Turns the pages of whatever is said until `reached`.
  void readUntil(const std::string& scene, const std::function<bool()>& reached,
                 const std::function<void()>& onEachPage = {});
  void winAndGoHome(int stageId);

  TestPlayer player{*this};
  /// Of the party, at the last victory.
  int knockedOut = 0;

 private:
  bool japanese_;
};

}  // namespace test
