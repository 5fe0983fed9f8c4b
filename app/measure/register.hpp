// measure/register: measurement fields for the scenario inspector.
#pragma once

void registerMeasureFields();
