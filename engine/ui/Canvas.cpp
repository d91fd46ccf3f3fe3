#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/render/RenderBackend.h"
#include "engine/render/Screen.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/UIRect.h"

namespace engine {

namespace {
std::vector<Canvas*>& Registry() {
  static std::vector<Canvas*> all;  // in the order they were made
  return all;
}
// The walk runs for every graphic on each frame's drawing and each pointer test, so an object's
// components are looked at once: its graphics in their order, and the first rect, layout group
// and mask, as GetComponent finds them. The four kinds are apart: each derives from Component
// alone, so no component is two of them.
// A nested canvas drawn at its own order, found on the walk of the canvas above it.
struct Apart {
  Canvas* canvas;
  std::optional<Rect> clip;
};

void Visit(Transform* t, bool isCanvas, std::optional<Rect> clip, std::vector<Canvas::Item>& out,
           std::vector<Apart>* apart) {
  GameObject* go = t->gameObject();
  if (!go->activeInHierarchy() || go->IsDestroyed()) return;
  if (!isCanvas && apart)
    if (auto* c = go->GetComponent<Canvas>(); c && c->overrideSorting && !c->IsDestroyed() && c->isActiveAndEnabled()) {
      apart->push_back({c, clip});
      return;
    }
  UIRect* rect = nullptr;
  LayoutGroup* group = nullptr;
  RectMask2D* mask = nullptr;
  for (const auto& owned : go->components()) {
    Component* c = owned.get();
    if (c->IsDestroyed()) continue;
    if (auto* g = Component::Cast<Graphic>(c)) {
      if (g->enabled()) out.push_back({g, clip});
    } else if (auto* r = Component::Cast<UIRect>(c)) {
      if (!rect) rect = r;
    } else if (auto* l = Component::Cast<LayoutGroup>(c)) {
      if (!group) group = l;
    } else if (auto* m = Component::Cast<RectMask2D>(c)) {
      if (!mask) mask = m;
    }
  }
  if (isCanvas) rect = nullptr;  // the canvas places itself
  if (rect) rect->ApplyLayout();
  if (group && group->enabled()) group->Arrange();
  if (rect && mask && mask->enabled()) {
    Rect r = rect->GetScreenRect();
    clip = clip ? Intersection(*clip, r) : r;
  }
  for (Transform* child : t->children()) Visit(child, false, clip, out, apart);
}
}  // namespace

Canvas::Canvas() { Registry().push_back(this); }
Canvas::~Canvas() { std::erase(Registry(), this); }

float Canvas::scaleFactor() const {
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || Screen::width <= 0 || Screen::height <= 0) return 1;
  if (const std::optional<Scale>& s = scale_;
      s && s->screenWidth == Screen::width && s->screenHeight == Screen::height &&
      s->reference == referenceResolution && s->match == matchWidthOrHeight && s->fit == fitReference)
    return s->factor;
  const float ratioW = float(Screen::width) / referenceResolution.x;
  const float ratioH = float(Screen::height) / referenceResolution.y;
  // Blend the width and height ratios on a log scale, so that a match of 0.5 is fair to both.
  const float logW = std::log2(ratioW), logH = std::log2(ratioH);
  const float factor =
      fitReference ? std::min(ratioW, ratioH) : std::exp2(logW + (logH - logW) * Mathf::Clamp01(matchWidthOrHeight));
  scale_ = Scale{Screen::width, Screen::height, referenceResolution, matchWidthOrHeight, fitReference, factor};
  return factor;
}

Vector2 Canvas::size() const {
  float k = scaleFactor();
  return {float(Screen::width) / k, float(Screen::height) / k};
}

bool Canvas::isRootCanvas() const {
  if (!isActiveAndEnabled() || IsDestroyed()) return false;
  for (Transform* t = transform()->parent(); t; t = t->parent())
    for (const auto& c : t->gameObject()->components())
      if (auto* canvas = Component::Cast<Canvas>(c.get()); canvas && !c->IsDestroyed() && canvas->isActiveAndEnabled())
        return false;
  return true;
}

void Canvas::PlaceOnScreen() {
  Transform* t = transform();
  float k = scaleFactor();
  Vector3 centre{float(Screen::width) / 2, float(Screen::height) / 2, t->position().z};
  if (Transform* p = t->parent()) {
    Vector3 ps = p->lossyScale();
    t->localScale = {ps.x != 0 ? k / ps.x : k, ps.y != 0 ? k / ps.y : k, 1};
    t->SetRotation(0);
    t->SetPosition(centre);
  } else {
    t->localScale = {k, k, 1};
    t->localRotation = 0;
    t->localPosition = centre;
  }
}

void Canvas::Update() {
  for (Canvas* c : Registry()) {
    if (!c->isActiveAndEnabled() || c->IsDestroyed()) continue;
    if (c == this) EventSystem::Process();
    return;
  }
}

std::vector<Canvas::Item> Canvas::CollectAll() {
  std::vector<Canvas*> roots;
  for (Canvas* c : Registry())
    if (c->isRootCanvas()) roots.push_back(c);
  std::stable_sort(roots.begin(), roots.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  std::vector<Item> items;
  std::vector<Apart> apart;
  // The groups of items by order: the roots', then those of the canvases drawn apart, laid out
  // after the canvas above them.
  struct Group {
    int order;
    size_t begin, end;
  };
  std::vector<Group> groups;
  for (Canvas* c : roots) {
    c->PlaceOnScreen();
    const size_t begin = items.size();
    Visit(c->transform(), true, std::nullopt, items, &apart);
    groups.push_back({c->sortingOrder, begin, items.size()});
  }
  for (size_t i = 0; i < apart.size(); ++i) {
    const Apart a = apart[i];
    const size_t begin = items.size();
    Visit(a.canvas->transform(), false, a.clip, items, nullptr);  // canvases inside it draw with it
    if (!a.canvas->receivesClicks)
      for (size_t k = begin; k < items.size(); ++k) items[k].raycast = false;
    groups.push_back({a.canvas->sortingOrder, begin, items.size()});
  }
  if (apart.empty()) return items;
  std::stable_sort(groups.begin(), groups.end(), [](const Group& a, const Group& b) { return a.order < b.order; });
  std::vector<Item> sorted;
  sorted.reserve(items.size());
  for (const Group& g : groups) sorted.insert(sorted.end(), items.begin() + long(g.begin), items.begin() + long(g.end));
  return sorted;
}

void Canvas::DrawAll(RenderBackend& backend) {
  std::optional<Rect> current;
  for (auto& item : CollectAll()) {
    if (item.clip != current) {
      if (current) backend.PopClip();
      if (item.clip) backend.PushClip(*item.clip);
      current = item.clip;
    }
    item.graphic->DrawUI(backend);
  }
  if (current) backend.PopClip();
}

}  // namespace engine
