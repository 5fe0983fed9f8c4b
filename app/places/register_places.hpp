// places/register_places: the table loader as a scene component, the tables' and search's
// fields for the inspector, the loader's start from the status manager, and the class-level
// reset. registerPlacesComponents is safe to call more than once.
#pragma once

#include <nlohmann/json_fwd.hpp>

class Testi;

void registerPlacesComponents();

namespace paikat {
// The controller's table lengths as the scene sets them ("taulukkopituudet": {NAME: rows}).
void taulukkojenPituudet(Testi& t, const nlohmann::json& asetukset);
}  // namespace paikat
