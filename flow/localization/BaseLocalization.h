#pragma once
// Base of every screen part that fills its labels from the language table when it starts
// (popups, panels, list cells). Labels of `txt_re_space` get the character spacing `Spacing`
// in the Latin-script languages; Japanese and Korean keep their own.
#include <string>
#include <tuple>
#include <vector>

#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/ui/Label.h"
#include "flow/localization/TextLocalization.h"

class BaseLocalization : public engine::Component {
 public:
  std::vector<TextLocalization> listTextLocalization;
  std::vector<engine::Ref<engine::Label>> txt_re_space;
  float Spacing = -10;

  static auto Fields() {
    using engine::Field;
    return std::tuple{Field("listTextLocalization", &BaseLocalization::listTextLocalization),
                      Field("txt_re_space", &BaseLocalization::txt_re_space),
                      Field("Spacing", &BaseLocalization::Spacing)};
  }

  void Start() override;
  // Fills the labels alone.
  void Localization();

  // Capitals of a UTF-8 text (Latin letters with their accents; other scripts stay as they are).
  static std::string ToUpper(const std::string& text);
};
