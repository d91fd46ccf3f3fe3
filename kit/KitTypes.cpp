#include "kit/KitTypes.h"

#include "engine/Templates.h"
#include "kit/Content.h"
#include "kit/Project.h"

void RegisterKitTypes() {
  using engine::ComponentRegistry;
  ComponentRegistry::Register<Content>("Content");
  ComponentRegistry::Register<SDSMask>("SDSMask");
  ComponentRegistry::Register<Project>("Project");
}
