/*
 * Resolves a path of names to an object or a component on it. findPath splits the path, tries the
 * two-step OBJECT/Class form, then carries the set of everything reached so far from step to step.
 * Failures leave as PathError, so a returned match has an object.
 */
#include "engine/scene/name_walk.hpp"

#include <vector>

#include "engine/scene/scene.hpp"

namespace engine::inspect {

Component* componentOfClass(const Object& o, std::string_view cls) {
  for (auto& c : o.components())
    if (cls == c->typeName()) return c.get();
  return nullptr;
}

PathMatch findPath(const Scene& scene, std::string_view path) {
  const std::string whole(path);
  if (path.find('/') == std::string_view::npos) {
    Object* o = scene.find(whole);
    if (!o) throw PathError("unknown object '" + whole + "'");
    return {o, nullptr};
  }

  std::vector<std::string_view> steps;
  // Empty pieces are kept, so "A//B" yields "A", "" and "B", and the check below can reject it.
  for (size_t start = 0;;) {
    size_t slash = path.find('/', start);
    steps.push_back(path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start));
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  for (auto s : steps)
    if (s.empty()) throw PathError("empty step in '" + whole + "'");
  // "OBJECT/Class" names the component on the first OBJECT, as a single name does.
  if (steps.size() == 2)
    if (Object* o = scene.find(std::string(steps[0])))
      if (Component* c = componentOfClass(*o, steps[1])) return {o, c};

  // Starts from every object of the first name: if two are named A and only one has a child B,
  // "A/B" still resolves.
  std::vector<PathMatch> reached;
  for (auto& o : scene.objects())
    if (o->name == steps.front()) reached.push_back({o.get(), nullptr});
  if (reached.empty()) throw PathError("unknown step '" + std::string(steps.front()) + "' in '" + whole + "'");

  for (size_t i = 1; i < steps.size(); ++i) {
    std::vector<PathMatch> next;
    for (const PathMatch& m : reached) {
      if (m.component) continue;  // nothing lies below a component
      // A component wins over a child of the same name, which is then not followed from this
      // object.
      if (Component* c = componentOfClass(*m.object, steps[i])) {
        next.push_back({m.object, c});
        continue;
      }
      for (Object* ch : m.object->children())
        if (ch->name == steps[i]) next.push_back({ch, nullptr});
    }
    if (next.empty()) throw PathError("unknown step '" + std::string(steps[i]) + "' in '" + whole + "'");
    reached.swap(next);
  }
  // Ambiguity is judged only after the last step, so branches that died out on the way do not
  // count.
  if (reached.size() > 1)
    throw PathError("'" + whole + "' matches " + std::to_string(reached.size()) + " objects");
  return reached.front();
}

}  // namespace engine::inspect
