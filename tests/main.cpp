#include <gtest/gtest.h>

#ifdef __SANITIZE_ADDRESS__
/// Keeps every library loaded. The OpenGL driver holds memory in its globals, which would count as leaked once the
/// last window had unloaded it.
extern "C" int dlclose(void*) { return 0; }

/// Has the leak checker leave out the blocks of thread-local storage that libraries loaded at run time take. At the end
/// of some sets of tests in one process, a block that it had noted lay at an address where nothing is mapped any more,
/// and reading it crashed the checker after every test had passed; whether it did hung on which tests ran before.
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }

/// With a display, the window's library starts the desktop bus, whose library keeps a block for good.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
#endif

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
