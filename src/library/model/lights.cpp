/*
 * Keeps sixteen light records, four slots that each name one record by its index, and an ambient
 * colour, all as static state. Setters and getters for a single light go through record(), which
 * turns a light number into a place in masLight. Initialize gives the table its starting values
 * and switches the slots off. Until it runs the slots hold 0, which names the directional light.
 */
#include "library/model/lights.h"

#include <algorithm>

#include "library/model/math.h"

namespace {

constexpr int kDirectionalLight = -1;

bool isSlot(int slot) { return slot >= 0 && slot < VelLight::kSlotCount; }

bool isPointLight(int light) { return light >= 0 && light < VelLight::kPointLightCount; }

// Light 0 gives index 1 and light 14 gives 15, while -1, 15 or 200 give 0. The result is a valid
// index for any number, so record() needs no check of its own.
int recordIndex(int light) { return isPointLight(light) ? light + 1 : 0; }

VelLight::Light& record(int light) { return VelLight::masLight[recordIndex(light)]; }

void read(const VEC3& from, float* x, float* y, float* z) {
  *x = from.x;
  *y = from.y;
  *z = from.z;
}

void setUp(int light, const VEC3* vector, std::uint32_t colour, int on) {
  // Takes one byte of the colour as 0 to 1: 0xFF8000 gives 0 for red, 128 / 255 or about 0.5 for
  // green, and 1 for blue.
  const auto channel = [colour](int shift) { return (colour >> shift & 0xFF) / 255.0f; };
  VelLight::SetLightVector(light, vector);
  VelLight::Light& entry = record(light);
  entry.on = static_cast<std::uint8_t>(on);
  entry.ambient = gsZeroVector3;
  entry.diffuse = {channel(0), channel(8), channel(16)};
  entry.specular = gsOneVector3;
}

}  // namespace

void VelLight::Initialize() {
  std::ranges::fill(mas32UseLightIndex, kSlotOff);
  std::ranges::fill(mas32IsUpdate, 1);
  SetAmbientColor(1, 1, 1, 1);
  std::uint8_t index = 0;
  for (Light& light : masLight) {
    // `index` counts places in the table, 0 to 15, so a point light holds its light number plus
    // one. The vector and ambient fields are not named here and become zero.
    light = {.kind = kPoint,
             .index = index++,
             .on = 1,
             .diffuse = gsOneVector3,
             .specular = {0.5f, 0.5f, 0.5f},
             .attenuation = {0, 0.1f, 0}};
  }
  // Has to follow the loop, which has just made every record a point light.
  record(kDirectionalLight).kind = kDirectional;
  record(kDirectionalLight).vector = {0, 1, 0};
  mpCamera = nullptr;
  mu32ToonColor = 0xFFFF0000;
}

void VelLight::SetActiveLight(int slot, int light, bool on) {
  SetUpdateFlag(slot);
  if (isSlot(slot)) mas32UseLightIndex[slot] = on ? recordIndex(light) : kSlotOff;
}

bool VelLight::IsActiveLight(int slot) { return GetActiveLightIndex(slot) != kSlotOff; }

int VelLight::GetActiveLightIndex(int slot) {
  return isSlot(slot) ? mas32UseLightIndex[slot] : kSlotOff;
}

void VelLight::SetUpdateFlag(int slot) {
  if (isSlot(slot)) mas32IsUpdate[slot] = 1;
}

void VelLight::SetDirectionLight(const VEC3* direction, std::uint32_t colour, int on) {
  setUp(kDirectionalLight, direction, colour, on);
}

void VelLight::SetPointLight(int light, const VEC3* position, std::uint32_t colour, int on,
                             float attenuation) {
  // Without this check setUp would write the values for an unknown number over the directional
  // light.
  if (!isPointLight(light)) return;
  setUp(light, position, colour, on);
  SetLightAttribute(light, 0, attenuation, 0);
}

void VelLight::SetLightVector(int light, const VEC3* vector) {
  // A direction comes in as the way the light travels and is turned round for storage: {0, -1, 0},
  // straight down, is kept as {0, 1, 0}.
  record(light).vector = isPointLight(light) ? *vector : VEC3{-vector->x, -vector->y, -vector->z};
}

void VelLight::SetAmbientColor(float r, float g, float b, float a) {
  mf32AmbientR = r;
  mf32AmbientG = g;
  mf32AmbientB = b;
  mf32AmbientA = a;
}

void VelLight::GetAmbientColor(float* r, float* g, float* b, float* a) {
  read({mf32AmbientR, mf32AmbientG, mf32AmbientB}, r, g, b);
  *a = mf32AmbientA;
}

void VelLight::SetLightAmbient(int light, float r, float g, float b) {
  record(light).ambient = {r, g, b};
}

void VelLight::SetLightDiffuse(int light, float r, float g, float b) {
  record(light).diffuse = {r, g, b};
}

void VelLight::SetLightSpecular(int light, float r, float g, float b) {
  record(light).specular = {r, g, b};
}

void VelLight::GetLightAmbient(int light, float* r, float* g, float* b) {
  read(record(light).ambient, r, g, b);
}

void VelLight::GetLightDiffuse(int light, float* r, float* g, float* b) {
  read(record(light).diffuse, r, g, b);
}

void VelLight::GetLightSpecular(int light, float* r, float* g, float* b) {
  read(record(light).specular, r, g, b);
}

void VelLight::SetLightAttribute(int light, float a, float b, float c) {
  if (isPointLight(light)) record(light).attenuation = {a, b, c};
}

void VelLight::GetLightAttribute(int light, float* a, float* b, float* c) {
  // For any other number the three outputs keep what they held.
  if (isPointLight(light)) read(record(light).attenuation, a, b, c);
}
