/*
 * Answers the page's scripts from the running engine: frame counts as plain integers, the rest as
 * JSON text. The text functions first check that an engine exists, then parse their arguments
 * without exceptions, and turn failures of the inspector into an "error" object. Their results
 * pass through one shared string, whose characters the caller reads after the call has returned.
 */
#include "shell/web/hooks.hpp"

#include <emscripten.h>

#include <exception>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/runtime/engine.hpp"
#include "shell/readout/gui_json.hpp"
#include "shell/readout/json_text.hpp"
#include "shell/readout/names.hpp"

namespace {

// Static, because a pointer into a local string would dangle as soon as the exported function
// returned.
std::string& reply() {
  static std::string r;
  return r;
}

const char* answer(std::string text) {
  reply() = std::move(text);
  return reply().c_str();
}

const char* failure(const std::string& message) {
  return answer(nlohmann::json({{"error", message}}).dump());
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE int maasto_frames() {
  engine::Engine* e = web::hookEngine();
  return e ? static_cast<int>(e->clock.frameCount()) : 0;
}

EMSCRIPTEN_KEEPALIVE int maasto_frames_drawn() { return web::hookFramesDrawn(); }

EMSCRIPTEN_KEEPALIVE const char* maasto_dump(const char* namesJson) {
  engine::Engine* e = web::hookEngine();
  if (!e) return failure("the program is not running");
  // With exceptions off, malformed text parses to a discarded value, which is not an array; a null
  // pointer, read as empty text, ends in the same error.
  const nlohmann::json names = nlohmann::json::parse(namesJson ? namesJson : "", nullptr, false);
  if (!names.is_array()) return failure("maasto_dump takes a JSON array of names");
  // Made an object at once, so that an empty array of names answers {} and not null.
  nlohmann::json values = nlohmann::json::object();
  for (const auto& n : names) {
    if (!n.is_string()) return failure("maasto_dump takes names as strings, not " + n.dump());
    try {
      values[n.get<std::string>()] = shell::inspect::readName(*e, n.get<std::string>());
    } catch (const std::exception& ex) {
      return failure(ex.what());
    }
  }
  return answer(shell::inspect::toJsonText(values));
}

EMSCRIPTEN_KEEPALIVE const char* maasto_set(const char* name, const char* valueJson) {
  engine::Engine* e = web::hookEngine();
  if (!e) return failure("the program is not running");
  const nlohmann::json value = nlohmann::json::parse(valueJson ? valueJson : "", nullptr, false);
  // Only text that fails to parse is refused here; a JSON null is a value and goes on to
  // writeName.
  if (value.is_discarded()) return failure(std::string("maasto_set takes a JSON value, not ") + (valueJson ? valueJson : "nothing"));
  try {
    shell::inspect::writeName(*e, name ? name : "", value);
  } catch (const std::exception& ex) {
    return failure(ex.what());
  }
  return answer("{}");
}

EMSCRIPTEN_KEEPALIVE const char* maasto_dump_gui() {
  engine::Engine* e = web::hookEngine();
  if (!e) return failure("the program is not running");
  return answer(shell::inspect::toJsonText(shell::inspect::drawListJson(e->gui.drawList())));
}

}  // extern "C"
