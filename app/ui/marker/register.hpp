// ui/marker/register: the marker behaviour as a scene component type, its fields for the
// inspector and its class-level reset.
#pragma once

void registerMarkerComponents();
