#pragma once
// The pointer hand of the waiting script steps: an animated hand placed in world space where the
// player is to touch, made when a wait starts and killed when it ends. Its looks are its template.
#include "kit/content/ILiveContent.h"

class HandTutorialObject : public ILiveContent {};
