/*
 * Converts points between world space, screen pixels and viewport shares, and builds the camera's
 * matrices. The viewport calls go through their screen counterparts, so the perspective maths sits
 * in worldToScreenPoint and screenToWorldPoint, which must stay inverses of each other. Both work
 * from the object's position and rotation instead of the matrices.
 */
#include <cmath>

#include "engine/physics/raycast.hpp"
#include "engine/scene/components.hpp"
#include "engine/scene/object.hpp"

namespace engine {

Mat4 Camera::viewMatrix() const {
  // The camera's own scale never distorts the view.
  return Mat4::trs(object().position(), object().rotation(), Vec3::one()).inverse();
}

Mat4 Camera::projectionMatrix() const { return Mat4::perspective(fieldOfView, aspect(), nearClip, farClip); }

float Camera::tanHalfFov() const {
  // Hundreds of markers project themselves every frame through a field of view that rarely
  // changes.
  if (!(tanHalfFovOf_ == fieldOfView)) {
    // The cached key starts as NaN, which equals nothing, so the first call computes. A field of
    // view of 60 gives tan(30 degrees), about 0.577.
    tanHalfFov_ = std::tan(fieldOfView * kDeg2Rad * 0.5f);
    tanHalfFovOf_ = fieldOfView;
  }
  return tanHalfFov_;
}

Vec3 Camera::worldToScreenPoint(Vec3 world) const {
  Vec3 c = object().rotation().inverse() * (world - object().position());
  float t = tanHalfFov();
  float z = c.z;
  // Avoids dividing by zero for a point level with the camera. The returned z keeps its sign:
  // behind the camera it is negative and x and y come out mirrored, so callers should test z
  // first.
  float div = (z == 0) ? 1e-20f : z;
  float nx = c.x / (div * t * aspect()), ny = c.y / (div * t);
  return {(nx + 1) * 0.5f * static_cast<float>(pixelWidth), (ny + 1) * 0.5f * static_cast<float>(pixelHeight), z};
}

Vec3 Camera::screenToWorldPoint(Vec3 screen) const {
  float t = tanHalfFov();
  float nx = 2 * screen.x / static_cast<float>(pixelWidth) - 1;
  float ny = 2 * screen.y / static_cast<float>(pixelHeight) - 1;
  Vec3 c{nx * screen.z * t * aspect(), ny * screen.z * t, screen.z};
  return object().position() + object().rotation() * c;
}

Ray Camera::screenPointToRay(Vec3 screen) const {
  // Any positive depth gives the same direction; depth 0 would give the camera's own position and
  // no direction.
  Vec3 far = screenToWorldPoint({screen.x, screen.y, 1});
  return Ray(object().position(), far - object().position());
}

Vec3 Camera::screenToViewportPoint(Vec3 s) const {
  return {s.x / static_cast<float>(pixelWidth), s.y / static_cast<float>(pixelHeight), s.z};
}
Vec3 Camera::viewportToScreenPoint(Vec3 v) const {
  return {v.x * static_cast<float>(pixelWidth), v.y * static_cast<float>(pixelHeight), v.z};
}
Ray Camera::viewportPointToRay(Vec3 v) const { return screenPointToRay(viewportToScreenPoint(v)); }
Vec3 Camera::worldToViewportPoint(Vec3 w) const { return screenToViewportPoint(worldToScreenPoint(w)); }
Vec3 Camera::viewportToWorldPoint(Vec3 v) const { return screenToWorldPoint(viewportToScreenPoint(v)); }

}  // namespace engine
