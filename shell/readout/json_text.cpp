/*
 * Writes a JSON value as compact text, with its own format for floating-point numbers. One
 * recursive template serves both JSON types: plain json gives its keys sorted, ordered_json in
 * insertion order.
 */
#include "shell/readout/json_text.hpp"

#include <cmath>
#include <cstdio>

namespace shell::inspect {
namespace {

template <class J>
void write(const J& j, std::string& out) {
  switch (j.type()) {
    case J::value_t::object: {
      out += '{';
      bool first = true;
      for (auto it = j.begin(); it != j.end(); ++it) {
        if (!first) out += ',';
        first = false;
        // Going through a JSON string adds the quotes and escapes.
        out += J(it.key()).dump();
        out += ':';
        write(it.value(), out);
      }
      out += '}';
      break;
    }
    case J::value_t::array: {
      out += '[';
      for (size_t i = 0; i < j.size(); ++i) {
        if (i) out += ',';
        write(j[i], out);
      }
      out += ']';
      break;
    }
    case J::value_t::number_float: {
      double v = j.template get<double>();
      // JSON has no infinity or NaN, so they are written as null.
      if (!std::isfinite(v)) {
        out += "null";
        break;
      }
      char buf[40];
      // The float 0.1 prints as 0.100000001, which reads back as the same float. A whole value
      // such as 2.0 prints as plain 2.
      std::snprintf(buf, sizeof buf, "%.9g", v);
      out += buf;
      break;
    }
    default:
      // Strings, integers, booleans and null. Invalid UTF-8 in a string value is replaced instead
      // of throwing.
      out += j.dump(-1, ' ', false, J::error_handler_t::replace);
  }
}

}  // namespace

std::string toJsonText(const nlohmann::json& j) {
  std::string out;
  write(j, out);
  return out;
}

std::string toJsonText(const nlohmann::ordered_json& j) {
  std::string out;
  write(j, out);
  return out;
}

}  // namespace shell::inspect
