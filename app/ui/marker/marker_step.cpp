#include "app/ui/marker/spritehiiri.hpp"

void Spritehiiri::update() {}
void Spritehiiri::onGui() {}
