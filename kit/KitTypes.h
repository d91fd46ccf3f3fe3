#pragma once
// Registers the kit's component types by name.
void RegisterKitTypes();
