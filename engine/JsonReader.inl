// Template parts of JsonReader.h.
#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>

namespace engine {

template <class T>
T JsonGet(const Json& object, const char* key, const T& fallback, const JsonPlace& at) {
  if (!object.is_object()) at.Fail(std::string("expected an object, got ") + JsonTypeName(object));
  auto it = object.find(key);
  if (it == object.end()) return fallback;
  const JsonPlace here = at.Key(key);
  const Json& v = *it;
  if constexpr (std::is_same_v<T, bool>) {
    if (!v.is_boolean()) here.Fail(std::string("expected true or false, got ") + JsonTypeName(v));
    return v.get<bool>();
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (!v.is_string()) here.Fail(std::string("expected a text, got ") + JsonTypeName(v));
    return v.get<std::string>();
  } else if constexpr (std::is_integral_v<T>) {
    if (!v.is_number_integer()) here.Fail(std::string("expected a whole number, got ") + JsonTypeName(v));
    if (v.is_number_unsigned()) {
      const auto u = v.get<std::uint64_t>();
      if (u > std::uint64_t(std::numeric_limits<T>::max())) here.Fail("the number is too large");
      return T(u);
    }
    const auto s = v.get<std::int64_t>();
    if (s < std::int64_t(std::numeric_limits<T>::min()) || s > std::int64_t(std::numeric_limits<T>::max()))
      here.Fail("the number is out of range");
    return T(s);
  } else if constexpr (std::is_floating_point_v<T>) {
    if (!v.is_number()) here.Fail(std::string("expected a number, got ") + JsonTypeName(v));
    const double d = v.get<double>();
    if (!std::isfinite(d) || std::abs(d) > double(std::numeric_limits<T>::max()))
      here.Fail("the number is out of range");
    return T(d);
  } else {
    static_assert(sizeof(T) == 0, "JsonGet reads bool, text and numbers");
  }
}

}  // namespace engine
