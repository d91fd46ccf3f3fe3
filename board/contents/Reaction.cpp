/*
 * Keeps a registry of reaction factories by name and builds from it a fresh, sorted set of
 * reactions for each caller. Priority decides first, then a fixed list of names, then the order of
 * registration, so the same registrations and priorities give the same sequence. Apart from this,
 * it works out the bare class name of a reaction provider and caches it by type.
 */
#include "board/contents/Reaction.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

namespace {

struct Kind {
  std::string name;
  std::function<std::unique_ptr<Reaction>()> make;
};

// Built on first use, so a Register call made during static initialisation already finds the list.
std::vector<Kind>& Kinds() {
  static std::vector<Kind> kinds;
  return kinds;
}

// The order in which kinds of equal priority run. The sort by priority alone would leave it to
// chance; the game fixes it.
constexpr std::string_view kFixedOrder[] = {
    "WaterReaction",
    "LavaChipReaction",
    "RocketChipStackCleaner",
    "SodaGoalReaction",
    "RiverReaction",
    "HangRaoReaction",
    "IceReaction",
    "ConMucReaction",
    "LaBanReaction",
    "NgocTraiReaction",
    "RatReaction",
    "ReuReaction",
    "TransformStoneReaction",
    "TreeReaction",
    "VachDaReaction",
    "ChuotChuiReaction",
    "ConSuaReaction",
    "CharacterMovePathReaction",
    "DynamiteReaction",
};

// A name outside the list gives the list's length, 19, which GetReactions reads as "not fixed";
// "IceReaction" gives 6.
size_t FixedIndex(const std::string& name) {
  const auto* it = std::find(std::begin(kFixedOrder), std::end(kFixedOrder), name);
  return size_t(it - std::begin(kFixedOrder));
}

}  // namespace

// A replaced kind keeps its place in the list, and with it its rank among kinds of equal priority;
// unregistering and registering again moves it to the end.
void Reaction::Register(const std::string& name, std::function<std::unique_ptr<Reaction>()> make) {
  for (Kind& k : Kinds())
    if (k.name == name) {
      k.make = std::move(make);
      return;
    }
  Kinds().push_back({name, std::move(make)});
}

void Reaction::Unregister(const std::string& name) {
  std::erase_if(Kinds(), [&](const Kind& k) { return k.name == name; });
}

std::vector<std::string> Reaction::RegisteredNames() {
  std::vector<std::string> out;
  for (const Kind& k : Kinds()) out.push_back(k.name);
  return out;
}

// Kinds with an empty factory, or one that returns null, are left out.
std::vector<std::shared_ptr<Reaction>> Reaction::GetReactions() {
  struct Entry {
    size_t order;
    int priority;
    std::shared_ptr<Reaction> reaction;
  };
  std::vector<Entry> entries;
  const auto& kinds = Kinds();
  for (size_t i = 0; i < kinds.size(); ++i) {
    if (!kinds[i].make) continue;
    std::shared_ptr<Reaction> r = kinds[i].make();
    if (!r) continue;
    // Kinds of the fixed order first, in that order; the others after them, as registered.
    const size_t fixed = FixedIndex(kinds[i].name);
    // An unlisted kind at registry index 2 gets 19 + 2 = 21, behind the last fixed index, 18.
    const size_t order = fixed < std::size(kFixedOrder) ? fixed : std::size(kFixedOrder) + i;
    // Braced initialisers are evaluated left to right, so the priority is read before the pointer
    // is moved away.
    entries.push_back({order, r->GetPriority(), std::move(r)});
  }
  // std::sort is not stable, but names are unique in the registry, so no two entries share an
  // order and no tie remains.
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    return a.priority != b.priority ? a.priority < b.priority : a.order < b.order;
  });
  std::vector<std::shared_ptr<Reaction>> out;
  out.reserve(entries.size());
  for (auto& e : entries) out.push_back(std::move(e.reaction));
  return out;
}

namespace {
// The demangled text is a malloc buffer, copied into the string before it is freed. If demangling
// fails, the mangled name is used.
std::string ClassNameOf(const std::type_info& type) {
  const char* mangled = type.name();
  int status = 0;
  char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  std::string name = status == 0 && demangled ? demangled : mangled;
  std::free(demangled);
  // Only the class name itself: no namespace or enclosing class.
  if (size_t colon = name.rfind("::"); colon != std::string::npos) name = name.substr(colon + 2);
  return name;
}
}  // namespace

// Worked out once per type: the session names its providers on every save.
std::string IReactionProvider::TypeName(const IReactionProvider& provider) {
  static std::unordered_map<std::type_index, std::string> names;
  // The interface is polymorphic, so typeid gives the provider's run-time class.
  const std::type_index type(typeid(provider));
  auto it = names.find(type);
  if (it == names.end()) it = names.emplace(type, ClassNameOf(typeid(provider))).first;
  return it->second;
}
