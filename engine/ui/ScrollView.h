#pragma once
// A vertical list that builds only the cells in view. Its data source tells how many cells there
// are, how high each one is (cells have their own heights) and fills the cell for an index with
// a view taken from GetCellView (a recycled one of that template when there is one). Dragging
// the pointer up and down scrolls it; the object's UIRect is the viewport (give it a RectMask2D
// to clip the cells).
#include <optional>
#include <tuple>
#include <vector>

#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/ui/PointerDrag.h"

namespace engine {

class ScrollView;
class UIRect;

class ScrollViewDataSource {
 public:
  virtual ~ScrollViewDataSource() = default;
  virtual int GetNumberOfCells(ScrollView& view) = 0;
  virtual float GetCellViewSize(ScrollView& view, int dataIndex) = 0;
  // The cell view of a data index: view.GetCellView(template), filled.
  virtual GameObject* GetCellView(ScrollView& view, int dataIndex) = 0;
};

class ScrollView : public Component {
 public:
  float spacing = 0;
  ScrollViewDataSource* Delegate = nullptr;

  static auto Fields() { return std::tuple{Field("spacing", &ScrollView::spacing)}; }

  // A view of the template: a recycled one, or a new instance under the list's content.
  GameObject* GetCellView(const GameObject* cellTemplate);
  // Asks the data source again and rebuilds the cells in view; `scrollPositionFactor` 0 is the
  // top, 1 the bottom.
  void ReloadData(float scrollPositionFactor = 0);
  // Lays the cells out for the current scroll position.
  void RefreshActiveCellViews();

  float scrollPosition() const { return scrollPosition_; }
  void SetScrollPosition(float position);
  // Height of every cell and the spacing between them.
  float ContentSize() const;
  float ViewportSize() const;
  // While set, the viewport is taken to be that high (a list measuring all its cells).
  std::optional<float> viewportSizeOverride;

  int NumberOfCells() const { return int(offsets_.size()); }
  // Data indices of the cells now built, top to bottom.
  std::vector<int> ActiveDataIndices() const;
  GameObject* ActiveCell(int dataIndex) const;
  Transform* content();

  void Update() override;

 private:
  struct Active {
    int index;
    Ref<GameObject> view;
    const GameObject* templ;
  };
  struct Parked {
    const GameObject* templ;
    Ref<GameObject> view;
  };
  void Recycle(Active& a);
  std::vector<float> offsets_, sizes_;
  std::vector<Active> active_;
  std::vector<Parked> parked_;
  std::vector<std::pair<const GameObject*, Ref<GameObject>>> made_;  // view -> its template
  float scrollPosition_ = 0;
  Ref<Transform> content_;
  PointerDrag drag_;
};

}  // namespace engine
