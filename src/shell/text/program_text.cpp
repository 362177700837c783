/*
 * Finds the game's texts by id in the string database, and separately binds a list of pointers
 * into a block of boot data. The list copies nothing, so its block has to outlive it. The text
 * language kept here selects the entry in tables that interleave both languages.
 */
#include "shell/text/program_text.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "shell/data/databases.h"

const char* InProgramText_List[kMaxListedTexts];
int InProgramText_Num;
const char* InProgramText_List_Data;

namespace {

constexpr char TextLanguage_None[] = "";
constexpr int kLanguages = 2;
/// The terminator and one spare byte follow each listed text.
constexpr std::size_t kTextTrailer = 2;

// Has to be 0 or 1: it is added to a row index as it is, and 2 would land in the next row.
int TextLanguage = 1;

}  // namespace

const char* GetInProgramText(int id) {
  const char* text =
      id > 0 && clsDatabaseManager::s_singleton ? databases().getString(id) : nullptr;
  return text ? text : TextLanguage_None;
}

const char* InProgramTxtDB_set(const void* data, std::size_t size) {
  ByteReader reader(bytesAt(data, size));
  const int count = std::min(reader.read<std::int32_t>(), kMaxListedTexts);
  reader.skip(sizeof(std::int32_t));
  const auto here = [&] { return static_cast<const char*>(data) + reader.position(); };

  InProgramText_List_Data = here();
  for (InProgramText_Num = 0; InProgramText_Num < count && reader.ok(); ++InProgramText_Num) {
    const std::size_t length = strnlen(here(), reader.remaining());
    // No terminator before the end of the data: the text is cut short and stays unbound.
    if (length == reader.remaining()) break;
    InProgramText_List[InProgramText_Num] = here();
    reader.skip(length + kTextTrailer);
  }
  return here();
}

// Keeps the count from InProgramTxtDB_set, so the new block must hold that many terminated texts,
// each with the same spare byte.
void InProgramTxtDB_set_Data(const char* texts) {
  InProgramText_List_Data = texts;
  for (int i = 0; i < InProgramText_Num; ++i) {
    InProgramText_List[i] = texts;
    texts += std::strlen(texts) + kTextTrailer;
  }
}

int GetTextLanguage() { return TextLanguage; }

void SetTextLanguage(int language) { TextLanguage = language; }

// Row 3 in language 1 is entry 3 * 2 + 1 = 7; with a width of 4, column 2 of it is 7 * 4 + 2 = 30.
int GetVecNum_TextLanguage(int row) { return row * kLanguages + TextLanguage; }

int GetVecNum_TextLanguage_Num(int row, int width, int column) {
  return GetVecNum_TextLanguage(row) * width + column;
}

int GetNum_TextLanguage_Num(int row, int width, int column) { return row * width + column; }
