#include "kit/KitTypes.h"

#include "engine/Templates.h"

void RegisterKitTypes() {}
