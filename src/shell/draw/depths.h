// The depths of the screen's 2D layers, from back to front: a larger depth is nearer. Each layer
// has one name; where two layers share a value by chance, their rows say so. A few places draw a
// step off a layer (a layer + 1, + 100) to lie just over or under it. Depths in the world (models,
// map faces and their offsets) are another matter.
#pragma once

// clang-format off
// Backdrops, behind the menus.
inline constexpr int kBackgroundDepth       =   100;  ///< The plain or painted background.
inline constexpr int kFarBackdropDepth      = 28888;  ///< The title's scene; the credits' black.
inline constexpr int kTownBackdropDepth     = 33555;  ///< The scene picture behind the town.
inline constexpr int kVictoryShadeDepth     = 46888;  ///< Dims the field while the spoils count up.
inline constexpr int kNearBackdropDepth     = 47777;  ///< The stage gate's scene; loading's black.
inline constexpr int kVictoryBackdropDepth  = 47888;  ///< The stage-clear banner's backdrop.
inline constexpr int kVictoryPictureDepth   = 47988;  ///< The picture beside the spoils.

// The menus: windows, what lies on them, their words and their pointers.
inline constexpr int kWindowDepth           = 48888;  ///< A menu's window.
inline constexpr int kOnWindowDepth         = 48898;  ///< Flat on a window: a bar, a rule, a gauge.
inline constexpr int kInsetDepth            = 48988;  ///< Bands, rules, panel frames; see below.
inline constexpr int kPanelFaceDepth        = 48998;  ///< A unit panel's face and level gauge.
inline constexpr int kOffMapFaceDepth       = 49038;  ///< The face on an off-map unit's panel.
inline constexpr int kUnderTextDepth        = 49888;  ///< Geo colours' words; the bonus gauge.
inline constexpr int kSaveShadeDepth        = 50000;  ///< The save menu's shade; it shows nothing.
inline constexpr int kDeveloperPictureDepth = 50000;  ///< Developer pages; the shade coincides.
inline constexpr int kTalkBandDepth         = 50888;  ///< The band behind a scrolling talk's lines.
inline constexpr int kTextDepth             = 51111;  ///< What a menu's window says.
inline constexpr int kPointerDepth          = 51211;  ///< The hand at a row; see below.
inline constexpr int kForecastTextDepth     = 51311;  ///< A forecast's words, over its boxes.
inline constexpr int kDefeatChoiceDepth     = 51611;  ///< The assembly's choice after a lost vote.
inline constexpr int kResidentDepth         = 51888;  ///< A resident's window, over item menus.
inline constexpr int kResidentInsetDepth    = 51988;  ///< Its rule and face.
inline constexpr int kOverTextDepth         = 52111;  ///< A step over kPointerDepth; see below.
inline constexpr int kNameEntryPointerDepth = 52222;  ///< The hand on the name entry's letters.

// What opens over the menus.
inline constexpr int kPopupDepth            = 53333;  ///< A box over the menus.
inline constexpr int kResidentTextDepth     = 54111;  ///< A resident's window's words.
inline constexpr int kDeveloperPanelDepth   = 55300;  ///< The developer viewers' panels.
inline constexpr int kPopupTextDepth        = 55555;  ///< What a box over the menus says.
inline constexpr int kSaveNoticeDepth       = 55565;  ///< The save menu's notices and questions.
inline constexpr int kSaveNoticeTextDepth   = 55575;  ///< What they say.
inline constexpr int kDeveloperCursorDepth  = 56300;  ///< The developer viewers' cursor.
inline constexpr int kStorageFullDepth      = 56555;  ///< The warning that no item slot is free.
inline constexpr int kPopupButtonDepth      = 57777;  ///< The button in a message box's corner.
inline constexpr int kSlotPointerDepth      = 61111;  ///< The hand at a slot, over a status screen.

// Over everything of the screen.
inline constexpr int kSkillNameDepth        = 64300;  ///< The window naming the skill in use.
inline constexpr int kCoveredSkillNameDepth = 65200;  ///< The same over a covering presentation.
inline constexpr int kMovieBackdropDepth    = 65200;  ///< Black around a movie; coincides.
inline constexpr int kTalkWindowBackDepth   = 65280;  ///< The talk window's sliding back piece.
inline constexpr int kTalkWindowDepth       = 65290;  ///< The talk's window.
inline constexpr int kSkillNameTextDepth    = 65290;  ///< The skill's name; coincides.
inline constexpr int kTalkDepth             = 65300;  ///< A talk's words, faces and choices.
inline constexpr int kMovieDepth            = 65300;  ///< A movie's picture; coincides.
inline constexpr int kFadeDepth             = 65300;  ///< A fade to or from a colour; coincides.
inline constexpr int kTouchAreaDepth        = 65300;  ///< Marks on mouse areas; coincides.
inline constexpr int kDeveloperTextDepth    = 65300;  ///< Developer viewers' words; coincides.
inline constexpr int kComboDepth            = 65400;  ///< The combo count and total damage.
inline constexpr int kSuspendDepth          = 65535;  ///< Black while the game is suspended.
// clang-format on

// kInsetDepth holds what lies on a window behind its words: heading bands, rules, the unit and
// item panels' frames and bars, the class book's figure, and the small windows laid on others (a
// list's title, the floor tally). A help line, which has nothing else on it, writes there too.
//
// kPointerDepth holds, besides the hand, what lies over a window's words: a crime badge, a gauge
// among the camp's options, the music preview's mark, the words of a box that is itself drawn at
// kTextDepth (a forecast's bonus line during a combo, a carried effect), an item's panel over a
// menu, and the banners at the screen's centre. kOverTextDepth lies over those: the facilities'
// hand, a mastery gauge on the status page, and the icon and words of the geo colour window that
// is drawn at kTextDepth.
