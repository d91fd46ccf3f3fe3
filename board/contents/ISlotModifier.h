#pragma once
// Content layered on a slot; a slot holds any number of them. A protecting modifier shields its
// slot: it takes the slot's hits in place of the block and the chip.
#include "board/contents/ISlotContent.h"

class ISlotModifier : public ISlotContent {};

class IProtectModifier : public ISlotModifier {};
