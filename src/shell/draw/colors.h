// The interface's named colours: red, green and blue, where 128 is full, and alpha up to 255.
// The number printers know COL_Ws, COL_Rs and COL_TS by their address, so a copy is not the same.
#pragma once

inline constexpr int COL_W[4] = {128, 128, 128, 255};
inline constexpr int COL_Ws[4] = {128, 128, 128, 255};  ///< White, with narrow digits.
inline constexpr int COL_Wh[4] = {128, 128, 128, 96};   ///< A dimmed icon.
inline constexpr int COL_W2[4] = {60, 50, 40, 255};
inline constexpr int COL_W3[4] = {64, 64, 64, 255};

inline constexpr int COL_R[4] = {128, 32, 32, 255};
inline constexpr int COL_R2[4] = {128, 48, 48, 255};
inline constexpr int COL_Rs[4] = {128, 64, 64, 255};  ///< Red, with narrow digits.
inline constexpr int COL_G[4] = {64, 128, 64, 255};
inline constexpr int COL_B[4] = {64, 64, 128, 255};
inline constexpr int COL_B2[4] = {32, 32, 64, 255};
inline constexpr int COL_C[4] = {64, 128, 128, 255};
inline constexpr int COL_Y[4] = {128, 128, 64, 255};
inline constexpr int COL_Yh[4] = {128, 128, 64, 128};
inline constexpr int New_R[4] = {128, 0, 0, 255};
inline constexpr int New_B[4] = {0, 0, 128, 255};

// Inks for light windows.
inline constexpr int COL_TS[4] = {20, 16, 8, 255};
inline constexpr int COL_TSh[4] = {32, 16, 12, 64};
inline constexpr int COL_Rw[4] = {64, 16, 16, 255};
inline constexpr int COL_Gw[4] = {16, 64, 16, 255};
inline constexpr int COL_Bw[4] = {16, 16, 64, 255};

// Boxes and backgrounds.
inline constexpr int COL_BL[4] = {0, 0, 0, 128};
inline constexpr int COL_BL2[4] = {0, 0, 0, 255};
inline constexpr int COL_aB[4] = {16, 16, 16, 224};
inline constexpr int COL_aBh[4] = {16, 16, 16, 112};
inline constexpr int COL_TXB[4] = {16, 16, 16, 255};
inline constexpr int COL_A1[4] = {32, 25, 11, 255};
inline constexpr int COL_hp[4] = {80, 96, 32, 255};
inline constexpr int COL_ITown[4] = {0, 0, 0, 255};

// The two ends of a gauge's gradient.
inline constexpr int COL_GAUGE1[8] = {128, 120, 50, 255, 58, 27, 16, 255};
inline constexpr int COL_GAUGE2[8] = {50, 120, 128, 255, 16, 27, 58, 255};

/// A colour for the drawers that take bytes: `Vel2d::Render(texture, ColorBytes(COL_W), ...)`.
class ColorBytes {
 public:
  explicit ColorBytes(const int* rgba) {
    for (int i = 0; i < 4; ++i) bytes_[i] = static_cast<unsigned char>(rgba[i]);
  }
  operator const unsigned char*() const { return bytes_; }

 private:
  unsigned char bytes_[4];
};
