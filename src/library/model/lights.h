// The light table. It is only kept: this platform draws without lighting. Main thread only.
//
// Light numbers 0-14 are the point lights; any other number means the directional light.
#pragma once

#include <cstdint>

#include "engine/math/matrix.h"

class clsVelCameraBase;

class VelLight {
 public:
  static constexpr int kSlotCount = 4;
  static constexpr int kPointLightCount = 15;
  static constexpr int kSlotOff = -1;

  enum Kind : std::uint16_t { kDirectional, kPoint };

  struct Light {
    Kind kind;
    std::uint8_t index;
    std::uint8_t on;
    VEC3 vector;  ///< A position, or the direction towards the light.
    VEC3 ambient;
    VEC3 diffuse;
    VEC3 specular;
    VEC3 attenuation;
  };

  static void Initialize();

  static void SetActiveLight(int slot, int light, bool on);
  static bool IsActiveLight(int slot);
  /// The slot's index into masLight, or kSlotOff.
  static int GetActiveLightIndex(int slot);
  static void SetUpdateFlag(int slot);

  /// A colour has red in its lowest byte.
  static void SetDirectionLight(const VEC3* direction, std::uint32_t colour, int on);
  /// Ignores the directional light.
  static void SetPointLight(int light, const VEC3* position, std::uint32_t colour, int on,
                            float attenuation);
  static void SetLightVector(int light, const VEC3* vector);

  static void SetAmbientColor(float r, float g, float b, float a);
  static void GetAmbientColor(float* r, float* g, float* b, float* a);
  static void SetLightAmbient(int light, float r, float g, float b);
  static void SetLightDiffuse(int light, float r, float g, float b);
  static void SetLightSpecular(int light, float r, float g, float b);
  static void GetLightAmbient(int light, float* r, float* g, float* b);
  static void GetLightDiffuse(int light, float* r, float* g, float* b);
  static void GetLightSpecular(int light, float* r, float* g, float* b);
  /// The attenuation; both ignore the directional light.
  static void SetLightAttribute(int light, float a, float b, float c);
  static void GetLightAttribute(int light, float* a, float* b, float* c);

  static void SetCamera(clsVelCameraBase* camera) { mpCamera = camera; }
  static void SetToonShadeColor(std::uint32_t colour) { mu32ToonColor = colour; }
  static void SetToonShadeMode() {}
  static void Apply() {}

  static inline std::int32_t mas32UseLightIndex[kSlotCount];
  static inline std::int32_t mas32IsUpdate[kSlotCount];
  static inline float mf32AmbientR;
  static inline float mf32AmbientG;
  static inline float mf32AmbientB;
  static inline float mf32AmbientA;
  static inline Light masLight[1 + kPointLightCount];  ///< The directional light comes first.
  static inline clsVelCameraBase* mpCamera;
  static inline std::uint32_t mu32ToonColor;
};
