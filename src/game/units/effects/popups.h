// Numbers and messages that show for a while over the scene. Each is a job, and nothing shows when
// the job pool is full. Texts, colours and items are copied; a text that is too long is cut, and a
// null one is empty. Delays and durations are frames. Main thread only.
#pragma once

#include <cstdint>

struct ITEM;
struct WORLD_ADM;

/// How many popups keep the menus from taking input, and how many keep actions waiting.
inline int MES_HIDE;
inline int MES_HIDE2;
/// 1 for each line that a sliding strip has taken.
inline constexpr int kStripLines = 12;
inline int MES_LINE[kStripLines];

/// The styles of `damage`.
enum DamageStyle {
  kDamageHit = 0,
  kDamageHeal = 1,
  kDamageMiss = 2,
  kDamageRed = 3,
  kDamageSpGain = 4,
  kDamageStatUp = 5,  ///< For this and the next two the value picks a label.
  kDamageStatDown = 6,
  kDamageLabel = 7,
  kDamageHidden = 99,
};
// Added to a style.
inline constexpr int kDamageSpread = 100;  ///< For each level: a hit flies higher and further.
inline constexpr int kDamageRightward = 10000;
inline constexpr int kDamageStraightUp = 20000;

/// Shows the magnitude of `value` at x, y, z of the world.
void damage(int flags, long long value, const float* position, int delay, WORLD_ADM* camera);

/// As the x of a window: centre it. As the width of mesIT_call: fit it.
inline constexpr int kAutomatic = -1;

/// A window of one or two lines, as wide as they need.
void mes_call(int x, int y, int /*width*/, int lines, int frames, const int* colour,
              const char* text1, const char* text2, int delay);
/// An item's name followed by a text. Without an item, this and the next show nothing.
void mesIT_call(int x, int y, int width, int lines, int frames, const int* colour, const char* text,
                const ITEM* item, int delay);
/// An item's name over a text.
void mesIT_call2(int x, int y, int /*width*/, int /*lines*/, int frames, const int* colour,
                 const char* text, const ITEM* item, int delay);

/// The kinds of mes_call2 go up to 6. The one of game over stays until 2D effects are cancelled.
enum BannerKind { kBannerPlayerPhase, kBannerEnemyPhase, kBannerGameOver };
/// The frames after game over before a press leads back to the title.
inline constexpr int kGameOverFrames = 120;
/// A banner across the screen. It shows at once; `delay` only holds the menus longer.
void mes_call2(int kind, int delay);

enum StripMode { kStripFreeLine, kStripFirstLine };
/// A text that slides across the screen at `y`. The mode says which entry of MES_LINE it takes.
void mes_call3(int y, int delay, const char* text, int mode);

/// Takes a job that shows nothing and never ends.
void mes_Jhits(int count, const float* position, WORLD_ADM* camera);

/// A box of several lines, in a chain of such. It lives until its step is set to kClosing.
struct stcMesWk_DL {
  enum eSTEP : int { kWaiting, kRunning, kFinished, kClosing };
  static constexpr int kMaxLines = 8;

  std::int16_t x;
  std::int16_t y;
  std::int16_t width;
  std::int16_t height;
  std::int16_t frame;
  std::int16_t minimum;  ///< Frames before the button is heeded.
  std::int16_t duration;
  std::int16_t delay;
  std::int16_t lineCount;
  std::int32_t colour[4];
  stcMesWk_DL* next;  ///< Starts when this one finishes.
  stcMesWk_DL* previous;
  eSTEP step;
  std::uint8_t centre;
  std::int8_t waitButton;
  char lines[kMaxLines][64];
};

/// A waiting box, or null when the job pool is full. An x or y of 0 or less centres it.
stcMesWk_DL* gDLMes_Call(int x, int y, int duration, int minimum, int delay, int waitButton,
                         int centre, const int* colour, int lineCount, const char* const* lines);
/// Boxes that lose their place in a chain by it are closed.
void gDLMes_Link(stcMesWk_DL* first, stcMesWk_DL* follower);
/// kClosing reaches the following boxes too.
void gDLMes_SetStep(stcMesWk_DL* box, stcMesWk_DL::eSTEP step);
/// 1 when the box and all that follow it have finished.
int gDLMes_CheckEnd(const stcMesWk_DL* box);

// The jobs.
void D_job1(void* slot);
void mes_job(void* slot);
void mesIT_job(void* slot);
void mesIT_job2(void* slot);
void mes_job2(void* slot);
void mes_job3(void* slot);
void gDLMes_Job(void* slot);
inline void mes_Jhits_job(void* /*slot*/) {}
