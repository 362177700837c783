// The people of an item's town floors.
#pragma once

/// The explored item's slots of the child just born, and of the student just taught.
inline int ChildId;
inline int StudentId;

void SetItemTownChr();
void SaveItemTownChr();
void LoadItemTownChr();
