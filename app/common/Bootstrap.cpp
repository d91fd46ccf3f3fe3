#include "app/common/Bootstrap.h"

#include "engine/EngineTypes.h"
#include "kit/KitTypes.h"

void RegisterAllTypes() {
  static bool done = false;
  if (done) return;
  done = true;
  engine::RegisterEngineTypes();
  RegisterKitTypes();
}
