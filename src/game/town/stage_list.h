// Which stages a gate offers. An area is the stages that share id / 100.
#pragma once

#include <vector>

/// Which gate is open: 0 the story's, any other the one to the hidden stages.
inline int Dtype;
inline void Dungeon_type(int kind) { Dtype = kind; }
inline int Dungeon_gettype() { return Dtype; }

/// The areas that have a stage to offer, in the order of the campaign's stage table. It first
/// opens or closes the guests' stages.
std::vector<int> Dungeons_Set();
/// The rows of that table that the area offers.
std::vector<int> stagesOfArea(int area);

/// Opens the stage of each guest who can still join, and closes the others.
void Set_DlcDungeons();
/// 1 when the guest of that stage can join.
int Judge_DlcChrDat(int stageId);
