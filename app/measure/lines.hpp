// measure/lines: the measurement line objects of the scene and small operations on them.
#pragma once

#include <vector>

#include "engine/math/vec.hpp"

class Testi;

namespace engine {
class LineRenderer;
class Object;
}  // namespace engine

namespace measure {

// "mittausviiva" + n (suora) or "mittausviivamaasto" + n, n = 1 ... viivamaara; null where absent.
engine::LineRenderer* suoraViiva(Testi& t, int n);
engine::LineRenderer* maastoViiva(Testi& t, int n);

void nayta(engine::LineRenderer* l, bool paalla);
void asetaPiste(engine::LineRenderer* l, int i, engine::Vec3 p);
void asetaLeveys(engine::LineRenderer* l, float leveys);
// The current line width: the distance ratio keeps lines the same size on screen.
float viivanLeveys(const Testi& t);

// World and model-root coordinates.
engine::Object& malli(const Testi& t);
engine::Vec3 malliin(const Testi& t, engine::Vec3 maailma);

}  // namespace measure
