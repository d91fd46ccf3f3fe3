#pragma once
// Registers the game flow's component types with the template registry.
void RegisterFlowTypes();
