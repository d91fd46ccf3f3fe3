#include "board/view/UIFocusRegister.h"

#include "board/view/UIFocus.h"

engine::Routine UIFocusRegister::Register(ItemID _id) {
  id = _id;
  while (!UIFocus::HasMain()) co_await engine::NextFrame();
  co_await engine::NextFrame();
  if (UIFocus* focus = UIFocus::main()) focus->RegisterFocusItem(id, gameObject());
}

void UIFocusRegister::OnClick() {
  // Only a spotlight on an element: a press during a slot spotlight leaves that one waiting.
  if (UIFocus::HasMain() && UIFocus::main()->highLightType == UIFocus::HighLightType::ID)
    UIFocus::main()->NoFocusOnItemWithID(id);
}
