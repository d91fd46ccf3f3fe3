/*
 * Builds the message for a number outside its range, naming the field, the value, both bounds and
 * the limit's constant.
 */
#include "board/design/DesignLimits.h"

std::string DesignLimits::OutOfRange(const std::string& field, long long value, long long low, long long high,
                                     const char* limitName) {
  return "\"" + field + "\" is " + std::to_string(value) + "; the limit is " + std::to_string(low) + " to " +
         std::to_string(high) + " (DesignLimits::" + limitName + ")";
}
