#pragma once
// Registers every component type of every layer, so templates can name them.
void RegisterAllTypes();
