#pragma once
// A picture filling its UI rectangle; without a sprite, a plain rectangle of its colour.
// A filled image shows only `fillAmount` (0..1) of itself: a horizontal or vertical part from
// its fill origin, or a pie slice that sweeps from its fill origin.
#include <string>
#include <utility>

#include "engine/ui/Graphic.h"

namespace engine {

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

template <>
struct EnumNames<ImageType> {
  static constexpr bool defined = true;
  static constexpr std::pair<const char*, ImageType> names[] = {{"Simple", ImageType::Simple},
                                                                {"Filled", ImageType::Filled}};
};
template <>
struct EnumNames<FillMethod> {
  static constexpr bool defined = true;
  static constexpr std::pair<const char*, FillMethod> names[] = {
      {"Horizontal", FillMethod::Horizontal}, {"Vertical", FillMethod::Vertical}, {"Radial360", FillMethod::Radial360}};
};

class Image : public Graphic {
 public:
  std::string sprite;
  ImageType imageType = ImageType::Simple;  // fills only when Filled
  FillMethod fillMethod = FillMethod::Radial360;
  float fillAmount = 1;
  // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial360: 0 bottom, 1 right, 2 top, 3 left.
  int fillOrigin = 0;
  bool fillClockwise = true;

  void DrawUI(RenderBackend& backend) const override;

  static auto Fields() {
    return std::tuple_cat(
        Graphic::Fields(),
        std::tuple{Field("sprite", &Image::sprite), Field("imageType", &Image::imageType),
                   Field("fillMethod", &Image::fillMethod), Field("fillAmount", &Image::fillAmount),
                   Field("fillOrigin", &Image::fillOrigin), Field("fillClockwise", &Image::fillClockwise)});
  }

 private:
  void DrawPart(RenderBackend& backend, Rect local, Rect source, Color c) const;
  void DrawRadial(RenderBackend& backend, Rect local, float amount, Color c) const;
};

}  // namespace engine
