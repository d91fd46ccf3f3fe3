#pragma once
// The board input's click mode while a booster chooses its slot: taps on the board then choose a
// slot for the running booster instead of matching. The scene's input hands every slot tap to
// Click (through Chooser); the boosters listen on `onClick`.
#include "board/session/ISlotChooser.h"
#include "kit/content/Event.h"

class Slot;

struct BoosterClicks {
  // Taps choose a slot while set.
  static inline bool clickMode = false;
  // Slot taps while in click mode.
  static inline Event<Slot*> onClick;

  // Turns the click mode on or off, and the scene's input with it.
  static void ChangeMode(bool click);
  // A slot tap: raised on `onClick` while in click mode.
  static void Click(Slot* slot) {
    if (clickMode) onClick.Invoke(slot);
  }
  // What the level's control hands its click-mode taps to: Click.
  static ISlotChooser& Chooser() {
    struct ToClick : ISlotChooser {
      void OnSlotChosen(Slot* slot) override { Click(slot); }
    };
    static ToClick chooser;
    return chooser;
  }
  // Click mode off, no listeners.
  static void Reset() {
    ChangeMode(false);
    onClick.Clear();
  }
};
