#pragma once
// Demonstration component of the bit-packing codec: random sample records. Nothing happens when
// it starts.
#include <string>
#include <string_view>
#include <tuple>
#include <utility>

#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "kit/values/EnumText.h"

class BitOperationTester : public engine::Component {
 public:
  int numberTest = 100;

  static auto Fields() { return std::tuple{engine::Field("numberTest", &BitOperationTester::numberTest)}; }

  enum class DataType : int { INT = 0, FLOAT = 1, BOOL = 2 };

  // A random sample: a random type, then a random value of it and the bits it needs.
  struct Data {
    DataType dataType = DataType::INT;
    float floatData = 0;
    int intData = 0;
    bool boolData = false;
    int bitSize = 0;

    Data();
    // The type name, ":" and the value ("INT:-12", "FLOAT:3.25", "BOOL:True").
    std::string ToString() const;
  };
};

template <>
struct engine::EnumNames<BitOperationTester::DataType> {
  static constexpr bool defined = true;
  static constexpr std::pair<std::string_view, BitOperationTester::DataType> names[] = {
      {"INT", BitOperationTester::DataType::INT},
      {"FLOAT", BitOperationTester::DataType::FLOAT},
      {"BOOL", BitOperationTester::DataType::BOOL}};
};
