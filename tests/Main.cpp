// Where every test program starts.

#include <gmock/gmock.h>

#include <cstdio>

int main(int argc, char** argv) {
  // Unbuffered, so that a program that ends early has shown how far it got.
  std::setvbuf(stdout, nullptr, _IONBF, 0);
  testing::InitGoogleMock(&argc, argv);
  return RUN_ALL_TESTS();
}
