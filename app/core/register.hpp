// core/register: makes the application's behaviours known to the engine.
//
// Scene files name behaviours by type ("Muuttujat", "Testi"); scenarios dump and set their
// fields by name; each class's class-level fields return to their start values whenever a
// scene is created. Call once before the first scene is loaded (repeat calls do nothing).
#pragma once

void registerAppComponents();
