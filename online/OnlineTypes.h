#pragma once
// Registers the online features' component types and installs their seams.
void RegisterOnlineTypes();
