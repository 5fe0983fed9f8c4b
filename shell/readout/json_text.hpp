// inspect/json_text: JSON text for dump lines. Numbers print with %.9g so that a 32-bit
// float round-trips; integers print as integers.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace shell::inspect {

std::string toJsonText(const nlohmann::json& j);
std::string toJsonText(const nlohmann::ordered_json& j);

}  // namespace shell::inspect
