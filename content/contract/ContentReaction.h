#pragma once
// The reactions of the board contents. Every one of them is suitable while at least one live
// content of its class exists, and handles all of them in one React: it visits the active slots
// in board order and steps the content of its class that each holds (ForEachOnBoard).
//
// ReactionTable lists every reaction of the catalogue with its type and priority; the kinds
// whose content is not on the board yet are registered as never-suitable placeholders under
// their names, so the running order is complete and the content that comes later replaces its
// placeholder by registering its reaction under the same name.
#include <string_view>
#include <vector>

#include "board/contents/Reaction.h"
#include "board/slots/Slot.h"
#include "kit/content/ILiveContent.h"

template <class T>
class ContentReaction : public Reaction {
 public:
  bool IsSuitable() override { return ILiveContent::Contains<T>(); }

 protected:
  // Calls `step` with the content of class T of every active slot (its current content), in the
  // order of the board.
  template <class F>
  static void ForEachOnBoard(F&& step) {
    std::vector<T*> found;
    for (const auto& [position, ref] : Slot::allActive)
      if (Slot* s = ref.get())
        if (T* content = ILiveContent::Cast<T>(s->GetCurrentContent())) found.push_back(content);
    for (T* content : found)
      if (engine::IsPresent(content)) step(content);
  }
};

struct ReactionEntry {
  std::string_view name;
  ReactionType type;
  int priority;
};

namespace ReactionTable {
// Every reaction of the board contents and of the board, the tap rule and the level scripts that
// run among them, in their running order for equal priorities.
const std::vector<ReactionEntry>& Entries();
const ReactionEntry* Find(std::string_view name);
// Registers a placeholder for every entry of the contents that no kind is registered under yet.
void RegisterPlaceholders();
}  // namespace ReactionTable
