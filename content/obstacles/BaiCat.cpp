#include "content/obstacles/BaiCat.h"

#include "board/design/LevelDesign.h"
#include "board/session/FieldAssistant.h"
#include "board/slots/Slot.h"
#include "kit/content/Content.h"

void BaiCat::EmitRenderer() {
  if (renderer.IsPresent() || !slotRenderer) return;
  SlotRenderer* made = Content::Emit<SlotRenderer>(slotRenderer.get());
  if (!made) return;
  if (FieldAssistant::HasMain())
    if (engine::Transform* folder = FieldAssistant::main()->sceneFolder.get())
      made->transform()->SetParent(folder, false);
  made->transform()->localPosition = engine::Vector3::zero();
  made->transform()->localRotation = 0;
  renderer = made;
  // The design's sand: a block record of this content's name.
  std::vector<int2> cells;
  if (SessionInfo* session = SessionInfo::current.get())
    if (const auto design = session->design()) {
      const std::string& name = gameObject()->name;
      for (const SlotSettings& s : design->slots)
        if (const SlotContent* block = s.block(); block && block->name == name) cells.push_back(s.position);
    }
  made->Rebuild(cells);
}

void BaiCat::Rebuild() {
  EmitRenderer();
  SlotRenderer* outline = renderer.get();
  if (!outline) return;
  std::vector<int2> cells;
  for (BaiCat* sand : ILiveContent::GetAll<BaiCat>())
    if (!sand->destroying())
      if (Slot* s = sand->slot.get()) cells.push_back(s->position);
  outline->Rebuild(cells);
}

void BaiCat::OnSetupByContentInfo(Slot* /*slot*/, SlotContent* /*info*/) { Rebuild(); }

void BaiCat::OnSetup(Slot* /*slot*/) { Rebuild(); }

engine::Routine BaiCat::Destroying() {
  Rebuild();
  co_await OneHitEnd();
}
