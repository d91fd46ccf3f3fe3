#pragma once
// A popup as a lower layer opens it when its class lives in a higher one, or when the game has no
// class for it yet: only the template it is made from. The popup's class derives from the entry
// (the shop from IShopPopup), so the opener and the class name one template;
// `BaseScene::OpenPopup<IShopPopup>()` opens it.
template <const char* Path>
class PopupEntry {
 public:
  static constexpr const char* kTemplate = Path;
  virtual ~PopupEntry() = default;
};
