#pragma once
// Templates: JSON resources describing an object tree with components, their settings and
// references between objects; component types are registered by name (there is no reflection).
//
//   { "name": "SimpleChipRed", "base": "Templates/Chips/SimpleChip",
//     "components": [ { "type": "SimpleChip", "color": "Red" } ],
//     "children": [ { "name": "Icon", "components": [ { "type": "SpriteRenderer", "sprite": "chip_red" } ] } ] }
//
// A reference setting names an object of the same tree by path ("Icon", "Icon/Glow", "." for the
// root) or another template by name ("@ScoreEffect"). "base" merges the template over another one:
// components merge by type, children by name.
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/Fields.h"
#include "engine/GameObject.h"

namespace engine {

struct ComponentType {
  std::string name;
  std::unique_ptr<Component> (*create)() = nullptr;
  void (*read)(Component&, const Json&, FieldReader&) = nullptr;
  void (*copy)(Component& dst, const Component& src, const CloneMap&) = nullptr;
  std::uint8_t hooks = kEveryHook;  // the per-frame hooks of the type (HooksOf)

  template <class T>
  static ComponentType Make(std::string name) {
    ComponentType t;
    t.name = std::move(name);
    t.hooks = HooksOf<T>();
    t.create = [] { return std::unique_ptr<Component>(new T()); };
    t.read = [](Component& c, const Json& j, FieldReader& r) {
      if constexpr (HasFields<T>) ReadFields(static_cast<T&>(c), j, r);
    };
    t.copy = [](Component& d, const Component& s, const CloneMap& m) {
      if constexpr (HasFields<T>) CopyFields(static_cast<T&>(d), static_cast<const T&>(s), m);
    };
    return t;
  }
};

class ComponentRegistry {
 public:
  template <class T>
  static void Register(const std::string& name) {
    Add(ComponentType::Make<T>(name), typeid(T));
  }
  static const ComponentType* Find(const std::string& name);
  static const ComponentType* Find(const std::type_info& type);
  static std::vector<std::string> Names();

 private:
  static void Add(ComponentType type, const std::type_info& info);
};

class TemplateLibrary {
 public:
  // Loads template resources into parked objects (cached by path); references across the
  // batch ("@Name") resolve once all are built. Throws TemplateError naming the file.
  static std::vector<GameObject*> LoadBatch(const std::vector<std::string>& paths);
  static GameObject* Load(const std::string& path);
  // Builds a template from JSON text (tests and tools); `file` names it in errors.
  static GameObject* LoadText(const std::string& text, const std::string& file);
  // A parked template by its object name.
  static GameObject* FindByName(const std::string& name);
  // Every parked template root, in load order (tools that check them).
  static std::vector<GameObject*> Loaded();
  // Clones an object tree: settings are copied, references inside the tree point at the clone.
  // The clone is named like its source; creation and enable hooks run before it is returned.
  static GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr);
  // Brings an inactive clone back to its template, for a pool that hands it out again: names,
  // tags, the local poses below its root, active and enabled flags and every setting are copied
  // afresh (references inside the tree point at the clone's own objects). No hook runs; state
  // a component keeps outside its settings is the owner's to reset. False, changing nothing,
  // when the clone is active or no longer has the template's shape (objects or components were
  // added or removed).
  static bool Renew(const GameObject* original, GameObject* clone);
  static void Clear();
  // Keeps the templates loaded from files for the next level, which the world's
  // ClearKeepingTemplates() leaves standing (those built from text go): before they are used
  // again, the files each was built from (its own and its bases) are looked at, and when any of
  // them changed, or the resources' root did, all templates go and are loaded afresh. The look
  // is at each file's size, inode and times, which a write changes (within the file system's
  // clock tick); a file added beside one under the same name is not looked for.
  static void KeepForNextLevel();
};

}  // namespace engine
