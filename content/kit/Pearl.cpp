/*
 * Leaves the pearl's whole destruction to EndWithClip, passing it 1.
 */
#include "content/kit/Pearl.h"

engine::Routine Pearl::Destroying() { return EndWithClip(1); }
