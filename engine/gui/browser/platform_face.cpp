// The browser has no FreeType: its text is measured and drawn by stb_truetype.
#include "engine/gui/font_face.hpp"

namespace engine {

std::unique_ptr<FontFace> loadPlatformFace(const std::string& path) { return loadStbFace(path); }

}  // namespace engine
