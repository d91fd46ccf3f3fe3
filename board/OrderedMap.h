#pragma once
// The insertion-ordered map of the kit.
#include "kit/OrderedMap.h"
