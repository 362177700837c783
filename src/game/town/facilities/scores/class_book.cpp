// The score keeper's encyclopedia of class families, with a moving model of each.
#include <algorithm>
#include <vector>

#include "game/assembly/creation/class_unlocks.h"
#include "game/rules/campaign/campaign.h"
#include "game/rules/tables.h"
#include "game/rules/world_camera.h"
#include "game/town/facilities/counter.h"
#include "game/town/facilities/scores/books.h"
#include "game/town/title.h"
#include "game/units/objects/anim_object.h"
#include "library/anim/play_manager_3d.h"
#include "records/ids/classes.h"
#include "records/ids/sounds.h"
#include "records/tables/classes.h"
#include "shell/draw/depths.h"
#include "shell/game_config.h"
#include "shell/input/pad.h"
#include "shell/text/draw_text.h"
#include "texts/panels.h"
#include "texts/score_keeper.h"
#include "ui/menu_steps.h"

using namespace facility;
using namespace mouse_area;

namespace {

constexpr int kModelLevel = 10;
constexpr int kModelSequence = 1001;

/// The y of a model's feet, by its row's id less one.
constexpr int kModelHeights[] = {100, 100, 100, 100, 100, 100, 100, 100, 100, 100,
                                 100, 100, 100, 100, 100, 100, 100, 98,  100, 100,
                                 100, 100, 97,  103, 100, 100, 105, 95,  100, 95,
                                 100, 100, 92,  95,  95,  100, 103, 100, 100, 100};

// `row` points at the entry gGetZukanData returned and is kept for as long as the book is open. A
// family with 0 tiers stays in the list under a placeholder name, but has no article and no model.
struct Family {
  const stcZukanDat* row;
  int tiers;  ///< How many of its classes are recorded.
};

/// The book's opening, begun anew each time it opens.
struct ClassBook {
  std::vector<Family> families;
  ListCursor cursor;
  int tier = 0;  ///< Of the chosen family, counted from its first class.
};
ClassBook book;

/// The model beside the article. It lasts until another class is shown or the player leaves, when
/// it is destroyed.
struct ArticleModel {
  AO model;
  int modelClass = cls::kNoClass;
};
// Held apart from `book`, so the `book = {}` on opening does not touch it. Release it through
// dropModel, which calls destroy_ before the object is overwritten.
ArticleModel article;

int familyCount() { return static_cast<int>(book.families.size()); }
// 0 means either that the list is empty or that no class of the chosen family is recorded; callers
// treat both as nothing to show. The test for an empty list must come before the index.
int chosenTiers() { return book.families.empty() ? 0 : book.families[book.cursor.index()].tiers; }

// Counts matching entries without noting which classes they are. The book takes a count of 3 to
// mean the family's first three classes, since it reaches a tier by adding it to the row's class
// id. Entries with class id 0 are passed over before their family is looked up.
int recordedTiers(int classId) {
  return static_cast<int>(std::ranges::count_if(comd.Kdat, [=](const ClassRecord& record) {
    return record.classId != 0 && cls::family(record.classId) == cls::family(classId);
  }));
}

/// The Wayfarers come over from the first game; without that they are a secret until met.
bool isSecret(int classId) {
  return !isMor1SaveExist && cls::family(classId) == cls::kWayfarer &&
         std::ranges::count(comd.Kdat, classId, &ClassRecord::classId) == 0;
}

// kNoClass marks that no model is held, so a second call in a row destroys nothing.
// sDrawScoreKeeperZScore relies on this, calling it in every frame that has no article.
void dropModel() {
  if (article.modelClass != cls::kNoClass) article.model.destroy_();
  article.model = {};
  article.modelClass = cls::kNoClass;
}

void loadModel(int classId, int sizeNo) {
  dropModel();
  // Set before it is known whether the class has a player. If it has none, the early return below
  // still leaves the class marked as loaded, so the load is not tried again in every frame.
  article.modelClass = classId;
  article.model.set_anmfile2(classId);
  if (!article.model.player) return;
  article.model.player->mode2d = Anm::kOnScreen;
  article.model.player->SetDrawLevel(kModelLevel);
  article.model.screenLayer = Anm::kOnScreen;
  article.model.wantedSequence = kModelSequence;
  article.model.color(128, 128, 128, 128, 0);
  // Row ids start at 1 and the heights at 0, hence the -1: id 18 reads index 17, which is 98. The
  // clamp keeps an id of 0 or one past 40 inside the table by using its first or last height.
  const int y = kModelHeights[std::clamp<int>(sizeNo, 1, std::ssize(kModelHeights)) - 1];
  article.model.pos = {172, static_cast<float>(y), kInsetDepth};
  article.model.depthOffset = kInsetDepth;
  article.model.scale(1.2f, 1.2f, 0);
  article.model.facing = article.model.shownFacing = 180;
  article.model.setview(1);
}

void readTier() {
  // Left is tested first, so it wins when both directions arrive in the same frame.
  const int step = pushed(pad::kLeft) || clicked(kRecordLowerTier)     ? -1
                   : pushed(pad::kRight) || clicked(kRecordHigherTier) ? 1
                                                                       : 0;
  if (step != 0 && chosenTiers() > 1) {
    book.tier += step;
    answerInput(se::kCursor);
  }
  // Runs even without input, because the cursor may just have moved to a family with fewer tiers:
  // tier 3 is out of range in a family of 2. With no recorded tiers there is no range to wrap
  // into, so the value is left alone.
  if (chosenTiers() > 0) book.tier = wrapIndex(book.tier, chosenTiers());
}

void drawFamilies() {
  const int width = isJapanese() ? 121 : 139;
  const int x = (isJapanese() ? kRightEdge : 477) - width;
  drawListFrame(x, 12, width, kEncyclopediaList.rows, familyCount(), book.cursor);
  for (int row = 0; row < book.cursor.shown(familyCount(), kEncyclopediaList.rows); ++row) {
    const Family& family = book.families[book.cursor.top + row];
    const bool met = family.tiers > 0;
    writeFitted(x + 8, 17 + row * kRow, width - kPadding,
                met ? family.row->name : GetInProgramText(text::kUnknown), met ? MjCol : MjColh);
  }
  // The hint appears under the same condition on which readTier accepts a step, so the buttons are
  // shown just when they work.
  if (chosenTiers() <= 1) return;
  // The width makes the window end level with the list above: outside Japanese, x is 477 - 139 =
  // 338, so it is 139 wide.
  drawWindow(338, 172, x + width - 338, heightOf(1));
  draw_btn(344, 177, kTextDepth, 14, 14, COL_W, button_kind::kLeft, kMenuLevel);
  draw_btn(366, 177, kTextDepth, 14, 14, COL_W, button_kind::kRight, kMenuLevel);
  menu::write(388, 177, text::kOtherTierHint);
}

int genderText(int nameKind) {
  switch (nameKind) {
    case kGenderNone:
    case kGenderMale:
    case kDrawnMaleName: return text::kMale;
    case kGenderFemale:
    case kDrawnFemaleName: return text::kFemale;
    case kDrawnNeutralName: return text::kDoesNotApply;
    default: return kNoText;
  }
}

// The span from kTownMonsterFirst to kTownHumanoidLast, both ends included, is carved out and
// listed as human even where its ids reach kMonsterFirst.
bool isListedAsMonster(int classId) {
  const bool townHumanoid = classId >= cls::kTownMonsterFirst && classId <= cls::kTownHumanoidLast;
  return classId >= cls::kMonsterFirst && !townHumanoid;
}

// The title, kind and lines come from the family's row and stay the same across tiers. The gender
// and the name at the right come from `classId`, so they change with the tier; without a table
// entry for it they are left out.
void drawArticle(const stcZukanDat& row, int classId) {
  const int x = isJapanese() ? 12 : 3;
  const int width = isJapanese() ? 310 : 330;
  drawWindow(x, 12, width, 240);
  menu::write(x + 8, 17, row.name, MjColr);
  menu::write(x + 8, 34, isListedAsMonster(row.classId) ? text::kMonsterKind : text::kHumanKind);
  if (const stcCharacterDat* shown = JOBgetAD(classId)) {
    const int gender = genderText(shown->nameKind);
    if (gender != kNoText) menu::write(x + 8, 51, gender);
    writeEndingAt(x + width - 8, 17, shown->name, MjColb);
  }
  draw_window_line(x + 4, 108, kTextDepth, width - 8, kMenuLevel);
  int y = 115;
  for (const char* line : row.lines) {
    writeFitted(x + 8, y, width - kPadding, line);
    y += kRow;
  }
}

}  // namespace

void sDrawScoreKeeperZScore() {
  drawFamilies();
  if (chosenTiers() == 0) return dropModel();
  const stcZukanDat& row = *book.families[book.cursor.index()].row;
  // A family whose row holds class 40 shows class 42 at tier 2. readTier must have run first in
  // the frame, so that the tier fits the family the cursor is now on.
  const int classId = row.classId + book.tier;
  drawArticle(row, classId);
  // The model is reloaded only when the class shown changes; otherwise the same one carries on
  // from frame to frame.
  if (classId != article.modelClass) loadModel(classId, row.id);
  article.model.job2d_();
  article.model.render2();
  article.model.render(&BWadm, 0);
}

// Recorded tiers are counted once here and not again while the book is open. Secret families are
// left out altogether, so a list index is not a position in the table.
void openClassBook() {
  NewJob();
  book = {};
  for (int position = 0; position < gGetZukanDataCnt(); ++position) {
    const stcZukanDat* row = gGetZukanData(position);
    if (!isSecret(row->classId)) book.families.push_back({row, recordedTiers(row->classId)});
  }
}

bool runClassBook() {
  // The cursor moves before the tier is read, so the tier is wrapped against the newly chosen
  // family.
  book.cursor.follow(familyCount(), kEncyclopediaList);
  readTier();
  const bool left = cancelled();
  sDrawScoreKeeperZScore();
  // The model is dropped after the last draw. Dropped earlier, it would be loaded again by that
  // draw, because its class would no longer match, and would outlive the book.
  if (left) {
    answerInput(se::kCancel);
    dropModel();
  }
  return left;
}
