// The pages of the status screen, which lie under a panel at x, y.
#pragma once

struct CHARACTER;
struct STATUS;

/// A window with a shaded band along its top.
void drawHeadedWindow(int x, int y, int w, int h);
/// A right-aligned window with one line.
void drawPageHint(int y, int text);
void drawPageHelp(const char* help);
/// The text that rates how fast a unit masters a weapon.
int masteryRankText(int growth);

void drawClassPage(int x, int y, const STATUS& unit, const CHARACTER* placed);
void drawMasteryPage(int x, int y, const STATUS& unit);
void runSkillPage(int x, int y, STATUS& unit, bool viewOnly);
void runPupilPage(int x, int y, const STATUS& unit, bool viewOnly);
