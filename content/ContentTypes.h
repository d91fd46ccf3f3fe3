#pragma once
// Registers the board contents' component types and reactions by name.
void RegisterContentTypes();
