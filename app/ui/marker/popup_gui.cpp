#include "app/ui/marker/spritehiiri.hpp"

void Spritehiiri::onGui() {}
