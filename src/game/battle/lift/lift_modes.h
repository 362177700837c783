// The battle modes that lift and throw units. Battle_Main calls the current one once a frame.
#pragma once

/// amode::kLiftTarget.
void runLiftTarget();
/// amode::kThrowAim.
void runThrowAim();
/// amode::kThrowFlight: the flight and the landing.
void runThrowFlight();
/// amode::kMonsterWeapon: choosing the monster that becomes a weapon.
void runMonsterWeaponChoice();
