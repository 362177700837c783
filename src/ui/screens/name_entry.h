// Naming a character from a grid of letters. Main thread only.
//
// The owner calls initialize(), the setters and setTouchEvent(), then update() every frame until it
// answers other than kEditing, then getName() and finalize().
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

struct STATUS;
class clsTouchEvent;

/// The mouse area of one cell of the grid.
struct clsTouchEvent_Name {
  std::shared_ptr<clsTouchEvent> event;
  int col;
  int row;
};

class clsNameEdit {
 public:
  enum Result : int { kEditing, kConfirmed, kCancelled };
  /// Values of `mode`.
  enum Mode : int { kWithRandomName, kWithoutRandomName };

  static constexpr std::size_t kNameSize = 64;
  static constexpr int kColumns = 15;
  static constexpr int kRows = 6;
  /// The row below the grid, whose only cell ends the entry.
  static constexpr int kEndRow = kRows;

  // Japanese has three ordinary tables and, once the story or a bill offers them, an index of
  // further groups: the kana with the kanji that names read with them, and other letters.
  static constexpr int kIndexTable = 3;
  static constexpr int kFirstGroupTable = 4;
  static constexpr int kTableCount = 54;
  static constexpr int kNoGroup = -1;

  static inline clsNameEdit* s_singleton = nullptr;

  ~clsNameEdit() { finalize(); }

  void initialize();
  void finalize();

  void setStatus(STATUS* named) { unit = named; }
  void setMode(int layout) { mode = layout; }
  void setDiathesisNo(int number) { diathesisNo = number; }
  // These two copy as many whole characters as fit into kNameSize bytes with a terminator.
  void setName(const char* text);
  void getName(char* out) const;
  void resetName();

  /// Loads the tables of the text language.
  void setTableFont();
  /// `out` needs five bytes. It is left empty when the table has no such character.
  void getTableFont(char* out, int fromTable, int column, int line) const;

  /// Registers the mouse areas, the cells' included. Call it after setMode.
  void setTouchEvent();
  void createTouchEvent();

  /// One frame of input and drawing. Returns a Result.
  int update();

  bool active = false;
  std::int32_t col = 0;
  std::int32_t row = 0;
  std::int32_t pos = 0;  ///< The cursor in the name, in characters.
  char name[kNameSize] = {};
  std::int32_t table = 0;
  std::int32_t group = kNoGroup;
  std::int32_t diathesisNo = 0;
  std::int32_t mode = kWithRandomName;
  STATUS* unit = nullptr;
  char tables[kTableCount][512] = {};
  std::vector<clsTouchEvent_Name> cells;

 private:
  /// The last place of a Japanese name.
  static constexpr int kLastJapanesePos = 7;

  void moveGridCursor();
  void moveNameCursor();
  bool mayMoveRight() const;
  void wrapGridCursor();
  void nextTable();
  void deleteCharacter();
  void leaveGroup();
  void pickRandomName();
  void chooseGroup();
  void typeJapanese();
  void typeEnglish();
  void putCharacter();

  bool isInGroup() const;
  bool cancelIsSilent() const;

  void draw() const;
  void drawName() const;
  void drawGrid() const;
  void drawCommands() const;
};

/// Character `n` of a UTF-8 text, counted from 0; empty when the text is shorter.
std::string_view characterAt(const char* text, int n);

/// The width of the text's first `n` characters; each that it lacks counts as 15, unscaled.
int getStrWidth_N(const char* text, int n, float scale);
