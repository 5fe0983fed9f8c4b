// math/vec: 2-, 3- and 4-component float vectors.
//
// Left-handed world: x right, y up, z forward. Equality is approximate (squared distance
// below 1e-10) because behaviours compare positions with "is (0, 0, 0)"; use exactEquals
// where bit equality matters.
#pragma once

#include <cmath>

namespace engine {

// Plain value type; arithmetic returns new vectors and only the compound assignments change one in
// place.
struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
  Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
  float sqrMagnitude() const { return x * x + y * y; }
  float magnitude() const { return std::sqrt(sqrMagnitude()); }
  // Not transitive: x = 0, 0.000008 and 0.000016 match their neighbours, but the two ends differ.
  // Don't rely on it for hashing or for grouping points.
  bool operator==(Vec2 o) const { return (*this - o).sqrMagnitude() < 1e-10f; }
  static float distance(Vec2 a, Vec2 b) { return (a - b).magnitude(); }
  static float dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator-() const { return {-x, -y, -z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  // No zero check: dividing by 0 gives infinities or NaN, which is why normalized() tests the
  // length first.
  constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
  Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
  Vec3& operator-=(Vec3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
  Vec3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
  // There is no range check; an index other than 0 or 1 means z.
  float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }
  float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
  float sqrMagnitude() const { return x * x + y * y + z * z; }
  float magnitude() const { return std::sqrt(sqrMagnitude()); }
  // Zero for vectors too short to normalise, as the behaviours expect.
  Vec3 normalized() const {
    float m = magnitude();
    // Callers such as Quat::angleAxis and Quat::lookRotation detect this exact zero to fall back
    // to identity.
    return m > 1e-5f ? *this / m : Vec3{};
  }
  bool operator==(Vec3 o) const { return (*this - o).sqrMagnitude() < 1e-10f; }
  // Has no tolerance, yet 0 and -0 still match and a NaN component never does.
  bool exactEquals(Vec3 o) const { return x == o.x && y == o.y && z == o.z; }

  static constexpr Vec3 zero() { return {0, 0, 0}; }
  static constexpr Vec3 one() { return {1, 1, 1}; }
  static constexpr Vec3 up() { return {0, 1, 0}; }
  static constexpr Vec3 down() { return {0, -1, 0}; }
  static constexpr Vec3 right() { return {1, 0, 0}; }
  static constexpr Vec3 left() { return {-1, 0, 0}; }
  static constexpr Vec3 forward() { return {0, 0, 1}; }
  static constexpr Vec3 back() { return {0, 0, -1}; }
  static float dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  // Order matters: cross(up, forward) is right, and swapping the arguments negates the result.
  // Parallel inputs give zero, which Quat::lookRotation checks for.
  static Vec3 cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static float distance(Vec3 a, Vec3 b) { return (a - b).magnitude(); }
  static Vec3 scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static Vec3 lerp(Vec3 a, Vec3 b, float t) {
    // Values past either end stop there. At t = 1 the result is a + (b - a), which can differ from
    // b by rounding.
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    return a + (b - a) * t;
  }
  // Runs past the ends: from 0 to 10, t = 1.5 gives 15.
  static Vec3 lerpUnclamped(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
  // Unsigned angle in degrees between two directions.
  static float angle(Vec3 a, Vec3 b) {
    // One root of the product replaces two separate lengths.
    float d = std::sqrt(a.sqrMagnitude() * b.sqrMagnitude());
    // A zero vector has no direction, so the angle is reported as 0 instead of dividing by 0.
    if (d < 1e-15f) return 0;
    float c = dot(a, b) / d;
    // Rounding can push the cosine of parallel vectors slightly past 1, where acos would return
    // NaN.
    c = c < -1 ? -1 : (c > 1 ? 1 : c);
    return std::acos(c) * 57.29578f;
  }
};

// Lets the factor be written first, as in 2.0f * v.
inline constexpr Vec3 operator*(float s, Vec3 v) { return v * s; }

// Holds only data; Mat4 supplies the product. w starts at 0, so a point needs w = 1 for a
// translation to move it.
struct Vec4 {
  float x = 0, y = 0, z = 0, w = 0;
  constexpr Vec4() = default;
  constexpr Vec4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
};

// RGBA colour, components 0..1.
struct Color {
  // The default is opaque white, and leaving out alpha also means opaque.
  float r = 1, g = 1, b = 1, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
  // Compares each component exactly, unlike the vectors' approximate equality.
  bool operator==(const Color&) const = default;
};

// Multiply degrees by this before sin or cos; kRad2Deg converts the other way.
inline constexpr float kDeg2Rad = 0.017453292f;
inline constexpr float kRad2Deg = 57.29578f;

}  // namespace engine
