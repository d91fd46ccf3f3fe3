/*
 * Runs the tests once gtest has taken its flags and Bootstrap has finished.
 */
#include <gtest/gtest.h>

#include "support/TestWorld.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  morvi_test::Bootstrap();
  return RUN_ALL_TESTS();
}
