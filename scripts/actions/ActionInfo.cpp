/*
 * Turns script elements into actions and back through one shared map of makers. Parse finds the
 * maker by element name, builds an action and lets it read its own attributes, while ToXML runs
 * the other way.
 */
#include "scripts/actions/ActionInfo.h"

#include <exception>

#include "engine/Log.h"

std::map<std::string, ActionInfo::Factory, std::less<>>& ActionInfo::types() {
  // A function-local static is built on first use, so registration works however early it is
  // called.
  static std::map<std::string, Factory, std::less<>> registry;
  return registry;
}

ActionInfo::ActionInfo(std::string_view className) : name(GetName(className)), className_(className) {}

std::string ActionInfo::GetName(std::string_view raw) {
  constexpr std::string_view prefix = "Action";
  if (raw.substr(0, prefix.size()) == prefix) raw.remove_prefix(prefix.size());
  std::string out;
  for (size_t i = 0; i < raw.size(); ++i) {
    // Each capital counts on its own: "ActionWaitClickSlots" gives "Wait Click Slots", but
    // "ActionUITag" would give "U I Tag".
    if (i > 0 && raw[i] >= 'A' && raw[i] <= 'Z') out += ' ';
    out += raw[i];
  }
  return out;
}

namespace {

std::string_view LocalName(const char* name) {
  std::string_view n(name);
  const size_t colon = n.find(':');
  // Drops a namespace prefix: "s:ActionDelay" is looked up as "ActionDelay".
  return colon == std::string_view::npos ? n : n.substr(colon + 1);
}

}  // namespace

std::unique_ptr<ActionInfo> ActionInfo::Parse(pugi::xml_node element, std::string* why) {
  const std::string_view local = LocalName(element.name());
  const auto it = types().find(local);
  if (it == types().end()) {
    if (why) *why = "unknown action \"" + std::string(element.name()) + "\"";
    return nullptr;
  }
  try {
    std::unique_ptr<ActionInfo> action = it->second();
    // A throw here destroys the half-read action, so the caller gets a complete one or none.
    action->Deserialize(element);
    return action;
  } catch (const std::exception& e) {
    if (why) *why = e.what();
    return nullptr;
  }
}

pugi::xml_node ActionInfo::ToXML(const ActionInfo& action, pugi::xml_node parent) {
  pugi::xml_node element = parent.append_child(action.className().c_str());
  action.Serialize(element);
  return element;
}
