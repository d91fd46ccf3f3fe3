#include "content/characters/CharacterChipBase.h"

void CharacterChipBase::Initialize() {
  IChip::Initialize();
  StopCoroutine(physicsRoutine);
}

void CharacterChipBase::OnEnable() {
  // Enabling starts no falling routine.
}
