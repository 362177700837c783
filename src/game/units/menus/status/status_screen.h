// A unit's status screen: its panel and, under that, one of five pages. Call it once a frame; it
// both draws and reads the keys that act on the page. Main thread only.
#pragma once

struct CHARACTER;
struct STATUS;

namespace status_page {
inline constexpr int kNone = 0;
inline constexpr int kClass = 1;
inline constexpr int kMastery = 2;
inline constexpr int kSkills = 3;
inline constexpr int kPupils = 4;
inline constexpr int kFifth = 5;
/// The page in RenderSTmode, which the player turns.
inline constexpr int kChosen = 10;
/// Added to a page: no cursor and no input. Alone, it gives just the panel.
inline constexpr int kViewOnly = 100;
}  // namespace status_page

/// The page that the player last turned to.
inline int RenderSTmode;
/// 1 while the second skill of a swap is being chosen. Cancel then belongs to this screen.
inline int Specialmode;

/// The cursor's row and the scroll of each page that has a list. They hold between openings.
struct StatusScroll {
  int RenderSTy, RenderSTy_;    ///< Of the skills.
  int RenderSTy2, RenderSTy2_;  ///< Of a swap's second skill.
  int RenderSToy, RenderSToy_;  ///< Of the pupils.
};
inline constinit StatusScroll statusScroll{};

/// The panel prints the values of `shown`, coloured against those of `base`. A map unit, if given,
/// takes the place of `base`. Returns RenderSTmode, or 0 when there is nobody to show.
int RenderStatus(int x, int y, int /*depth*/, STATUS* base, const STATUS* shown, int page,
                 int allowFifth, const CHARACTER* unit);

struct stcCharacterDat;

/// The class's aptitudes for equipment, 67 x 111. `overrides` may be null; of its eight entries,
/// those that are not 0 hold over the class's.
void pr_EQper(int x, int y, const stcCharacterDat* classRow, const int* overrides);
