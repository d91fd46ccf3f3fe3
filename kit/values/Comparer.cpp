/*
 * Resolves both sides to plain integers first, whatever their sources, and then applies the
 * operator to A and B in that order.
 */
#include "kit/values/Comparer.h"

#include "kit/values/Reference.h"

int Comparer::Value::Get() const {
  switch (source) {
    case Source::Number:
      return value;
    case Source::Item:
      return Reference::ItemCount(compareItemID);
    case Source::Reference:
      return Reference::Get(reference);
  }
  // Reached only when `source` holds a number outside the enumeration; that side then counts as 0.
  return 0;
}

bool Comparer::GetResult() const {
  const int a = valueA.Get();
  const int b = valueB.Get();
  switch (comparionOperator) {
    case Operator::Less:
      return a < b;
    case Operator::Greater:
      return a > b;
    case Operator::Equal:
      return a == b;
    case Operator::EqualLess:
      return a <= b;
    case Operator::EqualGreater:
      return a >= b;
  }
  return false;
}
