#pragma once
namespace engine {
// Registers the engine's own component types (renderers, camera, UI) by name.
void RegisterEngineTypes();
}  // namespace engine
