#include "board/view/UIFocusRegister.h"

#include "board/view/UIFocus.h"

engine::Routine UIFocusRegister::Register(ItemID _id) {
  id = _id;
  while (!UIFocus::HasMain()) co_await engine::NextFrame();
  co_await engine::NextFrame();
  if (UIFocus* focus = UIFocus::main()) focus->RegisterFocusItem(id, gameObject());
}
