#pragma once
// "Popups/PopupRate": one to five stars; a rating of 4 or 5 marks the player as rated and opens
// the store page, a lower one thanks the player. The popup stays open until its close button.
#include <tuple>
#include <vector>

#include "engine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "flow/popups/Popup.h"

class PopupRate : public Popup {
 public:
  static constexpr const char* kTemplate = "Popups/PopupRate";

  std::vector<engine::Ref<engine::Image>> imgHighlightStars;
  std::vector<engine::Ref<engine::Button>> btnStars;
  engine::Ref<engine::Button> btnRate, btnClose;
  int rateStar = 0;

  static auto Fields() {
    using engine::Field;
    return std::tuple_cat(
        Popup::Fields(),
        std::tuple{Field("imgHighlightStars", &PopupRate::imgHighlightStars), Field("btnStars", &PopupRate::btnStars),
                   Field("btnRate", &PopupRate::btnRate), Field("btnClose", &PopupRate::btnClose)});
  }

  void Start() override;
  void OnSelectStar(int star);
  void OnRating();

 private:
  engine::Routine LightStars();
  engine::RoutineHandle lighting_;
};
