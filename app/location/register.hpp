// location/register: the location balls' behaviour for scene files, and the own location's
// fields for the scenario inspector.
#pragma once

void registerLocation();
