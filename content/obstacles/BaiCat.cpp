/*
 * Keeps one outline drawn around all the sand of a board. Every set-up and destruction of a sand
 * calls Rebuild, which first makes sure the outline exists and then redraws it from the live sand.
 * EmitSharedOutline can serve other blocks too, as it works only on the reference, template and
 * name it is given.
 */
#include "content/obstacles/BaiCat.h"

#include "board/design/LevelDesign.h"
#include "board/session/FieldAssistant.h"
#include "board/slots/Slot.h"
#include "kit/content/Content.h"

void EmitSharedOutline(engine::Ref<SlotRenderer>& shared, SlotRenderer* slotTemplate, const std::string& name) {
  // A present outline is kept as it is, so calling this at each set-up is cheap and makes no
  // second one.
  if (shared.IsPresent() || !slotTemplate) return;
  SlotRenderer* made = Content::Emit<SlotRenderer>(slotTemplate);
  if (!made) return;
  if (FieldAssistant::HasMain())
    if (engine::Transform* folder = FieldAssistant::main()->sceneFolder.get())
      made->transform()->SetParent(folder, false);
  made->transform()->localPosition = engine::Vector3::zero();
  made->transform()->localRotation = 0;
  shared = made;
  std::vector<int2> cells;
  if (SessionInfo* session = SessionInfo::current.get())
    if (const auto design = session->design())
      for (const SlotSettings& s : design->slots)
        if (const SlotContent* block = s.block(); block && block->name == name) cells.push_back(s.position);
  made->Rebuild(cells);
}

void DrawSharedOutline(engine::Ref<SlotRenderer>& shared, const std::vector<int2>& cells) {
  if (SlotRenderer* outline = shared.get()) outline->Rebuild(cells);
}

void BaiCat::EmitRenderer() { EmitSharedOutline(renderer, slotRenderer.get(), gameObject()->name); }

void BaiCat::Rebuild() {
  EmitRenderer();
  std::vector<int2> cells;
  for (BaiCat* sand : ILiveContent::GetAll<BaiCat>())
    if (!sand->destroying())
      if (Slot* s = sand->slot.get()) cells.push_back(s->position);
  DrawSharedOutline(renderer, cells);
}

void BaiCat::OnSetupByContentInfo(Slot* /*slot*/, SlotContent* /*info*/) { Rebuild(); }

void BaiCat::OnSetup(Slot* /*slot*/) { Rebuild(); }

engine::Routine BaiCat::Destroying() {
  // Redrawn before the wait, so the outline is updated when the destruction starts and not after
  // OneHitEnd.
  Rebuild();
  co_await OneHitEnd();
}
