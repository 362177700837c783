// The words that the game shows, by id.
#pragma once

#include <cstddef>

/// Never null: an id without a text gives an empty one. It stays valid for the life of the process.
const char* GetInProgramText(int id);

/// The boot data's own list of texts. It is bound, but GetInProgramText does not read it.
inline constexpr int kMaxListedTexts = 1500;
extern const char* InProgramText_List[kMaxListedTexts];
extern int InProgramText_Num;
extern const char* InProgramText_List_Data;

/// Binds as many of the file's texts as fit and are whole. Returns the byte after the last.
const char* InProgramTxtDB_set(const void* data, std::size_t size);
/// Binds the list to another block of as many texts.
void InProgramTxtDB_set_Data(const char* texts);

// Positions in tables that hold an entry for each of the two text languages.
int GetTextLanguage();
void SetTextLanguage(int language);
int GetVecNum_TextLanguage(int row);
int GetVecNum_TextLanguage_Num(int row, int width, int column);
int GetNum_TextLanguage_Num(int row, int width, int column);
