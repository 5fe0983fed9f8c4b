// status/edition_slots: the six slots of the running edition, from its record.
#pragma once

#include <array>
#include <string>

#include "app/status/status_records.hpp"

// Each slot's address (a path on the maker's server) and its keys; slots the edition does
// not use point at the clock or carry keys that never occur.
struct Slot {
  std::string osoite;
  SlotinAvaimet avaimet;
};
std::array<Slot, 6> editionSlots();
