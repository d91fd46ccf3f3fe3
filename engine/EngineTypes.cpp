#include "engine/EngineTypes.h"

#include "engine/Templates.h"

namespace engine {
void RegisterEngineTypes() {}
}  // namespace engine
