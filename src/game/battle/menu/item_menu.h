// The party's bag in battle, and the odds of stealing. Main thread only.
#pragma once

struct CHARACTER;

enum ItemMenuStep { kBrowseBag, kAskToStore };
/// An ItemMenuStep.
inline int selITmode;

/// One frame of amode::kItemList.
void selectItem();

/// The percent chance of stealing from an equipment slot or, from slot 4 on, a stat. `base` is what
/// the tool adds.
int thiefITEM(const CHARACTER* thief, const CHARACTER* target, int slot, int base);
