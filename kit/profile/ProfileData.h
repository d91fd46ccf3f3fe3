#pragma once
// Typed profile values: one persistent value each, a tag plus a default, stored in the preference
// store under the ciphered tag with a ciphered text of the value. A value loads itself when it is
// made, keeps its value in memory (masked for the number kinds) and writes the store only when
// the value changes. Writes reach the device with the preference store's next commit (at the end
// of the frame, at pause and at quit).
//
// A value made before the profile store is open keeps its default in memory and takes its place
// in the store once the store opens: a value written meanwhile is stored then, an untouched one
// loads the stored text or stores its default.
//
// A stored text that cannot be deciphered, fails its check or does not parse reads as the
// default, with one log line; the stored text stays until a different value is written.
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Log.h"
#include "engine/Math.h"
#include "kit/codec/NumberText.h"
#include "kit/profile/SecuredInt.h"
#include "kit/time/DateTime.h"

class ProfileManager;

// The part of every typed value that does not depend on its type: the tag, the ciphered key and
// the link to the store.
class ProfileValueBase {
 public:
  ProfileValueBase(const ProfileValueBase&) = delete;
  ProfileValueBase& operator=(const ProfileValueBase&) = delete;

  const std::string& tag() const { return tag_; }
  // The ciphered tag, the preference key; empty while the store is not open.
  const std::string& encryptedTag() const { return encryptedTag_; }
  // Whether the preference store holds the key.
  bool isHasValue() const;

 protected:
  explicit ProfileValueBase(std::string tag);
  virtual ~ProfileValueBase();

  // Joins the store now when it is open; otherwise when it opens. The most derived constructor
  // calls it once its value is in place.
  void Start();
  // Runs when the value joins the open store.
  virtual void OnStoreOpened() = 0;
  bool writtenWhileClosed() const { return writtenWhileClosed_; }

  // The deciphered text under the key; nothing (logged) when it is absent, cannot be deciphered
  // or fails its check.
  std::optional<std::string> ReadPlain() const;
  // Ciphers the text and puts it under the key; while the store is closed it only notes that the
  // value was written.
  void WritePlain(const std::string& text);
  void LogUnreadable(std::string_view why) const;

 private:
  friend class ProfileManager;
  void Bind();
  void Unbind();

  std::string tag_;
  std::string encryptedTag_;
  bool bound_ = false;
  bool writtenWhileClosed_ = false;
};

template <class T>
class BaseProfileDataType : public ProfileValueBase {
 public:
  // Stores the value when it differs from the current one.
  virtual void setValue(T value) = 0;
  virtual std::string ToString() const = 0;

 protected:
  explicit BaseProfileDataType(std::string tag) : ProfileValueBase(std::move(tag)) {}
  virtual void load(T defaultValue) = 0;
  virtual void save(T value) = 0;
  virtual void initData(T defaultValue) {
    if (isHasValue()) load(defaultValue);
    else save(defaultValue);
  }
  virtual T getFromPlayerPrefs(T defaultValue) = 0;
  virtual void saveToPlayerPrefs(T value) = 0;
};

// The common body of the typed values; a codec says how the value is held, compared, written
// and read back.
template <class T, class Codec>
class TypedProfileData : public BaseProfileDataType<T> {
 public:
  TypedProfileData(std::string tag, T defaultValue)
      : BaseProfileDataType<T>(std::move(tag)), data(Codec::Hold(defaultValue)), default_(defaultValue) {
    this->Start();
  }

  T Data() const { return Codec::Get(data); }
  operator T() const { return Data(); }

  void setValue(T value) override {
    if (!Codec::Equal(value, Data())) save(value);
  }
  std::string ToString() const override { return Codec::Format(Data()); }

 protected:
  void load(T defaultValue) override { Codec::Set(data, getFromPlayerPrefs(defaultValue)); }
  void save(T value) override {
    Codec::Set(data, value);
    saveToPlayerPrefs(value);
  }
  T getFromPlayerPrefs(T defaultValue) override {
    const auto text = this->ReadPlain();
    if (!text) return defaultValue;
    auto parsed = Codec::Parse(*text);
    if (!parsed) {
      this->LogUnreadable("its text does not parse");
      return defaultValue;
    }
    return std::move(*parsed);
  }
  void saveToPlayerPrefs(T value) override {
    if constexpr (requires { Codec::IsNull(value); })
      if (Codec::IsNull(value)) return;  // nothing is written for nothing
    this->WritePlain(Codec::Format(value));
  }
  void OnStoreOpened() override {
    if (this->writtenWhileClosed()) saveToPlayerPrefs(Data());
    else this->initData(default_);
  }

  typename Codec::Holder data;

 private:
  T default_;
};

// ---- codecs ----

namespace profile_codec {

template <class T, class H>
struct Masked {
  using Holder = H;
  static H Hold(T v) { return H(v); }
  static T Get(const H& h) { return h.Value(); }
  static void Set(H& h, T v) { h.SetValue(v); }
  static bool Equal(T a, T b) { return a == b; }
};

template <class T>
struct Plain {
  using Holder = T;
  static T Hold(T v) { return v; }
  static T Get(const T& h) { return h; }
  static void Set(T& h, T v) { h = std::move(v); }
  static bool Equal(const T& a, const T& b) { return a == b; }
};

struct Int : Masked<std::int32_t, SecuredInt> {
  static std::string Format(std::int32_t v) { return std::to_string(v); }
  static std::optional<std::int32_t> Parse(std::string_view s) { return NumberText::ParseInt(s); }
};
struct Long : Masked<std::int64_t, SecuredLong> {
  static std::string Format(std::int64_t v) { return std::to_string(v); }
  static std::optional<std::int64_t> Parse(std::string_view s) { return NumberText::ParseLong(s); }
};
struct Float : Masked<float, SecuredFloat> {
  static std::string Format(float v) { return NumberText::Format(v); }
  static std::optional<float> Parse(std::string_view s) { return NumberText::ParseFloat(s); }
};
struct Double : Masked<double, SecuredDouble> {
  static std::string Format(double v) { return NumberText::Format(v); }
  static std::optional<double> Parse(std::string_view s) { return NumberText::ParseDouble(s); }
};
struct Bool : Plain<bool> {
  static std::string Format(bool v) { return NumberText::Format(v); }
  static std::optional<bool> Parse(std::string_view s) { return NumberText::ParseBool(s); }
};
struct String : Plain<std::string> {
  static std::string Format(const std::string& v) { return v; }
  static std::optional<std::string> Parse(std::string_view s) { return std::string(s); }
};
struct Date : Plain<DateTime> {
  static std::string Format(DateTime v) { return std::to_string(v.ticks); }
  static std::optional<DateTime> Parse(std::string_view s) {
    const auto t = NumberText::ParseLong(s);
    if (!t || *t < 0 || *t > DateTime::MaxTicks) return std::nullopt;
    return DateTime::FromTicks(*t);
  }
};

// Splits "a,b,...": the first n - 1 commas separate the parts, the last part keeps the rest.
std::optional<std::vector<float>> SplitFloats(std::string_view text, int n);
std::string JoinFloats(std::initializer_list<float> values);

}  // namespace profile_codec

// ---- the typed values ----

class IntProfileData : public TypedProfileData<std::int32_t, profile_codec::Int> {
 public:
  using TypedProfileData::TypedProfileData;
};

class LongProfileData : public TypedProfileData<std::int64_t, profile_codec::Long> {
 public:
  using TypedProfileData::TypedProfileData;
};

class BoolProfileData : public TypedProfileData<bool, profile_codec::Bool> {
 public:
  using TypedProfileData::TypedProfileData;
};

class StringProfileData : public TypedProfileData<std::string, profile_codec::String> {
 public:
  using TypedProfileData::TypedProfileData;
};

class FloatProfileData : public TypedProfileData<float, profile_codec::Float> {
 public:
  using TypedProfileData::TypedProfileData;
};

class DoubleProfileData : public TypedProfileData<double, profile_codec::Double> {
 public:
  using TypedProfileData::TypedProfileData;
};

class DateTimeProfileData : public TypedProfileData<DateTime, profile_codec::Date> {
 public:
  using TypedProfileData::TypedProfileData;
};

// A 32-bit mask; bits 0 to 31 (any other bit is ignored and reads as off).
class IntBitMaskProfileData : public IntProfileData {
 public:
  using IntProfileData::IntProfileData;
  // Write the mask with the bit set or cleared, even when it does not change.
  void turnOn(int bit);
  void turnOff(int bit);
  bool isOn(int bit) const;
};

struct Vector4 {
  float x = 0, y = 0, z = 0, w = 0;
  bool operator==(const Vector4&) const = default;
};

struct Quaternion {
  float x = 0, y = 0, z = 0, w = 1;
  bool operator==(const Quaternion&) const = default;
};

namespace profile_codec {
// Vectors are equal when the square of their distance is below 1e-10; rotations when their dot
// product is above 1 - 1e-6.
struct Vec2 : Plain<engine::Vector2> {
  static bool Equal(engine::Vector2 a, engine::Vector2 b);
  static std::string Format(engine::Vector2 v) { return JoinFloats({v.x, v.y}); }
  static std::optional<engine::Vector2> Parse(std::string_view s);
};
struct Vec3 : Plain<engine::Vector3> {
  static bool Equal(engine::Vector3 a, engine::Vector3 b);
  static std::string Format(engine::Vector3 v) { return JoinFloats({v.x, v.y, v.z}); }
  static std::optional<engine::Vector3> Parse(std::string_view s);
};
struct Vec4 : Plain<Vector4> {
  static bool Equal(Vector4 a, Vector4 b);
  static std::string Format(Vector4 v) { return JoinFloats({v.x, v.y, v.z, v.w}); }
  static std::optional<Vector4> Parse(std::string_view s);
};
struct Quat : Plain<Quaternion> {
  static bool Equal(Quaternion a, Quaternion b);
  static std::string Format(Quaternion v) { return JoinFloats({v.x, v.y, v.z, v.w}); }
  static std::optional<Quaternion> Parse(std::string_view s);
};
struct RectC : Plain<engine::Rect> {
  static std::string Format(engine::Rect v) { return JoinFloats({v.x, v.y, v.width, v.height}); }
  static std::optional<engine::Rect> Parse(std::string_view s);
};

// Any object that nlohmann::json can write and read; held by reference, compared by reference.
template <class T>
struct Custom : Plain<std::shared_ptr<T>> {
  static bool IsNull(const std::shared_ptr<T>& v) { return !v; }
  static std::string Format(const std::shared_ptr<T>& v) { return v ? nlohmann::json(*v).dump() : std::string(); }
  static std::optional<std::shared_ptr<T>> Parse(std::string_view s) {
    auto j = nlohmann::json::parse(s, nullptr, false);
    if (j.is_discarded()) return std::nullopt;
    try {
      return std::make_shared<T>(j.template get<T>());
    } catch (const std::exception&) {
      return std::nullopt;
    }
  }
};
}  // namespace profile_codec

class Vector2ProfileData : public TypedProfileData<engine::Vector2, profile_codec::Vec2> {
 public:
  using TypedProfileData::TypedProfileData;
};

class Vector3ProfileData : public TypedProfileData<engine::Vector3, profile_codec::Vec3> {
 public:
  using TypedProfileData::TypedProfileData;
};

class Vector4ProfileData : public TypedProfileData<Vector4, profile_codec::Vec4> {
 public:
  using TypedProfileData::TypedProfileData;
};

class QuaternionProfileData : public TypedProfileData<Quaternion, profile_codec::Quat> {
 public:
  using TypedProfileData::TypedProfileData;
};

class RectProfileData : public TypedProfileData<engine::Rect, profile_codec::RectC> {
 public:
  using TypedProfileData::TypedProfileData;
};

template <class T>
class CustomProfileData : public TypedProfileData<std::shared_ptr<T>, profile_codec::Custom<T>> {
 public:
  using TypedProfileData<std::shared_ptr<T>, profile_codec::Custom<T>>::TypedProfileData;
};
