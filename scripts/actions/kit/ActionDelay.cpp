/*
 * Holds the script for the time that the element's text gives.
 */
#include "scripts/actions/kit/ActionDelay.h"

#include <fmt/format.h>

#include "scripts/actions/ScriptValues.h"

// The "g" format drops trailing zeros, so 1.0 is written as "1" and 0.5 as "0.5"; ParseSeconds
// reads both.
void ActionDelay::Serialize(pugi::xml_node element) const { element.text().set(fmt::format("{:g}", duration).c_str()); }

void ActionDelay::Deserialize(pugi::xml_node element) {
  duration = script_values::ParseSeconds(element.text().get(), "the delay's seconds");
}

engine::Routine ActionDelay::Logic() { co_await engine::Seconds(duration); }

std::string ActionDelay::GetDetails() const { return fmt::format("{:.2f} sec.", duration); }
