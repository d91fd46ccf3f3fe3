#pragma once
// One label a screen fills from the language table: the key, the label, texts put before and
// after, and whether the whole is shown in capitals.
#include <string>
#include <tuple>

#include "engine/Fields.h"
#include "engine/ui/Label.h"

class TextLocalization {
 public:
  std::string key;
  engine::Ref<engine::Label> txt_Text;
  std::string textStart;
  std::string textEnd;
  bool isUpcaseText = false;

  static auto Fields() {
    using engine::Field;
    return std::tuple{Field("key", &TextLocalization::key), Field("txt_Text", &TextLocalization::txt_Text),
                      Field("textStart", &TextLocalization::textStart), Field("textEnd", &TextLocalization::textEnd),
                      Field("isUpcaseText", &TextLocalization::isUpcaseText)};
  }
};
