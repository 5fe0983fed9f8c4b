// scene/components: the built-in components: renderers, colliders, 3D text, camera, light.
#pragma once

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/mat4.hpp"
#include "engine/math/vec.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/mesh.hpp"

namespace engine {

struct Ray;
struct RaycastHit;

// A renderer's material: a colour and a main texture named as a resource ("" = none).
struct Material {
  std::string name;
  std::string mainTexture;
  Color color;
};

class MeshRenderer : public Toggle {
 public:
  const char* typeName() const override { return "MeshRenderer"; }
  std::shared_ptr<Mesh> mesh;
  Material material;
};

class SpriteRenderer : public Toggle {
 public:
  const char* typeName() const override { return "SpriteRenderer"; }
  std::string sprite;  // resource name of the image; "" = none
  Color color;
  float pixelsPerUnit = 100;
  // The image point that sits at the object's position, as a share of its width and height
  // from the lower left: (0.5, 0) stands the image on the position.
  Vec2 pivot{0.5f, 0.5f};
};

class LineRenderer : public Toggle {
 public:
  const char* typeName() const override { return "LineRenderer"; }
  // Points as stored; in world space when useWorldSpace, else in the object's local space.
  std::vector<Vec3> points;
  bool useWorldSpace = true;
  float startWidth = 1, endWidth = 1;
  Material material;
  int positionCount() const { return static_cast<int>(points.size()); }
  void setPositionCount(int n) {
    const size_t count = n < 0 ? 0 : static_cast<size_t>(n);
    if (count == points.size()) return;
    points.resize(count);
    ++version;
  }
  void setPosition(int i, Vec3 p) {
    if (i < 0 || i >= positionCount()) return;
    Vec3& q = points[static_cast<size_t>(i)];
    if (q.x == p.x && q.y == p.y && q.z == p.z) return;
    q = p;
    ++version;
  }
  Vec3 getPosition(int i) const {
    return (i >= 0 && i < positionCount()) ? points[static_cast<size_t>(i)] : Vec3{};
  }
  // Monotonic counter bumped by every change that a renderer must pick up: setPosition and
  // setPositionCount bump it themselves; whoever writes `points` directly bumps it after.
  uint64_t version = 0;
};

class TextMesh : public Toggle {
 public:
  const char* typeName() const override { return "TextMesh"; }
  std::string text;
  float characterSize = 1;
  int fontSize = 0;
  Color color;
};

// A directional light, the scene's sun: it shines along its object's +z. Renderers may bake
// the light into what they draw of a mesh, so a light meant to stay put on the ground is
// placed under the same root as the terrain and turns with it.
class Light : public Toggle {
 public:
  const char* typeName() const override { return "Light"; }
  float ambient = 0.5f;  // share of the light that reaches faces turned away from it
};

// Colliders: ray casts hit only enabled colliders on active objects.
class Collider : public Toggle {
 public:
  // The on/off switch reads and writes the plain flag, but a change also tells the scene,
  // so that its ray-cast structure drops or takes the collider before the next cast
  // (`col.enabled = false`, `if (col.enabled)` work as on any other toggle).
  class Switch {
   public:
    explicit Switch(Collider& owner) : owner_(owner) {}
    Switch(const Switch&) = delete;
    Switch& operator=(const Switch& other) { return *this = bool(other); }
    Switch& operator=(bool on);
    operator bool() const { return owner_.Toggle::enabled; }

   private:
    Collider& owner_;
  };
  Switch enabled{*this};

  // Ray in world space; on a hit within maxDistance fills hit and returns true.
  virtual bool raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const = 0;
};

class MeshCollider : public Collider {
 public:
  const char* typeName() const override { return "MeshCollider"; }
  std::shared_ptr<Mesh> mesh;
  bool raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const override;
};

class SphereCollider : public Collider {
 public:
  const char* typeName() const override { return "SphereCollider"; }
  Vec3 center;        // local
  float radius = 0.5f;  // local, scaled by the largest axis of the object's scale
  bool raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const override;
};

class BoxCollider : public Collider {
 public:
  const char* typeName() const override { return "BoxCollider"; }
  Vec3 center;          // local
  Vec3 size{1, 1, 1};   // local
  bool raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const override;
};

// A perspective camera looking along its object's +z.
// Screen points are pixels, origin lower left, y up; z of a screen point is the depth
// along the view axis in world units. Viewport points are 0..1 on the same axes.
class Camera : public Toggle {
 public:
  const char* typeName() const override { return "Camera"; }
  float fieldOfView = 60;  // vertical, degrees
  float nearClip = 0.3f, farClip = 1000;
  // Screen size in pixels; the engine keeps these equal to the device screen.
  int pixelWidth = 1080, pixelHeight = 1920;
  Color background{0.55f, 0.7f, 0.85f, 1};
  // Distance haze toward the background colour: full (as far as the renderer lets it) this
  // many terrain radii beyond the terrain's centre.
  float hazeDepth = 2.5f;

  float aspect() const { return static_cast<float>(pixelWidth) / static_cast<float>(pixelHeight); }
  Mat4 viewMatrix() const;        // world -> camera (left-handed, +z forward)
  Mat4 projectionMatrix() const;  // camera -> clip

  Ray screenPointToRay(Vec3 screen) const;  // origin at the camera position
  Ray viewportPointToRay(Vec3 viewport) const;
  Vec3 worldToScreenPoint(Vec3 world) const;
  Vec3 worldToViewportPoint(Vec3 world) const;
  Vec3 screenToWorldPoint(Vec3 screen) const;  // screen.z = depth along the view axis
  Vec3 viewportToWorldPoint(Vec3 viewport) const;
  Vec3 screenToViewportPoint(Vec3 screen) const;
  Vec3 viewportToScreenPoint(Vec3 viewport) const;

 private:
  float tanHalfFov() const;
  mutable float tanHalfFov_ = 0, tanHalfFovOf_ = std::numeric_limits<float>::quiet_NaN();
};

}  // namespace engine
