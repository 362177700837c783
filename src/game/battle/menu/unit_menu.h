// The command menu of the selected unit, and the lists of candidates that it hands to the modes it
// opens. Main thread only. A unit is an index into Bchr.
#pragma once

#include <cstdint>

#include "game/battle/menu/menu_state.h"

struct CHARACTER;

/// The values of CmdImpossible that forbid a command.
enum CommandBan { kBanMove = 41, kBanAttack, kBanSkills, kBanLift, kBanThrow };

/// Rebuilds ATsel, NGsel and AMDsel for the unit, those of other sides first.
void listCandidates(const CHARACTER& actor);
/// How many units it carries; negative when one of them is of another side.
int towerOn(const CHARACTER& unit);

/// One frame of amode::kUnitMenu.
void B_menu();
