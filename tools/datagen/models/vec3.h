// Points and directions of models and maps as they are authored: world units, y UP. The writers
// turn y over for the game.
#pragma once

#include <cmath>
#include <numbers>

namespace datagen {

inline constexpr double kDegree = std::numbers::pi / 180;

struct Vec3 {
  double x = 0, y = 0, z = 0;

  Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  Vec3 operator*(Vec3 o) const { return {x * o.x, y * o.y, z * o.z}; }
  Vec3 operator*(double by) const { return {x * by, y * by, z * by}; }

  double dot(Vec3 o) const { return x * o.x + y * o.y + z * o.z; }
  Vec3 cross(Vec3 o) const { return {y * o.z - z * o.y, z * o.x - x * o.z, x * o.y - y * o.x}; }
  double length() const { return std::sqrt(dot(*this)); }
  Vec3 unit() const { return length() > 0 ? *this * (1 / length()) : *this; }

  /// By degrees about z, then x, then y, as the game turns a part.
  Vec3 turned(Vec3 degrees) const {
    Vec3 v = *this;
    turn(v.x, v.y, degrees.z);
    turn(v.y, v.z, degrees.x);
    turn(v.z, v.x, degrees.y);
    return v;
  }

 private:
  static void turn(double& a, double& b, double degrees) {
    const double sine = std::sin(degrees * kDegree), cosine = std::cos(degrees * kDegree);
    const double turnedA = a * cosine - b * sine;
    b = a * sine + b * cosine;
    a = turnedA;
  }
};

}  // namespace datagen
