/*
 * Picks the renderer that matches `type` and copies the layer name and order to it once.
 */
#include "kit/ui/SetSortingLayer.h"

#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"

void SetSortingLayer::Start() {
  engine::Renderer* renderer = nullptr;
  switch (type) {
    case SortingLayerType::Mesh:
      renderer = GetComponent<engine::MeshRenderer>();
      break;
    case SortingLayerType::Sprite:
      renderer = GetComponent<engine::SpriteRenderer>();
      break;
    case SortingLayerType::Particle:
    case SortingLayerType::Trail:
      break;  // no particle or trail renderers to sort yet
  }
  // Null for Particle and Trail, and when the object lacks the chosen renderer; nothing is sorted
  // then.
  if (!renderer) return;
  renderer->sortingLayerName = sorting.layerName();
  renderer->sortingOrder = sorting.order;
}
