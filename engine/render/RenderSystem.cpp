/*
 * Draws one frame from start to end: it clears the screen, gathers and sorts the active renderers,
 * draws them through the main camera under their layers' mask clips, then draws the canvases and
 * takes a requested screenshot. Without a main camera the background is black and only the
 * canvases appear.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteMask.h"
#include "engine/ui/Canvas.h"

namespace engine {

void RenderSystem::DrawFrame() {
  Camera* camera = Camera::main();
  backend_.BeginFrame(camera ? camera->backgroundColor : Color::black(), Screen::width, Screen::height);

  if (camera) {
    struct Entry {
      int layer;
      int order;
      uint64_t creation;
      const Renderer* renderer;
    };
    std::vector<Entry> list;
    for (const Renderer* r : Renderer::All())
      if (!r->IsDestroyed() && r->isActiveAndEnabled())
        list.push_back({SortingLayers::IndexOf(r->sortingLayerName), r->sortingOrder, r->creationIndex(), r});
    // The creation number settles ties, so renderers of equal layer and order keep their places
    // from frame to frame although the registry's order shifts and std::sort is not stable.
    std::sort(list.begin(), list.end(), [](const Entry& a, const Entry& b) {
      if (a.layer != b.layer) return a.layer < b.layer;
      if (a.order != b.order) return a.order < b.order;
      return a.creation < b.creation;
    });
    // Renderers of a layer a mask cuts are drawn inside its rectangle.
    int layer = -1;
    std::optional<Rect> layerClip, current;
    for (auto& e : list) {
      if (e.layer != layer) {
        layer = e.layer;
        layerClip = SpriteMask::ClipFor(SortingLayers::NameAt(layer), *camera);
      }
      // The old clip is popped before the new one is pushed, so layer clips never nest, and
      // neighbouring layers with equal clips share one push.
      if (layerClip != current) {
        if (current) backend_.PopClip();
        if (layerClip) backend_.PushClip(*layerClip);
        current = layerClip;
      }
      e.renderer->Draw(backend_, *camera);
    }
    if (current) backend_.PopClip();
  }

  Canvas::DrawAll(backend_);

  // Taken after the canvases so the picture includes them; clearing the path limits a request to
  // one frame, whether or not the write succeeded.
  if (!screenshotPath_.empty()) {
    screenshotResult_ = backend_.SaveScreenshot(screenshotPath_);
    screenshotPath_.clear();
  }
  backend_.EndFrame();
}

}  // namespace engine
