/*
 * Sets the bubble's text and ties the object's active state to its two clips.
 */
#include "kit/tutorial/SpeechBubble.h"

void SpeechBubble::Initialize() { animator = GetComponent<ContentAnimator>(); }

void SpeechBubble::Say(const std::string& text) {
  if (engine::Label* l = label.get()) l->text = text;
}

engine::Routine SpeechBubble::Show() {
  gameObject()->SetActive(true);
  if (ContentAnimator* a = animator.get()) co_await a->PlayAndWait("Show");
}

engine::Routine SpeechBubble::Hide() {
  if (ContentAnimator* a = animator.get()) co_await a->PlayAndWait("Hide");
  // Switched off only after the clip has played; without an animator this happens at once.
  gameObject()->SetActive(false);
}
