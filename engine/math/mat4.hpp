// math/mat4: 4x4 float matrices, column-major (m[col*4 + row]), acting on column vectors.
#pragma once

#include "engine/math/quat.hpp"
#include "engine/math/vec.hpp"

namespace engine {

struct Mat4 {
  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

  static Mat4 identity() { return {}; }
  static Mat4 translate(Vec3 t);
  static Mat4 rotate(Quat q);
  static Mat4 scale(Vec3 s);
  static Mat4 trs(Vec3 t, Quat r, Vec3 s);
  // Left-handed perspective projection looking along +z, to clip space with z in -1..1.
  static Mat4 perspective(float fovYDeg, float aspect, float nearZ, float farZ);

  float& at(int row, int col) { return m[col * 4 + row]; }
  float at(int row, int col) const { return m[col * 4 + row]; }
  Mat4 operator*(const Mat4& o) const;
  Vec4 operator*(Vec4 v) const;
  Vec3 multiplyPoint(Vec3 p) const;        // with perspective divide
  Vec3 multiplyPoint3x4(Vec3 p) const;     // affine
  Vec3 multiplyVector(Vec3 v) const;       // upper 3x3 only
  Mat4 inverse() const;                    // general inverse
  Mat4 transposed() const;
};

}  // namespace engine
