// A chapter of the story played from town to town in one skin and language, every page of its
// scenes photographed on the way.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>

#include "support/play/play.h"
#include "support/play/skin_and_language.h"
#include "support/play/test_player.h"

namespace test {

/// For a made save: the chapters before this one started and finished, this one started with its
/// first stage listed at the gate, and what the earlier chapters and their lessons have opened.
void openChapter(int chapter, int firstStageGate);
/// For a made save, once the chapter is open: the classes that have joined beside the first five,
/// in that order, Pip's and Tobin's joinings remembered with them, the money, and everyone at the
/// level.
void gatherParty(std::initializer_list<int> joined, std::int64_t money, int level);
/// For a made save: the chapter finished, and each of its stages, whose gates are numbered on from
/// `firstStageGate`, listed, its opening and its ending seen.
void finishChapter(int chapter, int firstStageGate, int stages);

/// As the stage table remembers a stage won once, for the units that stand only before or after.
void countAWin(int stageId);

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
  /// `asItOpens` looks at the battle on its first frame.
  void begin(int stageId, const std::function<void()>& asItOpens = {});
  /// Plays the battle out, and reads the ending until `reached`. `onEachPage` looks at each page
  /// before it is turned.
  void winAndRead(int stageId, const std::function<bool()>& reached,
                  const std::function<void()>& onEachPage = {});
  /// Turns the pages of whatever is said until `reached`.
  void readUntil(const std::string& scene, const std::function<bool()>& reached,
                 const std::function<void()>& onEachPage = {});
  void winAndGoHome(int stageId);
  /// For winAndRead's `onEachPage`: from the second page on, which is when the camera has turned,
  /// whoever stands in the slot (a unit index) is in view.
  static std::function<void()> keepingInView(int slot);

  /// As continueFromSave, photographing nothing and reading past the homecoming: for a save made
  /// after what the test has read already.
  void resumeFromSave(bool newSkin, const std::function<void()>& prepare);
  /// From the town or from the gate's lists, by the gatekeeper's hidden paths, into a stage
  /// through its opening, and a look at the field, photographed as `<stageId>_gate_field`.
  void beginFromGate(int stageId);
  /// From the town where the party lodges, which it must be in, into the stage as `begin` goes.
  void beginFrom(int townId, int stageId);
  /// Points the cursor at the first unit of the class on the field and photographs it. Returns the
  /// unit, or kNoUnit, photographing nothing, when none stands there.
  int lookAt(int classId, const std::string& picture);
  /// Wins a chapter's last stage as winAndRead does, up to the save that the next chapter offers
  /// first, with no more than `downsAllowed` of the party knocked out. `onEachPage` looks at each
  /// page of its ending before it is turned.
  void winTheFinale(int stageId, int downsAllowed, const std::function<void()>& onEachPage = {});
  /// On the save that opens the chapter after this one: this one is finished and that one started.
  /// Photographs the save.
  void expectNextChapterSave(int chapter);
  /// After a victory that finds a hidden stage: takes the spoils and answers yes to the question
  /// that follows, which it photographs as `<hiddenStage>_question`.
  void acceptTheHiddenStage(int hiddenStage, int foundFlag);
  /// Then straight into it, as a victory with no ending left to read leads, until the party can
  /// move, and photographs the field unless told not to (a photograph takes a frame); the stage's
  /// opening waits for a visit from the gate.
  void goStraightInto(int hiddenStage, bool photographed = true);
  /// After a victory on the parent that meets none of its conditions: nothing is asked or found,
  /// and with no ending left to read the victory leads back to the gate, photographed as
  /// `<hiddenStage>_not_found`, and on to the town.
  void expectNothingFound(int hiddenStage, int foundFlag);
  /// Plays the parent's turns until a condition met during play takes the party on into the
  /// hidden stage, and then goes straight into it.
  void playInto(int hiddenStage, int maxTurns = 30);
  /// The striker walks up to the target over as many turns as that takes and strikes it once.
  void strikeOnce(int target, int striker);
  /// The same for the first of the base, sent out.
  void strikeOnce(int target);
  /// Sends out one who stands guard on the base, and ends turns until the hidden stages count the
  /// turn as `turn`: a turn cannot end with nobody out.
  void waitOutTurns(int turn);
  /// On a save screen: photographs its question, says yes and saves in the first row.
  void saveInFirstRow(const std::string& picture);
  /// On the save screen that ends a cycle: saves in the first row until the credits roll.
  void saveAndReachCredits(const std::string& picture);
  /// On the save screen that ends a cycle once the story has been cleared, which asks whose tale
  /// comes next: chooses the main story's, photographing the question unless `picture` is empty,
  /// and saves in the first row until the credits roll.
  void saveMainStoryAndReachCredits(const std::string& picture);

  TestPlayer player{*this};
  /// Of the party, at the last victory.
  int knockedOut = 0;

 private:
  bool japanese_;
};

/// A chapter read in the skin and the language of the scenario's parameter.
class SkinAndLanguageReading : public ChapterReading,
                               public testing::WithParamInterface<SkinAndLanguage> {
 protected:
  SkinAndLanguageReading() : ChapterReading(japanese()) {}

  static bool newSkin() { return std::get<0>(GetParam()); }
  static bool japanese() { return std::get<1>(GetParam()); }
};

}  // namespace test
