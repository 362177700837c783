// What monsters, and the allies who can, become when they turn into weapons. Keyed by family:
// the base id of the class whose look the unit wears.
#pragma once

#include "records/id_range.h"
#include "records/ids/classes.h"
#include "records/ids/items.h"
#include "records/kinds.h"

namespace form {

struct ByFamily {
  int family;
  int value;
};

inline constexpr ByFamily kWeaponItems[] = {
    {cls::kTobin, item::kLittleChopper},    {cls::kPip, item::kPopGun},
    {cls::kBramble, item::kLecternPointer}, {cls::kSorrel, item::kVixenPistol},
    {cls::kQuill, item::kQuillBow},         {cls::kMarrow, item::kBoneCane},
    {cls::kOdile, item::kSwanAxe},          {cls::kTansy, item::kPetalBlade},
    {cls::kMorel, item::kElderMortar},      {cls::kFenn, item::kWolfBlade},
    {cls::kBriony, item::kDryadBlade},      {cls::kAldous, item::kAldousWeapon},
    {cls::kGuestFirst, item::kYardstick},   {cls::kTamsin, item::kGreatNeedle},
    {cls::kDormouse, item::kBedpostStaff},  {cls::kWisp, item::kWispGun},
    {cls::kThornhound, item::kHoundSpear},  {cls::kMothling, item::kMothBlade},
    {cls::kStoneback, item::kMenhirSpear},  {cls::kPuffcap, item::kPuffcapWeapon},
    {cls::kGloamcat, item::kCrescentAxe},   {cls::kBarrowkin, item::kShroudBow},
    {cls::kReedpiper, item::kReedStaff},    {cls::kMossfrog, item::kFrogSpear},
    {cls::kDuskowl, item::kOwlBlade},       {cls::kWaxling, item::kWaxBow},
    {cls::kBellgolem, item::kBelfryBow},    {cls::kEmberdrake, item::kDrakeFists},
    {cls::kHoneybear, item::kHoneyGun},     {cls::kStarstag, item::kAntlerAxe},
    {cls::kStrawman, item::kStrawScythe},   {cls::kGlowhare, item::kHareMitts},
    {cls::kFoxfire, item::kFoxtailAxe},
};

/// The weapon type that a monster means to become, which the battle plans for.
inline constexpr ByFamily kPlannedTypes[] = {
    {cls::kAldous, kWeaponFist},     {cls::kDormouse, kWeaponStaff},
    {cls::kWisp, kWeaponGun},        {cls::kThornhound, kWeaponSpear},
    {cls::kMothling, kWeaponSword},  {cls::kStoneback, kWeaponSpear},
    {cls::kPuffcap, kWeaponGun},     {cls::kGloamcat, kWeaponAxe},
    {cls::kBarrowkin, kWeaponBow},   {cls::kReedpiper, kWeaponStaff},
    {cls::kMossfrog, kWeaponSpear},  {cls::kDuskowl, kWeaponSword},
    {cls::kEmberdrake, kWeaponFist}, {cls::kHoneybear, kWeaponGun},
    {cls::kStarstag, kWeaponAxe},    {cls::kStrawman, kWeaponAxe},
    {cls::kGlowhare, kWeaponFist},   {cls::kFoxfire, kWeaponGun},
};

/// A family that is not listed above takes the type of the first row that it lies below.
inline constexpr ByFamily kPlannedTypesBelow[] = {
    {cls::kDormouse, kWeaponStaff}, {cls::kPuffcap, kWeaponGun},    {cls::kReedpiper, kWeaponAxe},
    {cls::kDuskowl, kWeaponSword},  {cls::kEmberdrake, kWeaponBow}, {cls::kStrawman, kWeaponGun},
};

/// The looks that mark an item as a monster turned into a weapon: a multiple of ten within one
/// of these.
inline constexpr IdRange kWeaponLooks[] = {{3010, 3030}, {3610, 3670}, {4010, 4040}, {4410, 4440},
                                           {4810, 4860}, {5210, 5270}, {5610, 5630}};

}  // namespace form
