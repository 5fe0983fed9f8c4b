// places/register_lookups: installs the road and place-name lookups under the crosshair.
#pragma once

void registerRoadAndNameLookups();
