/*
 * Fills the registry from resource paths, indexes it by template name and hands out clones. Awake
 * first appends the configured templates to cItems; Initialize then builds the name map from that
 * whole list. GetTemplate goes through Ready, which builds a missing map on demand, while GetItem
 * reads the map as it stands. SDSMask reads the symbols in its own Awake, so the Content instance
 * must exist by then.
 */
#include "kit/content/Content.h"

#include <clocale>
#include <unordered_set>

#include "engine/Log.h"
#include "engine/Resources.h"

using engine::GameObject;
using engine::Log;

// Splits at the last slash: "a/b/c" gives path "a/b" and name "c", and a text without a slash is
// all name.
void TreeFolder::SetFullPath(const std::string& full) {
  auto slash = full.rfind('/');
  if (slash == std::string::npos) {
    path.clear();
    name = full;
  } else {
    path = full.substr(0, slash);
    name = full.substr(slash + 1);
  }
}

void Content::Awake() {
  if (!templates.empty()) LoadTemplates(templates);
  Initialize();
}

bool Content::LoadTemplates(const std::vector<std::string>& paths) {
  std::vector<std::string> files;
  for (const auto& p : paths) {
    if (!p.empty() && p.back() == '/') {
      // The folder is listed without its closing slash, but p keeps it, so "ui/" and "a" join to
      // "ui/a".
      for (const auto& name : engine::Resources::List(p.substr(0, p.size() - 1))) files.push_back(p + name);
    } else {
      files.push_back(p);
    }
  }
  std::vector<GameObject*> loaded;
  bool ok = true;
  try {
    loaded = engine::TemplateLibrary::LoadBatch(files);
  } catch (const engine::TemplateError& e) {
    // Load what can be loaded; each faulty file is named in the log.
    Log::Error("{}", e.what());
    ok = false;
    loaded.clear();
    for (const auto& f : files) {
      try {
        loaded.push_back(engine::TemplateLibrary::Load(f));
      } catch (const engine::TemplateError& e2) {
        Log::Error("{}", e2.what());
      }
    }
  }
  for (size_t i = 0; i < loaded.size(); ++i) {
    cItems.push_back(Item{loaded[i], {}});
    // Before initialisation the map is left to Initialize, which indexes all of cItems. Afterwards
    // a loaded template takes over a name already in the map.
    if (initialized) content[loaded[i]->name] = loaded[i];
  }
  return ok;
}

void Content::Initialize() {
  // Entries whose template is gone must go first, since the loop reads the name through each
  // reference.
  std::erase_if(cItems, [](const Item& i) { return !i.item; });
  // Built aside and moved in only once all names proved unique. On a duplicate the old map stays,
  // and the cleared flag makes Ready try again at the next call.
  std::unordered_map<std::string, engine::Ref<GameObject>> map;
  for (auto& i : cItems) {
    const std::string& name = i.item->name;
    if (map.count(name)) {
      Log::Error("Content: two templates are named '{}'; the registry is not initialised", name);
      initialized = false;
      return;
    }
    map[name] = i.item;
  }
  content = std::move(map);
  initialized = true;
}

GameObject* Content::GetTemplate(const std::string& key) {
  Content* c = Ready();
  if (!c) return nullptr;
  auto it = c->content.find(key);
  return it == c->content.end() ? nullptr : it->second.get();
}

GameObject* Content::Registered(const GameObject* go) const {
  if (!go) return nullptr;
  // A template is mostly registered under its own name; one renamed since is found by the walk.
  if (auto it = content.find(go->name); it != content.end() && it->second.get() == go) return it->second.get();
  for (const auto& [name, templ] : content)
    if (templ.get() == go) return templ.get();
  return nullptr;
}

GameObject* Content::GetItem(const std::string& key) {
  if (!HasMain()) return nullptr;
  Content* c = main();
  auto it = c->content.find(key);
  if (it == c->content.end() || !it->second) return nullptr;
  GameObject* clone = engine::TemplateLibrary::Instantiate(it->second.get());
  return clone;
}

GameObject* Content::GetItem(const std::string& key, engine::Vector3 position) {
  GameObject* go = GetItem(key);
  if (go) go->transform()->SetPosition(position);
  return go;
}

GameObject* Content::GetItem(const std::string& key, engine::Vector3 position, float rotation) {
  GameObject* go = GetItem(key, position);
  if (go) go->transform()->SetRotation(rotation);
  return go;
}

// With the "C" locale, C library calls such as strtod and printf use "." as the decimal point,
// whatever the system's language.
void Content::StartRuntime() { std::setlocale(LC_NUMERIC, "C"); }

void SDSMask::Awake() {
  if (!Content::HasMain()) {
    Log::Error("Content manager is not found");
    return;
  }
  const auto& symbols = Content::main()->SDSymbols;
  std::unordered_set<std::string> have(symbols.begin(), symbols.end());
  // The first missing symbol decides; with no requirements the object stays.
  for (const auto& r : requirements)
    if (!have.count(r)) {
      GameObject::Destroy(gameObject());
      return;
    }
}
