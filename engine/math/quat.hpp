// math/quat: unit quaternions for rotations.
//
// Euler angles (degrees) are applied z, then x, then y: fromEuler(x, y, z) == Ry * Rx * Rz.
// eulerAngles() reports each angle in 0..360. A positive turn about +y takes +z toward +x.
#pragma once

#include "engine/math/vec.hpp"

namespace engine {

struct Quat {
  float x = 0, y = 0, z = 0, w = 1;
  constexpr Quat() = default;
  constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

  static constexpr Quat identity() { return {0, 0, 0, 1}; }
  static Quat fromEuler(float xDeg, float yDeg, float zDeg);
  static Quat fromEuler(Vec3 deg) { return fromEuler(deg.x, deg.y, deg.z); }
  static Quat angleAxis(float deg, Vec3 axis);
  // Rotation whose +z points along forward and whose +y is as close to up as possible.
  static Quat lookRotation(Vec3 forward, Vec3 up = Vec3::up());
  static Quat fromToRotation(Vec3 from, Vec3 to);
  static Quat slerp(Quat a, Quat b, float t);  // t clamped to 0..1
  static Quat lerp(Quat a, Quat b, float t);   // normalised lerp, t clamped
  // Angle in degrees between two rotations.
  static float angle(Quat a, Quat b);
  static float dot(Quat a, Quat b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }

  Vec3 eulerAngles() const;  // degrees, each in 0..360
  Quat inverse() const { return {-x, -y, -z, w}; }
  Quat normalized() const;
  Quat operator*(Quat o) const;
  Vec3 operator*(Vec3 v) const;  // rotates v
  // Same rotation (q and -q are equal) within a small angle.
  bool operator==(Quat o) const;
};

}  // namespace engine
