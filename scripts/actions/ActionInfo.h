#pragma once
// One step of a level's tutorial script. A script is an XML document whose root holds one element
// per action, named after the action's class; `Parse` turns an element into an action through the
// registry of action classes, `ToXML` writes one back. The runner (Dialogue) calls the hooks around
// each action's `Logic` routine in a fixed order: every action's OnDialogueCreated at board build,
// OnDialogueStart when the script starts, then for each action in turn every action's
// OnActionStart, its Logic, every action's OnActionComplete, and at the end every action's
// OnDialogueComplete.
#include <functional>
#include <map>
#include <memory>
#include <pugixml.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "kit/values/int2.h"

class Dialogue;

// An attribute or text that a script element cannot be read with.
class ScriptValueError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class ActionInfo {
 public:
  using Factory = std::function<std::unique_ptr<ActionInfo>()>;

  // The registry: class name (exact, case-sensitive) to a maker of a fresh action.
  static std::map<std::string, Factory, std::less<>>& types();
  template <class T>
  static void Register(const std::string& className) {
    types()[className] = [] { return std::make_unique<T>(); };
  }

  explicit ActionInfo(std::string_view className);
  virtual ~ActionInfo() = default;

  // The runner of the script; none until the run starts.
  engine::Ref<Dialogue> dialogue;
  // The display name: the class name without "Action", a blank before every later capital.
  std::string name;

  const std::string& className() const { return className_; }

  virtual std::string ToString() const { return name; }
  // Writes the action's attributes into its element.
  virtual void Serialize(pugi::xml_node element) const = 0;
  // Reads them; throws ScriptValueError for a missing required attribute or a value that does not
  // read.
  virtual void Deserialize(pugi::xml_node element) = 0;
  // The action's routine, run once in script order on the script's object.
  virtual engine::Routine Logic() = 0;
  virtual void OnDialogueStart() {}
  virtual void OnActionStart(ActionInfo* /*current*/) {}
  virtual void OnActionComplete(ActionInfo* /*current*/) {}
  virtual void OnDialogueComplete() {}
  virtual void OnDialogueCreated() {}
  // A short description for tools that list actions.
  virtual std::string GetDetails() const { return ""; }
  // The board slots the action points at, which the level must have (the design check asks).
  virtual std::vector<int2> PointedSlots() const { return {}; }

  // The action an element stands for; none for an unknown name or an element that does not read.
  // `why`, when given, receives the reason.
  static std::unique_ptr<ActionInfo> Parse(pugi::xml_node element, std::string* why = nullptr);
  // Appends the action's element, named after its class, to `parent`.
  static pugi::xml_node ToXML(const ActionInfo& action, pugi::xml_node parent);
  static std::string GetName(std::string_view raw);

 private:
  std::string className_;
};
