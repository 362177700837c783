// Bringing the program up and down, layer by layer: the platform, the window and the store client,
// the engine, the game. Main thread only.
//
// A program that embeds the game calls startUp, runs passes of a FrameLoop, and calls shutDown.
#pragma once

struct GLFWwindow;

// The process's exit status.
inline constexpr int kExitOrderly = 1;
inline constexpr int kExitFailed = -1;

/// Starts the game, runs it until the window closes, and returns the exit status.
int runProgram();

/// After false, whatever had started has been shut down again.
bool startUp();
/// Returns the exit status.
int shutDown();

/// The engine: OpenGL's entry points, the window's mode and the graphics managers.
class CSteamLib {
 public:
  static inline CSteamLib* s_singleton = nullptr;

  /// False when GLFW or GLEW cannot start.
  bool initialize();
  void finalize();
  /// False once the window has been asked to close.
  bool isMainLoop() const;

  /// Draws a spinning triangle, to try a context out.
  void beginScene() const;
  void endScene() const {}

  GLFWwindow* window = nullptr;
};

class CGame {
 public:
  static inline CGame* s_singleton = nullptr;

  bool initialize();
  /// Runs frames until the window is asked to close.
  void update();
  void finalize();
};

// Both always answer true.
bool SteamLibInitialize();
bool SteamLibFinalize();

bool gGameInit(GLFWwindow* window);
bool gGameMain();
void gGameFinalize();

/// Gives the desktop full-screen mode the monitor's size.
void initFullScreen(GLFWwindow* window);
