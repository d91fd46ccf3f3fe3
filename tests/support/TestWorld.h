#pragma once
// Shared test set-up: every type registered, a private data folder, and a clean world per test.
#include <gtest/gtest.h>

#include <string>

namespace morvi_test {

// Registers every component type and points the preference store at a temporary folder.
void Bootstrap();
// A fresh temporary folder for one test.
std::string TempDir(const std::string& name);

// Base fixture: a clean world, clocks at zero, no templates, before and after each test.
class WorldTest : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
};

}  // namespace morvi_test
