/*
 * Turns a JSON object into a UI component on an object. addUiComponent picks the C++ type by name,
 * addBuilt fills a trial instance and then the attached one, and fill asks Reader for the fields
 * that type has. Reader checks a value's JSON type before storing it and throws with the type and
 * field name on a mismatch.
 */
#include "engine/ui/scene_fields.hpp"

#include <stdexcept>

#include "engine/ui/components.hpp"

namespace engine {

namespace {

using Json = nlohmann::json;

// Holds references only, so it must not outlive the type name and JSON it was made from.
struct Reader {
  const std::string& type;
  const Json& j;

  [[noreturn]] void fail(const char* field, const char* expected) const {
    throw std::runtime_error(type + "." + field + ": expected " + expected);
  }
  // A missing field and an explicit null both give nullptr, so the read overloads leave the
  // component's default in place.
  const Json* find(const char* field) const {
    auto it = j.find(field);
    return it == j.end() || it->is_null() ? nullptr : &*it;
  }
  void read(const char* field, bool& v) const {
    if (auto* f = find(field)) {
      if (!f->is_boolean()) fail(field, "true or false");
      v = f->get<bool>();
    }
  }
  void read(const char* field, int& v) const {
    if (auto* f = find(field)) {
      // A number written with a fraction, such as 2.0, is refused here, while the float overload
      // takes 24 as well as 24.5.
      if (!f->is_number_integer()) fail(field, "an integer");
      v = f->get<int>();
    }
  }
  void read(const char* field, float& v) const {
    if (auto* f = find(field)) {
      if (!f->is_number()) fail(field, "a number");
      v = f->get<float>();
    }
  }
  void read(const char* field, std::string& v) const {
    if (auto* f = find(field)) {
      if (!f->is_string()) fail(field, "a text");
      v = f->get<std::string>();
    }
  }
  void read(const char* field, Color& v) const {
    if (auto* f = find(field)) {
      if (!f->is_array() || (f->size() != 3 && f->size() != 4)) fail(field, "[r, g, b] or [r, g, b, a]");
      for (const auto& c : *f)
        if (!c.is_number()) fail(field, "numbers 0..1");
      // Three numbers mean an opaque colour: [1, 0, 0] becomes 1, 0, 0 with alpha 1.
      v = {(*f)[0].get<float>(), (*f)[1].get<float>(), (*f)[2].get<float>(),
           f->size() == 4 ? (*f)[3].get<float>() : 1.0f};
    }
  }
  void read(const char* field, ScreenRect& v) const {
    if (auto* f = find(field)) {
      if (!f->is_array() || f->size() != 4) fail(field, "[x, y, width, height]");
      for (const auto& c : *f)
        if (!c.is_number()) fail(field, "[x, y, width, height]");
      v = {(*f)[0].get<float>(), (*f)[1].get<float>(), (*f)[2].get<float>(), (*f)[3].get<float>()};
    }
  }
  void read(const char* field, TextAlignment& v) const {
    std::string name;
    read(field, name);
    // An absent field leaves name empty, so presence is tested again before parsing; otherwise
    // leaving the alignment out could count as a bad name.
    if (find(field) && !parseTextAlignment(name, v)) fail(field, "UpperLeft ... LowerRight");
  }
};

template <class T>
void fill(const Reader& r, T* c) {
  r.read("enabled", c->enabled);
  // The choice is made at compile time because each branch names members that the other component
  // types need not have.
  if constexpr (std::is_same_v<T, Canvas>) {
    r.read("sortOrder", c->sortOrder);
  } else if constexpr (std::is_same_v<T, UiRect>) {
    r.read("rect", c->rect);
  } else if constexpr (std::is_same_v<T, Panel>) {
    r.read("image", c->image);
    r.read("color", c->color);
    r.read("raycastTarget", c->raycastTarget);
  } else if constexpr (std::is_same_v<T, UiText>) {
    r.read("text", c->text);
    r.read("fontSize", c->fontSize);
    r.read("color", c->color);
    r.read("alignment", c->alignment);
    r.read("raycastTarget", c->raycastTarget);
  } else if constexpr (std::is_same_v<T, UiButton>) {
    r.read("interactable", c->interactable);
    r.read("color", c->color);
  } else if constexpr (std::is_same_v<T, ScrollView>) {
    r.read("verticalNormalizedPosition", c->verticalNormalizedPosition);
    r.read("contentHeight", c->contentHeight);
  }
}

template <class T>
Component& addBuilt(Object& o, const Reader& r) {
  T probe;
  fill(r, &probe);  // throws on a bad field before anything is attached
  T& c = o.add<T>();
  // Reads the same JSON the probe has just accepted, so the checks that passed there pass again.
  fill(r, &c);
  return c;
}

}  // namespace

const std::vector<std::string>& uiComponentTypes() {
  static const std::vector<std::string> types = {"Canvas", "UiRect", "Panel", "UiText", "UiButton", "ScrollView"};
  return types;
}

Component& addUiComponent(Object& o, const std::string& type, const Json& j) {
  // Without this check an array or a number would pass as a component with all defaults, since a
  // lookup by key in a non-object finds nothing.
  if (!j.is_object()) throw std::runtime_error(type + ": expected an object of fields");
  Reader r{type, j};
  // These names must match uiComponentTypes: a name listed there but not handled here would
  // register and then throw on loading.
  if (type == "Canvas") return addBuilt<Canvas>(o, r);
  if (type == "UiRect") return addBuilt<UiRect>(o, r);
  if (type == "Panel") return addBuilt<Panel>(o, r);
  if (type == "UiText") return addBuilt<UiText>(o, r);
  if (type == "UiButton") return addBuilt<UiButton>(o, r);
  if (type == "ScrollView") return addBuilt<ScrollView>(o, r);
  throw std::runtime_error("unknown UI component type '" + type + "'");
}

}  // namespace engine
