/*
 * Builds, combines, blends and reads back rotations. The blends first negate one input if needed,
 * since q and -q are the same rotation and the nearer one gives the shorter path. Rotating a
 * vector and inverse() both rely on unit length, so the builders and blends return unit
 * quaternions, but a product is not rescaled.
 */
#include "engine/math/quat.hpp"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

float wrap360(float deg) {
  float d = std::fmod(deg, 360.0f);
  // fmod keeps the sign, so -90 becomes 270. A tiny negative rounds to exactly 360 when 360 is
  // added, which the next test turns into 0.
  if (d < 0) d += 360.0f;
  if (d >= 360.0f) d -= 360.0f;
  return d == 0 ? 0.0f : d;  // no -0 in reports
}

// Expects a pure rotation as m[row][col]. Each branch divides by a component known to be large,
// which keeps s away from 0. A half turn about x has diagonal 1, -1, -1: the trace is -1, s is 4,
// and the result is x = 1, w = 0.
Quat fromMatrix(const float m[3][3]) {
  Quat q;
  float trace = m[0][0] + m[1][1] + m[2][2];
  if (trace > 0) {
    float s = std::sqrt(trace + 1.0f) * 2;
    q.w = 0.25f * s;
    q.x = (m[2][1] - m[1][2]) / s;
    q.y = (m[0][2] - m[2][0]) / s;
    q.z = (m[1][0] - m[0][1]) / s;
  } else if (m[0][0] > m[1][1] && m[0][0] > m[2][2]) {
    float s = std::sqrt(1.0f + m[0][0] - m[1][1] - m[2][2]) * 2;
    q.w = (m[2][1] - m[1][2]) / s;
    q.x = 0.25f * s;
    q.y = (m[0][1] + m[1][0]) / s;
    q.z = (m[0][2] + m[2][0]) / s;
  } else if (m[1][1] > m[2][2]) {
    float s = std::sqrt(1.0f + m[1][1] - m[0][0] - m[2][2]) * 2;
    q.w = (m[0][2] - m[2][0]) / s;
    q.x = (m[0][1] + m[1][0]) / s;
    q.y = 0.25f * s;
    q.z = (m[1][2] + m[2][1]) / s;
  } else {
    float s = std::sqrt(1.0f + m[2][2] - m[0][0] - m[1][1]) * 2;
    q.w = (m[1][0] - m[0][1]) / s;
    q.x = (m[0][2] + m[2][0]) / s;
    q.y = (m[1][2] + m[2][1]) / s;
    q.z = 0.25f * s;
  }
  return q.normalized();
}

}  // namespace

Quat Quat::fromEuler(float xDeg, float yDeg, float zDeg) {
  Quat qx = angleAxis(xDeg, Vec3::right());
  Quat qy = angleAxis(yDeg, Vec3::up());
  Quat qz = angleAxis(zDeg, Vec3::forward());
  return qy * qx * qz;
}

Quat Quat::angleAxis(float deg, Vec3 axis) {
  Vec3 a = axis.normalized();
  // Vec3::normalized returns exact zero for a too short axis, which gives no turn.
  if (a.sqrMagnitude() == 0) return identity();
  float half = deg * kDeg2Rad * 0.5f;
  float s = std::sin(half);
  return {a.x * s, a.y * s, a.z * s, std::cos(half)};
}

Quat Quat::lookRotation(Vec3 forward, Vec3 up) {
  Vec3 z = forward.normalized();
  if (z.sqrMagnitude() == 0) return identity();
  Vec3 x = Vec3::cross(up, z);
  if (x.sqrMagnitude() < 1e-12f) {
    // Looking straight along up: any perpendicular will do.
    x = Vec3::cross(std::fabs(z.y) < 0.9f ? Vec3::up() : Vec3::forward(), z);
  }
  x = x.normalized();
  // z and x are already unit length and perpendicular, so y needs no normalising. The matrix below
  // holds the three axes as its columns.
  Vec3 y = Vec3::cross(z, x);
  float m[3][3] = {{x.x, y.x, z.x}, {x.y, y.y, z.y}, {x.z, y.z, z.z}};
  return fromMatrix(m);
}

Quat Quat::fromToRotation(Vec3 from, Vec3 to) {
  Vec3 a = from.normalized(), b = to.normalized();
  float d = Vec3::dot(a, b);
  if (d > 1 - 1e-7f) return identity();
  // Opposite directions have a zero cross product, so an axis perpendicular to a is picked
  // instead. If a lies along right, that cross vanishes too and up is used.
  if (d < -1 + 1e-7f) {
    Vec3 axis = Vec3::cross(Vec3::right(), a);
    if (axis.sqrMagnitude() < 1e-6f) axis = Vec3::cross(Vec3::up(), a);
    return angleAxis(180, axis);
  }
  Vec3 c = Vec3::cross(a, b);
  // The cross product has length sin and d is cos, so normalising (cross, 1 + cos) gives the
  // half-angle quaternion without trigonometry. Right to up gives (0, 0, 1, 1), a 90 degree turn
  // about z. A zero input vector ends up as identity.
  Quat q{c.x, c.y, c.z, 1 + d};
  return q.normalized();
}

Quat Quat::slerp(Quat a, Quat b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  float d = dot(a, b);
  if (d < 0) {
    b = {-b.x, -b.y, -b.z, -b.w};
    d = -d;
  }
  // Nearly equal rotations make sin(theta) too small to divide by, and lerp is practically the
  // same there.
  if (d > 0.9995f) return lerp(a, b, t);
  float theta = std::acos(d);
  float s = std::sin(theta);
  float wa = std::sin((1 - t) * theta) / s, wb = std::sin(t * theta) / s;
  return Quat{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}.normalized();
}

Quat Quat::lerp(Quat a, Quat b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  if (dot(a, b) < 0) b = {-b.x, -b.y, -b.z, -b.w};
  return Quat{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}
      .normalized();
}

float Quat::angle(Quat a, Quat b) {
  // The dot product is the cosine of half the angle, hence the doubling below. The cap keeps acos
  // in its domain, and angles under about 0.16 degrees read as 0.
  float d = std::min(std::fabs(dot(a, b)), 1.0f);
  return d > 1 - 1e-6f ? 0 : std::acos(d) * 2 * kRad2Deg;
}

Vec3 Quat::eulerAngles() const {
  // Double precision and atan2 for x too: asin is ill-conditioned next to x = +-90, where
  // float error would otherwise grow into tenths of a degree.
  double qx = x, qy = y, qz = z, qw = w;
  double n = std::sqrt(qx * qx + qy * qy + qz * qz + qw * qw);
  if (n > 0) qx /= n, qy /= n, qz /= n, qw /= n;
  double r02 = 2 * (qx * qz + qw * qy), r12 = 2 * (qy * qz - qw * qx), r22 = 1 - 2 * (qx * qx + qy * qy);
  double r10 = 2 * (qx * qy + qw * qz), r11 = 1 - 2 * (qx * qx + qz * qz);
  double r00 = 1 - 2 * (qy * qy + qz * qz), r20 = 2 * (qx * qz - qw * qy);
  // This is |cos x|, never negative, so x comes out within 90 degrees of level. fromEuler(100, 0,
  // 0) therefore reads back as (80, 180, 180), the same rotation.
  double cx = std::sqrt(r02 * r02 + r22 * r22);
  double ex, ey, ez;
  if (cx > 1e-7) {
    ex = std::atan2(-r12, cx);
    ey = std::atan2(r02, r22);
    ez = std::atan2(r10, r11);
  } else {
    // Gimbal lock: the z turn folds into y.
    ex = r12 < 0 ? 1.5707963267948966 : -1.5707963267948966;
    ey = std::atan2(-r20, r00);
    ez = 0;
  }
  constexpr double kToDeg = 57.29577951308232;
  return {wrap360(static_cast<float>(ex * kToDeg)), wrap360(static_cast<float>(ey * kToDeg)),
          wrap360(static_cast<float>(ez * kToDeg))};
}

Quat Quat::normalized() const {
  float m = std::sqrt(x * x + y * y + z * z + w * w);
  if (m < 1e-20f) return identity();
  return {x / m, y / m, z / m, w / m};
}

// The right operand acts first: (a * b) * v equals a * (b * v).
Quat Quat::operator*(Quat o) const {
  return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
          w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

Vec3 Quat::operator*(Vec3 v) const {
  Vec3 u{x, y, z};
  // Equals q * v * inverse(q) for a unit q, with fewer multiplications. For 90 degrees about y and
  // v = +z, t * w is (1, 0, 0) and the last cross is (0, 0, -1), so the sum is +x.
  Vec3 t = Vec3::cross(u, v) * 2.0f;
  return v + t * w + Vec3::cross(u, t);
}

bool Quat::operator==(Quat o) const { return std::fabs(dot(*this, o)) > 1 - 1e-6f; }

}  // namespace engine
