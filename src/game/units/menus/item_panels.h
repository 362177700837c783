// Naming an item in a list, and the panels that describe one. Each call draws for one frame, on the
// menu level. Main thread only.
#pragma once

struct HABIT;
struct ITEM;
struct OBSTATUS;
struct stcItemDat;
struct stcMusicDat;

/// The item panel's page of residents, from 0.
inline int RISmode;

/// The modes of item_name.
enum ItemNameMode { kItemNamePlain, kItemNameDimmed, kItemNameWhite };

/// Draws an item's icon and its name in the colour of its rarity, or the word for an empty slot.
/// `team` is the side of the map unit that holds it. Returns 1 when the icon is a wide one.
int item_name(const ITEM* item, int x, int y, int depth, int mode, int team);
/// A table row's icon and name.
void mitem_name(const stcItemDat* row, int x, int y, int depth, int dim);
/// Returns 0 for a track that is not known yet. The row may be null.
int music_name(const stcMusicDat* row, int x, int y, int depth, int dim);

/// The name of a type of resident.
const char* habitName(int type);

/// The help bar with the item's description; a negative y means the bottom of the screen.
void item_help(const ITEM* item, int y, int depth);
/// The help bar with any text; a negative y means 159.
void mitem_help(const char* text, int y, int depth);

/// 442 x 77, with the residents. It reads the button that turns their pages.
void RenderItemStatus(const ITEM* item, int x, int y, int depth);
/// 203 x 77, without them.
void RenderItemStatus2(const ITEM* item, int x, int y, int depth);
/// One resident, 179 x 59.
void RenderHBstatus2(int x, int y, const HABIT* habit, int /*unused*/);
/// A senator's name over empty labels, 200 x 148.
void RenderOBStatus(const OBSTATUS* member, int x, int y, int depth);
