/*
 * Turns a type's field list into two operations worked out at compile time: ReadFields fills an
 * object from JSON, CopyFields carries the settings of one object to another. Both unfold the list
 * and pass each member to ReadValue or CopyValue, which pick a branch by the member's type and
 * come back for nested types with a list of their own. References take a detour when read: a
 * closure goes on the reader's deferred list and sets them when it is run later. When copied, they
 * go through the CloneMap.
 */
#pragma once
// Template settings of a component: a component lists the fields a template may set,
//
//   static auto Fields() { return std::tuple{Field("speed", &Mover::speed), Field("target", &Mover::target)}; }
//
// (a derived class joins its base's list with std::tuple_cat). The same list reads the settings
// from a template's JSON and copies them into a clone, re-pointing references inside the cloned tree.
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/GameObject.h"
#include "engine/JsonReader.h"
#include "engine/Math.h"

namespace engine {

template <class C, class M>
struct FieldDef {
  // The text is not copied, so it must outlive the list; a string literal does.
  const char* name;
  M C::*ptr;
};
template <class C, class M>
constexpr FieldDef<C, M> Field(const char* name, M C::*ptr) {
  return {name, ptr};
}

// Names of an enumeration's values, for settings written as text: specialise with a `names` table.
template <class E>
struct EnumNames {
  // While this is false, ReadValue takes only numbers for the enumeration. A specialisation sets
  // it to true and supplies pairs of text and value in `names`.
  static constexpr bool defined = false;
};

// A fault in a template file.
class TemplateError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Reading settings: references are resolved once every template of the batch exists.
struct FieldReader {
  std::string file;
  std::string where;  // JSON path of the value being read, for error messages
  GameObject* root = nullptr;
  std::function<Object*(const std::string& ref, bool wantComponent, const std::function<Component*(GameObject*)>& pick)>
      resolve;
  // Not owned. It must be set before a reference other than null is read, since ReadValue pushes
  // through it.
  std::vector<std::function<void()>>* deferred = nullptr;
  // Being noreturn, it lets ParseColor end in a call to it without returning a colour.
  [[noreturn]] void Fail(const std::string& what) const { throw TemplateError(file + ": " + where + ": " + what); }
};

// Copying settings into a clone: objects of the source tree map to their clones.
struct CloneMap {
  std::vector<std::pair<const Object*, Object*>> pairs;
  // An object that is not in the pairs comes back as itself, so a clone goes on pointing at things
  // outside the cloned tree.
  Object* Map(const Object* o) const {
    for (auto& [a, b] : pairs)
      if (a == o) return b;
    return const_cast<Object*>(o);
  }
};

// An inherited Fields() counts as well: a derived class without a list of its own is read and
// copied by its base's list.
template <class T>
concept HasFields = requires {
  T::Fields();
};
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
  using type = T;
};
template <class T>
struct IsStringMap : std::false_type {};
template <class T>
struct IsStringMap<std::map<std::string, T>> : std::true_type {};
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <class T>
void ReadValue(T& v, const Json& j, FieldReader& r);
template <class T>
void CopyValue(T& dst, const T& src, const CloneMap& m);

template <class T>
void ReadFields(T& obj, const Json& j, FieldReader& r) {
  if (!j.is_object()) r.Fail("expected an object of settings");
  std::apply(
      [&](auto... f) {
        (
            [&] {
              auto it = j.find(f.name);
              // A missing key leaves the member at the value it had, and keys that no field names
              // are passed over.
              if (it == j.end()) return;
              std::string saved = r.where;
              // The path grows on the way in and is put back for the next field: "a" becomes
              // "a.speed" while speed is read, then "a" again.
              r.where = saved + "." + f.name;
              ReadValue(obj.*(f.ptr), *it, r);
              r.where = saved;
            }(),
            ...);
      },
      T::Fields());
}

template <class T>
void CopyFields(T& dst, const T& src, const CloneMap& m) {
  std::apply([&](auto... f) { (CopyValue(dst.*(f.ptr), src.*(f.ptr), m), ...); }, T::Fields());
}

inline Color ParseColor(const Json& j, FieldReader& r) {
  // Numbers in a list are taken as they are, not divided by 255; three of them give an alpha of 1.
  if (j.is_array() && (j.size() == 3 || j.size() == 4))
    return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j.size() == 4 ? j[3].get<float>() : 1.f};
  if (j.is_string()) {
    std::string s = j.get<std::string>();
    if (!s.empty() && s[0] == '#' && (s.size() == 7 || s.size() == 9)) {
      // Takes the two digits at position i: "#ff8000" gives 255/255 = 1, 128/255 = about 0.5 and
      // 0, with alpha 1 because the text has 7 characters.
      auto h = [&](size_t i) { return float(std::stoi(s.substr(i, 2), nullptr, 16)) / 255.f; };
      return {h(1), h(3), h(5), s.size() == 9 ? h(7) : 1.f};
    }
  }
  r.Fail("expected a colour as [r, g, b, a] or \"#rrggbb\"");
}

template <class T>
void ReadValue(T& v, const Json& j, FieldReader& r) {
  try {
    if constexpr (std::is_same_v<T, bool>) {
      v = j.get<bool>();
    } else if constexpr (std::is_enum_v<T>) {
      if (j.is_string()) {
        if constexpr (EnumNames<T>::defined) {
          for (auto& [name, value] : EnumNames<T>::names)
            if (name == j.get<std::string>()) {
              v = value;
              return;
            }
          r.Fail("unknown value \"" + j.get<std::string>() + "\"");
        } else {
          r.Fail("expected a number");
        }
      } else {
        v = static_cast<T>(j.get<long long>());
      }
    } else if constexpr (std::is_arithmetic_v<T>) {
      v = j.get<T>();
    } else if constexpr (std::is_same_v<T, std::string>) {
      v = j.get<std::string>();
    } else if constexpr (std::is_same_v<T, Vector2>) {
      v = {j.at(0).get<float>(), j.at(1).get<float>()};
    } else if constexpr (std::is_same_v<T, Vector3>) {
      // The third number may be left out, which gives z = 0; a list shorter than two makes at()
      // throw, and the catch below reports it.
      v = {j.at(0).get<float>(), j.at(1).get<float>(), j.size() > 2 ? j.at(2).get<float>() : 0.f};
    } else if constexpr (std::is_same_v<T, Color>) {
      v = ParseColor(j, r);
    } else if constexpr (IsRef<T>::value) {
      using Target = typename IsRef<T>::type;
      if (j.is_null()) {
        v = nullptr;
        return;
      }
      std::string ref = j.get<std::string>();
      std::string where = r.where;
      auto* slot = &v;
      auto resolve = r.resolve;
      std::string file = r.file;
      // Holds copies of the path and file, because the reader moves on before this runs. The slot
      // is a plain address, so the member must still be in the same place by then.
      r.deferred->push_back([slot, ref, where, resolve, file] {
        std::function<Component*(GameObject*)> pick;
        if constexpr (std::is_base_of_v<Component, Target>)
          pick = [](GameObject* go) -> Component* { return go->GetComponent<Target>(); };
        Object* o = resolve(ref, std::is_base_of_v<Component, Target>, pick);
        // A reference that was not found and one to an object of another kind both end up null
        // here and give the same error.
        Target* t = dynamic_cast<Target*>(o);
        if (!t) throw TemplateError(file + ": " + where + ": missing reference \"" + ref + "\"");
        *slot = t;
      });
    } else if constexpr (IsVector<T>::value) {
      if (!j.is_array()) r.Fail("expected a list");
      v.clear();
      // Sized once, before any element is read: references among the elements leave their
      // addresses in deferred closures, and growing the vector later would move them.
      v.resize(j.size());
      std::string saved = r.where;
      for (size_t i = 0; i < j.size(); ++i) {
        r.where = saved + "[" + std::to_string(i) + "]";
        ReadValue(v[i], j[i], r);
      }
      r.where = saved;
    } else if constexpr (IsStringMap<T>::value) {
      if (!j.is_object()) r.Fail("expected an object");
      v.clear();
      for (auto it = j.begin(); it != j.end(); ++it) ReadValue(v[it.key()], it.value(), r);
    } else if constexpr (IsOptional<T>::value) {
      // Null empties the optional, while a missing key leaves it untouched.
      if (j.is_null()) {
        v.reset();
        return;
      }
      typename T::value_type inner{};
      ReadValue(inner, j, r);
      v = std::move(inner);
    } else if constexpr (HasFields<T>) {
      ReadFields(v, j, r);
    } else {
      // The condition depends on T so that it fails only when this branch is instantiated for a
      // type.
      static_assert(sizeof(T) == 0, "this field type cannot be read from a template");
    }
  } catch (const nlohmann::json::exception& e) {
    r.Fail(std::string("bad value: ") + JsonMessage(e));
  }
}

template <class T>
void CopyValue(T& dst, const T& src, const CloneMap& m) {
  if constexpr (IsRef<T>::value) {
    using Target = typename IsRef<T>::type;
    dst = src.get() ? dynamic_cast<Target*>(m.Map(src.get())) : nullptr;
  } else if constexpr (IsVector<T>::value) {
    // Copying the whole vector would leave references pointing into the source tree, so such
    // elements are copied one at a time.
    if constexpr (IsRef<typename T::value_type>::value || HasFields<typename T::value_type>) {
      dst.resize(src.size());
      for (size_t i = 0; i < src.size(); ++i) CopyValue(dst[i], src[i], m);
    } else {
      dst = src;
    }
  } else if constexpr (HasFields<T> && !std::is_copy_assignable_v<T>) {
    // A type that cannot be assigned gets only its listed fields; its other members stay as they
    // are in dst.
    CopyFields(dst, src, m);
  } else if constexpr (HasFields<T>) {
    // The assignment brings along members that are not listed; CopyFields then goes over the
    // listed ones to re-point their references. The other order would undo that.
    dst = src;
    CopyFields(dst, src, m);
  } else {
    dst = src;
  }
}

}  // namespace engine
