#pragma once
// Three integers (the corners of a chain-line drawing).
struct Triangle {
  int a = 0, b = 0, c = 0;
  Triangle() = default;
  Triangle(int a_, int b_, int c_) : a(a_), b(b_), c(c_) {}
};
