#include <gtest/gtest.h>

#ifdef __SANITIZE_ADDRESS__
/// Keeps every library loaded. The OpenGL driver holds memory in its globals, which would count as leaked once the
/// last window had unloaded it.
extern "C" int dlclose(void*) { return 0; }
#endif

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
