// scene/name_walk: finds a scene object, or a component on it, by a path of names.
//
// "A/B/C" starts at any object named A and steps down to a child named B, then C. A step that
// names a component class on the object before it ("Vaarorinne/Testi") is that component and
// must be the last step; otherwise it is a child. A single name, alone or followed by a
// component of that object ("Text/UiText"), is the first object of that name, as the scene
// finds it. Any longer path that reaches more than one object, or none, is an error that says
// so (the count, or the step that matched nothing).
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {
class Component;
class Object;
class Scene;
}  // namespace engine

namespace engine::inspect {

struct PathError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct PathMatch {
  Object* object = nullptr;        // the object reached (the component's object when one is named)
  Component* component = nullptr;  // set when the last step named a component
};

// Throws PathError.
PathMatch findPath(const Scene& scene, std::string_view path);

// The component of exactly this class name on the object; null when none.
Component* componentOfClass(const Object& o, std::string_view cls);

}  // namespace engine::inspect
