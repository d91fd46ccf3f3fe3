#pragma once
// Raised when a text does not have the form a parser expects; the message says which form.
#include <stdexcept>

class FormatException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
