// startup/register_startup: makes the start-scene behaviours, the panel click handlers and
// the minor scripts known to the scene files and their fields to the inspector.
#pragma once

void registerStartupComponents();
