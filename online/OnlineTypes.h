#pragma once
// Registers the online features' component types (their popups and managers) with the template
// registry and installs their seams.
void RegisterOnlineTypes();
