#pragma once
// Shared test set-up: every type registered, a private data folder, and a clean world per test.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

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

  // Puts a local stand-in of a platform service in place for this test and returns it; the end
  // of the test, after the world is cleared, takes it out again.
  template <class Service, class Local>
  Local* UseLocal() {
    auto local = std::make_unique<Local>();
    Local* raw = local.get();
    Service::Install(std::move(local));
    removals.push_back([] { Service::Install(nullptr); });
    return raw;
  }

 private:
  std::vector<std::function<void()>> removals;
};

}  // namespace morvi_test
