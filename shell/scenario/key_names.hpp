// scenario/key_names: the key names a script may press, the same that the desktop program
// hands the engine (key names in any case, keypad keys in brackets), so a typo in a script is
// an error rather than a key that nothing listens to.
#pragma once

#include <string_view>

namespace scenario {

bool isKeyName(std::string_view name);

}  // namespace scenario
