#pragma once
// Registers the retention features' component types (the notification banner) with the template
// registry and installs the retention hub as the flow's RetentionService.
void RegisterRetentionTypes();
