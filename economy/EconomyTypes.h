#pragma once
// Registers the economy's component types with the template registry.
void RegisterEconomyTypes();
