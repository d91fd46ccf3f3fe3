#pragma once
// Base of every object emitted from a named template: the global live list, the template each
// object was made from, the Initialize/OnKill hooks, typed queries over the live list and Kill.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/GameObject.h"

class ILiveContent : public engine::Component {
 public:
  ~ILiveContent() override;

  // The live list, in order of registration. Entries of objects destroyed without Kill read as
  // empty and are skipped by the queries.
  static const std::vector<engine::Ref<ILiveContent>>& all() { return List(); }
  // Empties the live list (a level's end, tests); nothing is killed.
  static void ClearList();
  // Whether the object stands in the live list now.
  bool listed() const { return listed_ > 0; }
  // How many times the object joined the live list: one that a pool parked and handed out again
  // has joined once more, so what was kept of its earlier stay can be told from its present one.
  std::uint32_t joins() const { return joins_; }

  engine::GameObject* original() const { return _original.get(); }
  void SetOriginal(engine::GameObject* templateObject) { _original = templateObject; }

  virtual void Initialize() {}
  virtual void OnKill() {}
  // A pool hands a parked object out again: its settings were just copied afresh from its
  // template; what it keeps outside them (flags, references, listeners, what Awake derived from
  // its settings) goes back to what a new clone has. Runs once it is enabled again, before
  // Initialize.
  virtual void ResetForReuse() {}

  // Initialize, then join the live list.
  static void Add(ILiveContent* clone);
  // Leave the live list, OnKill, then destroy the object at the end of the frame.
  void Kill();
  // Leaves the live list without more (a pool parks the object).
  static void Unlist(ILiveContent* x);
  static void KillEverything();
  bool EqualContent(const ILiveContent* other) const;

  // What the object is, as bits the layers above define (board/contents/ContentKinds.h): found
  // from its type on the first question and kept, so hot paths ask without casts.
  bool IsKind(std::uint32_t kind) const {
    if (!kinds_) kinds_ = FindKinds() | kKindsFound;
    return (kinds_ & kind) != 0;
  }

  // Whether a live object of `kind` (cast to T, which that kind implies) meets `condition`. The
  // list is walked as it stands: the condition must leave it alone.
  template <class T, class F>
  static bool AnyOfKind(std::uint32_t kind, F&& condition) {
    for (const auto& ref : all())
      if (ILiveContent* x = ref.get(); x && x->IsKind(kind) && condition(static_cast<T*>(x))) return true;
    return false;
  }

  // Whether some listed object is a T. Answered from the counts of listed objects by type (kept
  // where objects join and leave the list), without walking the list.
  template <class T>
  static bool AnyListed() {
    const std::vector<ListedType>& types = ListedTypes();
    for (std::size_t slot = 0; slot < types.size(); ++slot)
      if (types[slot].objects > 0 && TypeFits<T>(int(slot), nullptr)) return true;
    return false;
  }

  // Whether a listed T meets `condition`, in the list's order. The list is walked as it stands
  // (no copy), so the condition must leave it alone.
  template <class T, class F>
  static bool AnyOf(F&& condition) {
    for (const auto& ref : all())
      if (ILiveContent* x = ref.get(); x && x->typeSlot_ >= 0 && TypeFits<T>(x->typeSlot_, x) && condition(As<T>(x)))
        return true;
    return false;
  }

  // The object as a T, or none: what dynamic_cast gives, found once per type of object.
  template <class T>
  static T* Cast(ILiveContent* x) {
    return engine::Component::Cast<T>(x);
  }

  template <class T = ILiveContent>
  static std::vector<T*> GetAll(std::function<bool(T*)> condition = {}, const T* original = nullptr) {
    std::vector<T*> out;
    Scan<T>(condition, original, [&](T* t) {
      out.push_back(t);
      return true;
    });
    return out;
  }
  template <class T = ILiveContent>
  static int Count(std::function<bool(T*)> condition = {}, const T* original = nullptr) {
    int n = 0;
    Scan<T>(condition, original, [&](T*) {
      ++n;
      return true;
    });
    return n;
  }
  template <class T = ILiveContent>
  static bool Contains(std::function<bool(T*)> condition = {}, const T* original = nullptr) {
    if (!condition && !original) return AnyListed<T>();
    bool found = false;
    Scan<T>(condition, original, [&](T*) {
      found = true;
      return false;
    });
    return found;
  }

 protected:
  // The kinds of the object's type; asked once per object, once it is whole.
  virtual std::uint32_t FindKinds() const { return 0; }
  // The object joined or left the live list (listed() tells which), for what is kept about
  // listed objects.
  virtual void OnListedChanged() {}

 private:
  static constexpr std::uint32_t kKindsFound = 1u << 31;
  mutable std::uint32_t kinds_ = 0;
  int listed_ = 0;  // its entries in the live list
  std::uint32_t joins_ = 0;
  // The listed objects of each run-time type; an object's type has its slot here from the first
  // time it is listed.
  struct ListedType {
    const std::type_info* type;
    int objects;
  };
  static std::vector<ListedType>& ListedTypes();
  int typeSlot_ = -1;
  // An object known to be a T, as a T: a plain downcast where T derives from ILiveContent alone.
  template <class T>
  static T* As(ILiveContent* x) {
    if constexpr (requires { static_cast<T*>(x); }) return static_cast<T*>(x);
    else return Cast<T>(x);
  }
  // An object of the type in `slot` standing in the live list, or none.
  static ILiveContent* ListedOfType(int slot);
  // Whether objects of the type in `slot` are Ts, found once per type from `sample` (an object of
  // that type) or from one in the live list; false while there is none to ask.
  template <class T>
  static bool TypeFits(int slot, ILiveContent* sample) {
    static std::vector<signed char> fits;  // by slot: 0 not asked yet, 1 a T, -1 not
    if (std::size_t(slot) >= fits.size()) fits.resize(std::size_t(slot) + 1, 0);
    signed char& fit = fits[std::size_t(slot)];
    if (fit == 0) {
      if (!sample) sample = ListedOfType(slot);
      if (!sample) return false;
      fit = Cast<T>(sample) ? 1 : -1;
    }
    return fit > 0;
  }
  static std::vector<engine::Ref<ILiveContent>>& List();
  void Listed(int change);

  // Visits the live objects of class T (made from `original`'s template when given) that meet
  // `condition`, in the list's order, until `visit` says stop. `visit` only gathers; a condition
  // may change the list, so with one the objects that matched when the scan began are walked.
  template <class T, class F>
  static void Scan(const std::function<bool(T*)>& condition, const T* original, F&& visit) {
    engine::GameObject* wanted = original ? original->gameObject() : nullptr;
    auto matches = [&](ILiveContent* x) -> T* {
      if (!x || (original && x->original() != wanted)) return nullptr;
      return Cast<T>(x);
    };
    const auto& list = all();
    if (!condition) {
      for (std::size_t i = 0; i < list.size(); ++i)
        if (T* t = matches(list[i].get()); t && !visit(t)) return;
      return;
    }
    std::vector<engine::Ref<ILiveContent>> found;
    for (const auto& ref : list)
      if (matches(ref.get())) found.push_back(ref);
    for (const auto& ref : found) {
      ILiveContent* x = ref.get();
      if (!x) continue;
      T* t = Cast<T>(x);
      if (!condition(t)) continue;
      if (!visit(t)) return;
    }
  }

  engine::Ref<engine::GameObject> _original;
};
