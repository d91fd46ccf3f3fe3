#include <cstdio>
#include <cstring>

#include "app/common/Bootstrap.h"

int main(int argc, char** argv) {
  if (argc > 1 && !std::strcmp(argv[1], "--version")) {
    std::printf("morvi-sim 0.1\n");
    return 0;
  }
  RegisterAllTypes();
  std::fprintf(stderr, "usage: morvi-sim --version\n");
  return 2;
}
