/*
 * Shows a list with views for just the cells in sight. ReloadData asks the delegate for the cell
 * sizes and turns them into offsets from the top; RefreshActiveCellViews then parks views that
 * left the range and asks the delegate for those that entered. A delegate can take its view from
 * GetCellView, which reuses a parked one of the same template or makes a new one, and notes it in
 * `made_` so the refresh can learn its template. The content object stays in place and the cells
 * move within it.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>

#include "engine/Templates.h"
#include "engine/ui/UIRect.h"

namespace engine {

Transform* ScrollView::content() {
  if (!content_.IsPresent()) {
    GameObject* go = GameObject::Create("Content", transform());
    auto* r = go->AddComponent<UIRect>();
    r->anchorMin = {0, 0};
    r->anchorMax = {1, 1};
    r->sizeDelta = {0, 0};
    content_ = go->transform();
  }
  return content_.get();
}

// Templates are matched by address. A reused view is only switched on again, so the delegate has
// to fill it for its new cell.
GameObject* ScrollView::GetCellView(const GameObject* cellTemplate) {
  for (auto it = parked_.begin(); it != parked_.end(); ++it)
    if (it->templ == cellTemplate && it->view.IsPresent()) {
      GameObject* go = it->view.get();
      parked_.erase(it);
      go->SetActive(true);
      made_.push_back({cellTemplate, go});
      return go;
    }
  if (!cellTemplate) return nullptr;
  GameObject* go = TemplateLibrary::Instantiate(cellTemplate, content());
  go->SetActive(true);
  made_.push_back({cellTemplate, go});
  return go;
}

float ScrollView::ViewportSize() const {
  if (viewportSizeOverride) return *viewportSizeOverride;
  auto* r = GetComponent<UIRect>();
  return r ? r->size().y : 0;
}

float ScrollView::ContentSize() const { return offsets_.empty() ? 0 : offsets_.back() + sizes_.back(); }

void ScrollView::SetScrollPosition(float position) {
  // Content shorter than the viewport gives 0 here, which pins the list to its top.
  const float most = std::max(0.f, ContentSize() - ViewportSize());
  scrollPosition_ = std::clamp(position, 0.f, most);
  RefreshActiveCellViews();
}

// Parks the view but leaves the entry in `active_`; the callers remove it.
void ScrollView::Recycle(Active& a) {
  if (!a.view.IsPresent()) return;
  a.view->SetActive(false);
  parked_.push_back({a.templ, a.view});
}

void ScrollView::ReloadData(float scrollPositionFactor) {
  for (auto& a : active_) Recycle(a);
  active_.clear();
  offsets_.clear();
  sizes_.clear();
  const int n = Delegate ? std::max(0, Delegate->GetNumberOfCells(*this)) : 0;
  float at = 0;
  for (int i = 0; i < n; ++i) {
    const float size = std::max(0.f, Delegate->GetCellViewSize(*this, i));
    offsets_.push_back(at);
    sizes_.push_back(size);
    // Spacing goes only between cells: sizes 10 and 20 with spacing 5 give offsets 0 and 15 and a
    // content size of 35.
    at += size + (i + 1 < n ? spacing : 0);
  }
  const float most = std::max(0.f, ContentSize() - ViewportSize());
  scrollPosition_ = most * std::clamp(scrollPositionFactor, 0.f, 1.f);
  RefreshActiveCellViews();
}

void ScrollView::RefreshActiveCellViews() {
  const float top = scrollPosition_, bottom = scrollPosition_ + ViewportSize();
  // Touching an edge counts as visible: with `top` at 100, a cell from 60 to 100 is kept.
  auto visible = [&](int i) { return offsets_[size_t(i)] + sizes_[size_t(i)] >= top && offsets_[size_t(i)] <= bottom; };
  // Cells that left the view go back to the pool.
  for (auto& a : active_)
    if (a.index >= NumberOfCells() || !visible(a.index)) Recycle(a), a.index = -1;
  // Recycled entries were marked with -1 and are erased here, after the loop, so it does not
  // change the vector it walks.
  std::erase_if(active_, [](const Active& a) { return a.index < 0; });
  for (int i = 0; i < NumberOfCells() && Delegate; ++i) {
    if (!visible(i)) continue;
    auto it = std::find_if(active_.begin(), active_.end(), [i](const Active& a) { return a.index == i; });
    if (it == active_.end()) {
      // Emptied first, so it holds only views handed out for this cell. A view the delegate got
      // elsewhere is kept with a null template.
      made_.clear();
      GameObject* view = Delegate->GetCellView(*this, i);
      if (!view) continue;
      const GameObject* templ = nullptr;
      for (auto& [t, v] : made_)
        if (v.get() == view) templ = t;
      if (view->transform()->parent() != content()) view->transform()->SetParent(content(), false);
      active_.push_back({i, view, templ});
      it = active_.end() - 1;
    }
    // Cells that stayed in view are placed again too, as their position depends on the scroll:
    // offset 300 at scroll position 250 gives y -50.
    if (auto* r = it->view->GetComponent<UIRect>()) {
      r->anchorMin = {0, 1};
      r->anchorMax = {1, 1};
      r->pivot = {0.5f, 1};
      r->sizeDelta = {0, sizes_[size_t(i)]};
      r->anchoredPosition = {0, -(offsets_[size_t(i)] - scrollPosition_)};
    }
  }
  // Cells that enter at the top were appended at the end; sorting keeps ActiveDataIndices
  // ascending.
  std::sort(active_.begin(), active_.end(), [](const Active& a, const Active& b) { return a.index < b.index; });
}

std::vector<int> ScrollView::ActiveDataIndices() const {
  std::vector<int> out;
  for (const auto& a : active_) out.push_back(a.index);
  return out;
}

GameObject* ScrollView::ActiveCell(int dataIndex) const {
  for (const auto& a : active_)
    if (a.index == dataIndex) return a.view.get();
  return nullptr;
}

void ScrollView::Update() {
  auto* r = GetComponent<UIRect>();
  if (!r) return;
  // Dragging upwards gives a positive step and so moves further down the list.
  if (const float dy = drag_.Step(*r); dy != 0) SetScrollPosition(scrollPosition_ + dy);
}

}  // namespace engine
