#pragma once
// Numbers kept masked in memory: the stored word is the value's bits XOR a key drawn once per run
// (per type), so the plain value never sits in a field. Only plain values are ever saved.
#include <bit>
#include <cstdint>
#include <string>

// Bit patterns reinterpreted, unchanged.
struct TypeConverter {
  static std::int32_t FloatToInt(float v) { return std::bit_cast<std::int32_t>(v); }
  static float IntToFloat(std::int32_t v) { return std::bit_cast<float>(v); }
  static std::int64_t DoubleToLong(double v) { return std::bit_cast<std::int64_t>(v); }
  static double LongToDouble(std::int64_t v) { return std::bit_cast<double>(v); }
};

namespace secured_detail {
// A uniform draw from -1000000000 (included) to 1000000000 (excluded) from the platform's
// general generator.
std::int32_t DrawKey();
}  // namespace secured_detail

class SecuredInt {
 public:
  explicit SecuredInt(std::int32_t value = 0) { SetValue(value); }
  std::int32_t Value() const { return internalValue ^ XOR_KEY(); }
  void SetValue(std::int32_t value) { internalValue = value ^ XOR_KEY(); }
  operator std::int32_t() const { return Value(); }
  std::string ToString() const { return std::to_string(Value()); }
  operator std::string() const { return ToString(); }

  std::int32_t internalValue = 0;
  static std::int32_t XOR_KEY() {
    static const std::int32_t key = secured_detail::DrawKey();
    return key;
  }
};

class SecuredLong {
 public:
  explicit SecuredLong(std::int64_t value = 0) { SetValue(value); }
  std::int64_t Value() const { return internalValue ^ XOR_KEY(); }
  void SetValue(std::int64_t value) { internalValue = value ^ XOR_KEY(); }
  operator std::int64_t() const { return Value(); }
  std::string ToString() const { return std::to_string(Value()); }
  operator std::string() const { return ToString(); }

  std::int64_t internalValue = 0;
  // The 32-bit draw widened with its sign.
  static std::int64_t XOR_KEY() {
    static const std::int64_t key = secured_detail::DrawKey();
    return key;
  }
};

class SecuredFloat {
 public:
  explicit SecuredFloat(float value = 0) { SetValue(value); }
  float Value() const { return TypeConverter::IntToFloat(internalValue ^ XOR_KEY()); }
  void SetValue(float value) { internalValue = TypeConverter::FloatToInt(value) ^ XOR_KEY(); }
  operator float() const { return Value(); }
  std::string ToString() const;
  operator std::string() const { return ToString(); }

  std::int32_t internalValue = 0;
  static std::int32_t XOR_KEY() {
    static const std::int32_t key = secured_detail::DrawKey();
    return key;
  }
};

class SecuredDouble {
 public:
  explicit SecuredDouble(double value = 0) { SetValue(value); }
  double Value() const { return TypeConverter::LongToDouble(internalValue ^ XOR_KEY()); }
  void SetValue(double value) { internalValue = TypeConverter::DoubleToLong(value) ^ XOR_KEY(); }
  operator double() const { return Value(); }
  std::string ToString() const;
  operator std::string() const { return ToString(); }

  std::int64_t internalValue = 0;
  static std::int64_t XOR_KEY() {
    static const std::int64_t key = secured_detail::DrawKey();
    return key;
  }
};
