#pragma once
// The registry of named templates. It keeps its templates in configured order and creates clones
// of them (GetItem) and live objects (Emit). Its template list is configured as resource paths:
// a path names one template, a path ending in "/" every template file of that folder (sorted).
#include <functional>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Fields.h"
#include "engine/Templates.h"
#include "kit/content/AssistantBase.h"
#include "kit/content/ILiveContent.h"

// Errors the registry raises for names and references it does not hold.
class ContentError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct TreeFolder {
  std::string path;
  std::string name;
  std::string fullPath() const { return path.empty() ? name : path + "/" + name; }
  void SetFullPath(const std::string& full);
  static auto Fields() {
    return std::tuple{engine::Field("path", &TreeFolder::path), engine::Field("name", &TreeFolder::name)};
  }
};

class Content : public AssistantBase<Content> {
 public:
  static constexpr const char* kWrongName = "This is a wrong name. Content manager dosn't contain anything like this.";
  static constexpr const char* kWrongReference =
      "This is a wrong reference. Use only original references from Content manager or instances which was created by "
      "original reference.";
  static constexpr const char* kWrongType = "The ref type must be assignable from ILiveContent";

  struct Item {
    engine::Ref<engine::GameObject> item;
    std::string path;
    static auto Fields() { return std::tuple{engine::Field("item", &Item::item), engine::Field("path", &Item::path)}; }
  };

  std::string key;
  std::vector<Item> cItems;
  std::vector<TreeFolder> categories;
  std::vector<std::string> SDSymbols;
  std::vector<std::string> templates;  // resource paths loaded into cItems at creation

  static auto Fields() {
    return std::tuple{engine::Field("key", &Content::key), engine::Field("cItems", &Content::cItems),
                      engine::Field("categories", &Content::categories),
                      engine::Field("SDSymbols", &Content::SDSymbols), engine::Field("templates", &Content::templates)};
  }

  void Awake() override;
  void Initialize();
  bool IsInitialized() const { return initialized; }
  // Loads template resources and appends them to cItems (and to the map when initialised).
  // Faulty files are logged with their name and skipped; returns false when any failed.
  bool LoadTemplates(const std::vector<std::string>& paths);

  static engine::GameObject* GetTemplate(const std::string& key);
  template <class T>
  static T* GetTemplate(const std::string& key) {
    auto* go = GetTemplate(key);
    return go ? go->GetComponent<T>() : nullptr;
  }
  template <class T>
  static std::vector<T*> GetTemplateList(std::function<bool(T*)> condition = {}) {
    std::vector<T*> out;
    Content* c = Ready();
    if (!c) return out;
    for (auto& item : c->cItems)
      if (auto* go = item.item.get())
        if (T* t = go->GetComponent<T>(); t && (!condition || condition(t))) out.push_back(t);
    return out;
  }
  template <class T>
  static T* GetTemplate(std::function<bool(T*)> condition) {
    auto list = GetTemplateList<T>(std::move(condition));
    return list.empty() ? nullptr : list.front();
  }

  static engine::GameObject* GetItem(const std::string& key);
  static engine::GameObject* GetItem(const std::string& key, engine::Vector3 position);
  static engine::GameObject* GetItem(const std::string& key, engine::Vector3 position, float rotation);
  template <class T>
  static T* GetItem(const std::string& key) {
    auto* go = GetItem(key);
    return go ? go->GetComponent<T>() : nullptr;
  }
  template <class T>
  static T* GetItem(const std::string& key, engine::Vector3 position) {
    auto* go = GetItem(key, position);
    return go ? go->GetComponent<T>() : nullptr;
  }
  template <class T>
  static T* GetItem() {
    T* t = GetTemplate<T>(std::function<bool(T*)>{});
    return t ? GetItem<T>(t->gameObject()->name) : nullptr;
  }

  // A live object from the template named `name`: named exactly like it, `original` set,
  // Initialize run, in the live list.
  template <class T = ILiveContent>
  static T* Emit(const std::string& name) {
    Content* c = Ready();
    if (!c) return nullptr;
    auto it = c->content.find(name);
    if (it == c->content.end() || !it->second) throw ContentError(kWrongName);
    return Spawn<T>(it->second.get());
  }
  // A live object from the template a reference stands for: nothing means the first template
  // carrying T; a live clone means its template; else it must be a registered template.
  template <class T>
  static T* Emit(const T* reference) {
    Content* c = Ready();
    if (!c) return nullptr;
    engine::GameObject* chosen = nullptr;
    if (!reference) {
      T* first = GetTemplate<T>(std::function<bool(T*)>{});
      chosen = first ? first->gameObject() : nullptr;
    } else if (auto* live = dynamic_cast<const ILiveContent*>(reference); live && live->original()) {
      chosen = live->original();
    } else {
      chosen = c->Registered(reference->gameObject());
      if (!chosen) throw ContentError(kWrongReference);
    }
    return chosen ? Spawn<T>(chosen) : nullptr;
  }

  // Switches the thread to invariant number formatting; run once at start.
  static void StartRuntime();

 private:
  static Content* Ready() {
    if (!HasMain()) return nullptr;
    Content* c = main();
    if (!c->initialized) c->Initialize();
    return c;
  }
  template <class T>
  static T* Spawn(engine::GameObject* templ) {
    engine::GameObject* clone = engine::TemplateLibrary::Instantiate(templ);
    T* t = clone->GetComponent<T>();
    clone->name = templ->name;
    if (auto* live = dynamic_cast<ILiveContent*>(t)) {
      live->SetOriginal(templ);
      ILiveContent::Add(live);
    }
    return t;
  }

  // `go` when it is one of the registry's templates, else none.
  engine::GameObject* Registered(const engine::GameObject* go) const;

  std::unordered_map<std::string, engine::Ref<engine::GameObject>> content;
  bool initialized = false;
};

// Destroys its own object at creation unless every requirement is among the registry's symbols.
class SDSMask : public engine::Component {
 public:
  std::vector<std::string> requirements;
  static auto Fields() { return std::tuple{engine::Field("requirements", &SDSMask::requirements)}; }
  void Awake() override;
};
