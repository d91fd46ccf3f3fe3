/*
 * Sets a heart's opacity every frame from the life count and the refill progress.
 */
#include "economy/lives/Heart.h"

#include "kit/profile/CurrentUser.h"

void Heart::Awake() {
  if (!image.IsPresent()) image = GetComponent<engine::Image>();
  if (image.IsPresent()) color = image->color;
  color.a = 1;
}

// With 2 lives and a progression of 0.4, hearts 0 and 1 give 1, heart 2 gives 0.4 and heart 3
// gives 0.
float Heart::Alpha(int number, int lives, bool full, float progression) {
  if (full || lives > number) return 1;
  if (lives == number) return progression;
  return 0;
}

void Heart::Update() {
  CurrentUser* user = CurrentUser::main();
  if (!user || !image.IsPresent()) return;
  auto& task = *user->lifeSystem;
  engine::Color c = color;
  c.a = Alpha(number, user->Item(ItemID::life), task.IsFull(), task.GetLifeProgression());
  image->color = c;
}
