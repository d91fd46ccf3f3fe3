#pragma once
// Template settings of kind FloatRange: written as [min, max], a single number, or the range's
// text "(min,max)".
#include <string>

#include "engine/Fields.h"
#include "kit/codec/FormatException.h"
#include "kit/values/FloatRange.h"

template <>
inline void engine::ReadValue<FloatRange>(FloatRange& v, const Json& j, FieldReader& r) {
  if (j.is_number()) {
    v = FloatRange(j.get<float>());
  } else if (j.is_array() && j.size() == 2 && j[0].is_number() && j[1].is_number()) {
    v = FloatRange(j[0].get<float>(), j[1].get<float>());
  } else if (j.is_string()) {
    try {
      v = FloatRange::Parse(j.get<std::string>());
    } catch (const FormatException& e) {
      r.Fail(std::string("expected a range as (min,max): ") + e.what());
    }
  } else {
    r.Fail("expected a range as [min, max]");
  }
}
