/*
 * Draws the random masks of the secured types and formats the two floating-point ones from their
 * unmasked value.
 */
#include "kit/profile/SecuredInt.h"

#include "engine/Random.h"
#include "kit/codec/NumberText.h"

std::int32_t secured_detail::DrawKey() { return engine::Random::Range(-1000000000, 1000000000); }

std::string SecuredFloat::ToString() const { return NumberText::Format(Value()); }
std::string SecuredDouble::ToString() const { return NumberText::Format(Value()); }
