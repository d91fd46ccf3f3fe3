#pragma once
// Registers the level scripts' component types (the script runner, the pointer hand, the slot
// walker) with the template registry and the script actions with the action registry.
void RegisterScriptTypes();
