#include "engine/Templates.h"

#include <sys/stat.h>

#include <algorithm>
#include <map>
#include <optional>
#include <set>

#include "engine/JsonReader.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/World.h"

namespace engine {

// ---- component types ----

namespace {
struct Registry {
  std::unordered_map<std::string, std::unique_ptr<ComponentType>> byName;
  std::unordered_map<std::type_index, const ComponentType*> byType;
  // What byType gave for each type_info object asked about: every new component asks, and
  // a type_index hashes and compares the type's whole name. Forgotten when a type is added.
  std::unordered_map<const std::type_info*, const ComponentType*> asked;
};
Registry& Reg() {
  static Registry r;
  return r;
}

// What a file was when a template was built from it: a template kept from one level to the next
// is built again when one of its files no longer stands as it did.
struct FileStamp {
  std::string file;
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = -1;
  timespec modified{}, changed{};

  static FileStamp Of(const std::string& file) {
    FileStamp s;
    s.file = file;
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) return s;
    s.device = st.st_dev;
    s.inode = st.st_ino;
    s.size = st.st_size;
    s.modified = st.st_mtim;
    s.changed = st.st_ctim;
    return s;
  }
  bool operator==(const FileStamp& o) const {
    return file == o.file && device == o.device && inode == o.inode && size == o.size &&
           modified.tv_sec == o.modified.tv_sec && modified.tv_nsec == o.modified.tv_nsec &&
           changed.tv_sec == o.changed.tv_sec && changed.tv_nsec == o.changed.tv_nsec;
  }
};

struct Library {
  std::map<std::string, GameObject*> byPath;
  std::unordered_map<std::string, GameObject*> byName;
  std::vector<Ref<GameObject>> all;
  // Per loaded path, the files its template was built from (its own first, then its bases).
  std::map<std::string, std::vector<FileStamp>> sources;
  // The templates were kept over a world reset: their files are looked at before the next use.
  bool checkKept = false;
  std::string root;  // the resources' root they were loaded from
};
Library& Lib() {
  static Library l;
  return l;
}
}  // namespace

void ComponentRegistry::Add(ComponentType type, const std::type_info& info) {
  auto& r = Reg();
  auto owned = std::make_unique<ComponentType>(std::move(type));
  const ComponentType* raw = owned.get();
  r.byType[std::type_index(info)] = raw;
  r.byName[raw->name] = std::move(owned);
  r.asked.clear();
}

const ComponentType* ComponentRegistry::Find(const std::string& name) {
  auto& r = Reg();
  auto it = r.byName.find(name);
  return it == r.byName.end() ? nullptr : it->second.get();
}

const ComponentType* ComponentRegistry::Find(const std::type_info& type) {
  auto& r = Reg();
  if (auto known = r.asked.find(&type); known != r.asked.end()) return known->second;
  auto it = r.byType.find(std::type_index(type));
  const ComponentType* found = it == r.byType.end() ? nullptr : it->second;
  r.asked.emplace(&type, found);
  return found;
}

std::vector<std::string> ComponentRegistry::Names() {
  std::vector<std::string> out;
  for (auto& [n, _] : Reg().byName) out.push_back(n);
  std::sort(out.begin(), out.end());
  return out;
}

// Private access for building and cloning object trees.
struct TemplateAccess {
  static void SetType(Component* c, const ComponentType* t) { c->type_ = t; }
  static void SetEnabledRaw(Component* c, bool e) { c->enabled_ = e; }
  // What a component of `from`'s exact type has found about its type: its per-frame hooks and
  // its type number.
  static void TakeTypeFacts(Component* to, const Component* from) {
    to->hooks_ = from->hooks_;
    TakeTypeNumber(to, from);
  }
  static void TakeTypeNumber(Component* to, const Component* from) { to->typeNumber_ = int(from->TypeNumber()); }
  static void ReserveComponents(GameObject* go, size_t n) { go->components_.reserve(n); }
  static void SetBuilding(GameObject* go, bool b) { go->building_ = b; }
  static void SetActiveSelfRaw(GameObject* go, bool a) { go->activeSelf_ = a; }
  static void SetActiveInHierarchy(GameObject* go, bool a) { go->SetActiveInHierarchy(a); }
  static bool ActiveInHierarchy(GameObject* go) { return go->activeInHierarchy_; }
  static const std::vector<std::unique_ptr<Component>>& Components(GameObject* go) { return go->components_; }
  static void Link(Transform* child, Transform* parent) {
    child->parent_ = parent;
    parent->children_.push_back(child);
    ++parent->gameObject()->treeChanges_;
  }
};

// ---- loading ----

namespace {

Json ParseTemplate(const std::string& text, const std::string& file) {
  try {
    return ParseJson(text, file);
  } catch (const JsonError& e) {
    throw TemplateError(e.what());
  }
}

// Template texts parsed once per run: every level loads the same templates again (each level
// builds its own objects from them); a file whose text changed is parsed again. A text that does
// not parse is not kept.
const Json& ParsedTemplate(const std::string& text, const std::string& file) {
  struct Parsed {
    std::string text;
    Json json;
  };
  static std::unordered_map<std::string, Parsed> parsed;
  if (auto it = parsed.find(file); it != parsed.end() && it->second.text == text) return it->second.json;
  Json json = ParseTemplate(text, file);
  Parsed& kept = parsed[file];
  kept.text = text;
  kept.json = std::move(json);
  return kept.json;
}

Json MergeList(const Json& base, const Json& over, const char* key);

// `over` laid over `base`: components merge by type, children by name, other keys replace.
Json MergeTemplate(const Json& base, const Json& over) {
  Json out = base;
  for (auto it = over.begin(); it != over.end(); ++it) {
    if (it.key() == "base") continue;
    if (it.key() == "components" && out.contains("components"))
      out["components"] = MergeList(out["components"], *it, "type");
    else if (it.key() == "children" && out.contains("children"))
      out["children"] = MergeList(out["children"], *it, "name");
    else out[it.key()] = *it;
  }
  out.erase("base");
  return out;
}

Json MergeList(const Json& base, const Json& over, const char* key) {
  Json out = base;
  for (const Json& o : over) {
    bool merged = false;
    for (Json& b : out) {
      if (b.contains(key) && o.contains(key) && b[key] == o[key]) {
        b = std::string(key) == "name" ? MergeTemplate(b, o) : [&] {
          Json m = b;
          for (auto i = o.begin(); i != o.end(); ++i) m[i.key()] = *i;
          return m;
        }();
        merged = true;
        break;
      }
    }
    if (!merged) out.push_back(o);
  }
  return out;
}

// The files the template being built was read from; its bases are added as they are expanded.
std::vector<FileStamp>* gSources = nullptr;

Json ExpandBase(const Json& j, const std::string& file, int depth = 0) {
  if (!j.is_object()) throw TemplateError(file + ": a template must be a JSON object");
  if (!j.contains("base")) return j;
  if (depth > 8) throw TemplateError(file + ": \"base\" templates nest too deep");
  if (!j["base"].is_string()) throw TemplateError(file + ": base: expected a text, got " + JsonTypeName(j["base"]));
  std::string basePath = j["base"].get<std::string>();
  if (const auto why = Resources::CheckPath(basePath)) throw TemplateError(file + ": base: " + *why);
  const std::optional<std::string> baseFile = Resources::Resolve(basePath);
  auto text = baseFile ? ReadFile(*baseFile) : std::nullopt;
  if (!text) throw TemplateError(file + ": missing base template \"" + basePath + "\"");
  if (gSources) gSources->push_back(FileStamp::Of(*baseFile));
  Json base = ExpandBase(ParsedTemplate(*text, basePath), basePath, depth + 1);
  return MergeTemplate(base, j);
}

// The template of `file` with its base laid under it; `storage` holds it when it had to be made.
const Json& Expanded(const std::string& text, const std::string& file, Json& storage) {
  const Json& j = ParsedTemplate(text, file);
  if (j.is_object() && !j.contains("base")) return j;
  storage = ExpandBase(j, file);
  return storage;
}

struct Builder {
  std::string file;
  std::vector<std::function<void()>>* deferred;

  GameObject* Build(const Json& j, Transform* parent, GameObject* root, const std::string& where) {
    if (!j.is_object()) throw TemplateError(file + ": " + where + ": expected an object");
    std::string name;
    try {
      name = JsonGet<std::string>(j, "name", "GameObject", JsonPlace{file, where});
    } catch (const JsonError& e) {
      throw TemplateError(e.what());
    }
    GameObject* go = World::Get().NewObject(name, true);
    if (!root) root = go;
    if (parent) go->transform()->SetParent(parent, false);
    try {
      go->tag = j.value("tag", std::string());
      go->layer = j.value("layer", 0);
      bool active = j.value("active", true);
      if (!active) go->SetActive(false);
      FieldReader r{file, where, root, nullptr, deferred};
      Transform* t = go->transform();
      if (j.contains("position")) {
        Vector3 position = t->localPosition;
        ReadValue(position, j["position"], r);
        t->localPosition = position;
      }
      if (j.contains("scale")) ReadValue(t->localScale, j["scale"], r);
      if (j.contains("rotation")) t->localRotation = j["rotation"].get<float>();
    } catch (const nlohmann::json::exception& e) {
      throw TemplateError(file + ": " + where + ": " + JsonMessage(e));
    }
    if (j.contains("components")) {
      const Json& comps = j["components"];
      if (!comps.is_array())
        throw TemplateError(file + ": " + where + ".components: expected a list, got " + JsonTypeName(comps));
      for (size_t i = 0; i < comps.size(); ++i) {
        const Json& cj = comps[i];
        std::string cwhere = where + ".components[" + std::to_string(i) + "]";
        const JsonPlace at{file, cwhere};
        std::string typeName;
        bool enabled = true;
        try {
          typeName = JsonGet<std::string>(cj, "type", std::string(), at);
          enabled = JsonGet<bool>(cj, "enabled", true, at);
        } catch (const JsonError& e) {
          throw TemplateError(e.what());
        }
        const ComponentType* type = ComponentRegistry::Find(typeName);
        if (!type) throw TemplateError(file + ": " + cwhere + ": unknown component type \"" + typeName + "\"");
        auto c = type->create();
        Component* raw = go->AddComponent(std::move(c));
        TemplateAccess::SetType(raw, type);
        if (cj.contains("enabled")) TemplateAccess::SetEnabledRaw(raw, enabled);
        FieldReader r{file, cwhere, root, MakeResolver(root), deferred};
        try {
          type->read(*raw, cj, r);
        } catch (const nlohmann::json::exception& e) {
          throw TemplateError(file + ": " + cwhere + ": " + JsonMessage(e));
        }
      }
    }
    if (j.contains("children")) {
      const Json& kids = j["children"];
      if (!kids.is_array())
        throw TemplateError(file + ": " + where + ".children: expected a list, got " + JsonTypeName(kids));
      for (size_t i = 0; i < kids.size(); ++i)
        Build(kids[i], go->transform(), root, where + ".children[" + std::to_string(i) + "]");
    }
    return go;
  }

  static std::function<Object*(const std::string&, bool, const std::function<Component*(GameObject*)>&)> MakeResolver(
      GameObject* root) {
    Ref<GameObject> rootRef(root);
    return [rootRef](const std::string& ref, bool wantComponent,
                     const std::function<Component*(GameObject*)>& pick) -> Object* {
      GameObject* target = nullptr;
      if (!ref.empty() && ref[0] == '@') {
        target = TemplateLibrary::FindByName(ref.substr(1));
      } else if (GameObject* r = rootRef.get()) {
        if (ref.empty() || ref == ".") target = r;
        else if (Transform* t = r->transform()->Find(ref)) target = t->gameObject();
      }
      if (!target) return nullptr;
      return wantComponent ? static_cast<Object*>(pick(target)) : target;
    };
  }
};

}  // namespace

namespace {

// Templates kept over a world reset stay while the resources' root is the same and every file
// they were built from stands as it did (its size, times and inode); when one changed or was
// removed, all go, so that no kept template refers to a replaced one.
void CheckKept() {
  auto& lib = Lib();
  if (!lib.checkKept) return;
  lib.checkKept = false;
  bool same = lib.root == Resources::Root();
  for (auto it = lib.sources.begin(); same && it != lib.sources.end(); ++it)
    for (const FileStamp& stamp : it->second)
      if (!(FileStamp::Of(stamp.file) == stamp)) {
        same = false;
        break;
      }
  if (!same) TemplateLibrary::Clear();
}

}  // namespace

std::vector<GameObject*> TemplateLibrary::LoadBatch(const std::vector<std::string>& paths) {
  CheckKept();
  auto& lib = Lib();
  std::vector<GameObject*> out;
  std::vector<std::function<void()>> deferred;
  std::vector<GameObject*> built;
  try {
    for (const auto& path : paths) {
      if (auto it = lib.byPath.find(path); it != lib.byPath.end() && it->second) {
        out.push_back(it->second);
        continue;
      }
      if (const auto why = Resources::CheckPath(path)) throw TemplateError(*why);
      auto file = Resources::Resolve(path);
      if (!file) throw TemplateError(path + ": no such template resource");
      std::vector<FileStamp> stamps{FileStamp::Of(*file)};
      auto text = ReadFile(*file);
      if (!text) throw TemplateError(*file + ": cannot be read");
      Json storage;
      gSources = &stamps;
      struct Done {
        ~Done() { gSources = nullptr; }
      } done;
      const Json& j = Expanded(*text, *file, storage);
      gSources = nullptr;
      // The others find a template file by its name, so one without a name would show only as
      // their missing references.
      if (j.is_object() && !j.contains("name")) throw TemplateError(*file + ": template: a template needs a \"name\"");
      lib.sources[path] = std::move(stamps);
      Builder b{*file, &deferred};
      GameObject* go = b.Build(j, nullptr, nullptr, "template");
      built.push_back(go);
      out.push_back(go);
      if (lib.byName.count(go->name))
        throw TemplateError(*file + ": a template named \"" + go->name + "\" is loaded already");
      lib.byName[go->name] = go;
      lib.byPath[path] = go;
    }
    for (auto& d : deferred) d();
  } catch (...) {
    for (GameObject* go : built) {
      for (auto it = lib.byPath.begin(); it != lib.byPath.end();) {
        if (it->second != go) {
          ++it;
          continue;
        }
        lib.sources.erase(it->first);
        it = lib.byPath.erase(it);
      }
      if (auto it = lib.byName.find(go->name); it != lib.byName.end() && it->second == go) lib.byName.erase(it);
      GameObject::Destroy(go);
    }
    throw;
  }
  for (GameObject* go : built) lib.all.emplace_back(go);
  return out;
}

GameObject* TemplateLibrary::Load(const std::string& path) { return LoadBatch({path}).front(); }

std::vector<GameObject*> TemplateLibrary::Loaded() {
  CheckKept();
  std::vector<GameObject*> out;
  for (const auto& go : Lib().all)
    if (GameObject* g = go.get()) out.push_back(g);
  return out;
}

GameObject* TemplateLibrary::LoadText(const std::string& text, const std::string& file) {
  CheckKept();
  std::vector<std::function<void()>> deferred;
  Json storage;
  const Json& j = Expanded(text, file, storage);
  Builder b{file, &deferred};
  GameObject* go = b.Build(j, nullptr, nullptr, "template");
  try {
    for (auto& d : deferred) d();
  } catch (...) {
    GameObject::Destroy(go);
    throw;
  }
  Lib().all.emplace_back(go);
  Lib().byName[go->name] = go;
  return go;
}

GameObject* TemplateLibrary::FindByName(const std::string& name) {
  CheckKept();
  auto& lib = Lib();
  auto it = lib.byName.find(name);
  if (it == lib.byName.end()) return nullptr;
  return IsPresent(it->second) ? it->second : nullptr;
}

void TemplateLibrary::Clear() {
  auto& lib = Lib();
  for (auto& r : lib.all)
    if (r) GameObject::Destroy(r.get());
  lib.all.clear();
  lib.byName.clear();
  lib.byPath.clear();
  lib.sources.clear();
  lib.checkKept = false;
}

void TemplateLibrary::KeepForNextLevel() {
  auto& lib = Lib();
  // Templates built from text have no file to be checked against: they go.
  std::set<const GameObject*> fromFiles;
  for (const auto& [path, go] : lib.byPath) fromFiles.insert(go);
  std::vector<Ref<GameObject>> kept;
  for (auto& r : lib.all) {
    GameObject* go = r.get();
    if (!go) continue;
    if (fromFiles.count(go)) {
      kept.push_back(r);
      continue;
    }
    if (auto it = lib.byName.find(go->name); it != lib.byName.end() && it->second == go) lib.byName.erase(it);
    GameObject::Destroy(go);
  }
  lib.all = std::move(kept);
  lib.checkKept = true;
  lib.root = Resources::Root();
}

// ---- cloning ----

namespace {
// The objects and components of a tree, for reserving room for a copy of it.
struct TreeSize {
  size_t objects = 0, components = 0;
  explicit TreeSize(const GameObject* root) { Add(root); }
  void Add(const GameObject* go) {
    ++objects;
    components += go->components().size();
    for (const Transform* child : go->transform()->children()) Add(child->gameObject());
  }
};

struct CloneJob {
  CloneMap map;
  std::vector<std::pair<const Component*, Component*>> comps;
  std::vector<GameObject*> made;

  // Room for the whole tree at once.
  explicit CloneJob(const GameObject* root) {
    const TreeSize size(root);
    map.pairs.reserve(2 * size.objects + size.components);
    comps.reserve(size.components);
    made.reserve(size.objects);
  }
};

GameObject* CloneTree(const GameObject* src, Transform* parent, CloneJob& job) {
  GameObject* go = World::Get().NewObject(src->name, false);
  TemplateAccess::ReserveComponents(go, src->components().size());
  TemplateAccess::SetBuilding(go, true);
  go->tag = src->tag;
  go->layer = src->layer;
  TemplateAccess::SetActiveSelfRaw(go, src->activeSelf());
  job.made.push_back(go);
  job.map.pairs.emplace_back(src, go);
  job.map.pairs.emplace_back(src->transform(), go->transform());
  Transform* st = src->transform();
  Transform* dt = go->transform();
  if (typeid(*dt) == typeid(*st)) TemplateAccess::TakeTypeNumber(dt, st);
  dt->localPosition = st->localPosition;
  dt->localScale = st->localScale;
  dt->localRotation = st->localRotation;
  if (parent) TemplateAccess::Link(dt, parent);
  for (auto& c : src->components()) {
    if (c.get() == st || c->IsDestroyed()) continue;
    const ComponentType* type = c->type();
    if (!type) {
      Log::Warn("component of '{}' has no registered type and is not cloned", src->name);
      continue;
    }
    auto nc = type->create();
    Component* raw = nc.get();
    TemplateAccess::SetType(raw, type);
    TemplateAccess::SetEnabledRaw(raw, c->enabled());
    // Of its source's type, so what is known about that type holds for it too.
    if (typeid(*raw) == typeid(*c)) TemplateAccess::TakeTypeFacts(raw, c.get());
    go->AddComponent(std::move(nc));
    job.map.pairs.emplace_back(c.get(), raw);
    job.comps.emplace_back(c.get(), raw);
  }
  for (Transform* child : st->children())
    if (!child->IsDestroyed()) CloneTree(child->gameObject(), dt, job);
  return go;
}
}  // namespace

namespace {
// Pairs a template tree with a clone of it, object by object and component by component; false
// when their shapes differ.
bool PairTrees(const GameObject* src, GameObject* dst, CloneMap& map,
               std::vector<std::pair<const Component*, Component*>>& comps,
               std::vector<std::pair<const GameObject*, GameObject*>>& objects) {
  if (dst->IsDestroyed()) return false;
  objects.emplace_back(src, dst);
  map.pairs.emplace_back(src, dst);
  map.pairs.emplace_back(src->transform(), dst->transform());
  // The two lists are walked side by side, each skipping what a clone does not copy.
  auto copied = [](const GameObject* go, const std::unique_ptr<Component>& c) {
    return c.get() != go->transform() && !c->IsDestroyed() && c->type();
  };
  const auto& from = src->components();
  const auto& to = dst->components();
  for (size_t i = 0, j = 0;; ++i, ++j) {
    while (i < from.size() && !copied(src, from[i])) ++i;
    while (j < to.size() && !copied(dst, to[j])) ++j;
    if (i == from.size() || j == to.size()) {
      if (i != from.size() || j != to.size()) return false;
      break;
    }
    if (from[i]->type() != to[j]->type()) return false;
    map.pairs.emplace_back(from[i].get(), to[j].get());
    comps.emplace_back(from[i].get(), to[j].get());
  }
  const auto& srcChildren = src->transform()->children();
  const auto& dstChildren = dst->transform()->children();
  for (size_t i = 0, j = 0;; ++i, ++j) {
    while (i < srcChildren.size() && srcChildren[i]->IsDestroyed()) ++i;
    while (j < dstChildren.size() && dstChildren[j]->IsDestroyed()) ++j;
    if (i == srcChildren.size() || j == dstChildren.size()) {
      if (i != srcChildren.size() || j != dstChildren.size()) return false;
      break;
    }
    if (!PairTrees(srcChildren[i]->gameObject(), dstChildren[j]->gameObject(), map, comps, objects)) return false;
  }
  return true;
}
}  // namespace

bool TemplateLibrary::Renew(const GameObject* original, GameObject* clone) {
  if (!original || !clone || clone->activeInHierarchy()) return false;
  CloneMap map;
  std::vector<std::pair<const Component*, Component*>> comps;
  std::vector<std::pair<const GameObject*, GameObject*>> objects;
  const TreeSize size(original);
  map.pairs.reserve(2 * size.objects + size.components);
  comps.reserve(size.components);
  objects.reserve(size.objects);
  if (!PairTrees(original, clone, map, comps, objects)) return false;
  for (auto& [s, d] : comps) {
    s->type()->copy(*d, *s, map);
    TemplateAccess::SetEnabledRaw(d, s->enabled());
  }
  for (auto& [s, d] : objects) {
    d->name = s->name;
    d->tag = s->tag;
    d->layer = s->layer;
    if (d == clone) continue;  // the root keeps where it stands and whether it is shown
    Transform* st = s->transform();
    Transform* dt = d->transform();
    dt->localPosition = st->localPosition;
    dt->localScale = st->localScale;
    dt->localRotation = st->localRotation;
    TemplateAccess::SetActiveSelfRaw(d, s->activeSelf());
  }
  // The root's own pose below its parent, as a new clone has it.
  clone->transform()->localScale = original->transform()->localScale;
  clone->transform()->localRotation = original->transform()->localRotation;
  return true;
}

GameObject* TemplateLibrary::Instantiate(const GameObject* original, Transform* parent) {
  if (!original) return nullptr;
  CloneJob job(original);
  GameObject* root = CloneTree(original, nullptr, job);
  for (auto& [s, d] : job.comps) s->type()->copy(*d, *s, job.map);
  if (parent) TemplateAccess::Link(root->transform(), parent);
  // Active flags first, then the hooks, object by object in tree order.
  for (GameObject* go : job.made) {
    Transform* p = go->transform()->parent();
    TemplateAccess::SetActiveInHierarchy(go, go->activeSelf() && (!p || p->gameObject()->activeInHierarchy()));
  }
  for (GameObject* go : job.made) TemplateAccess::SetBuilding(go, false);
  World& w = World::Get();
  for (GameObject* go : job.made) {
    if (!go->activeInHierarchy() || go->IsDestroyed()) continue;
    auto& comps = TemplateAccess::Components(go);
    for (size_t i = 0; i < comps.size(); ++i) w.ActivateComponent(comps[i].get());
  }
  return root;
}

}  // namespace engine
