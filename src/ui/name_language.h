// Keeps the names in the campaign record in the current language. Names that the player gave keep
// the language that they were written in.
#pragma once

struct ITEM;
struct STATUS;

namespace LANGUAGE_CONVERSION {

/// Takes the name from the item table again, unless the item is to keep its own.
void changeItemName(ITEM* item);
// Null gives the current language.
int getNameLanguage_Chara(const STATUS* status);
int getNameLanguage_Item(const ITEM* item);
/// Types 1 to 6 are earned titles with texts of their own; any other leaves the words alone.
void setTitle(int type, STATUS* status);
/// Takes every name that comes from a table from its table again. The argument is not used.
void refreshNamesFromJob(int language = 0);

}  // namespace LANGUAGE_CONVERSION
