// Entry of every test program: message boxes become text, so no test can block on one.
#include "Platform/PlatformMessageBox.h"

#include <gtest/gtest.h>

#if defined(__SANITIZE_ADDRESS__)
#define VORN_TESTS_CHECK_LEAKS_IN_MAIN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VORN_TESTS_CHECK_LEAKS_IN_MAIN 1
#endif
#endif

#if defined(VORN_TESTS_CHECK_LEAKS_IN_MAIN)
#include <sanitizer/lsan_interface.h>
#endif

int main(int argc, char** argv)
{
    PlatformSetMessageBoxesAsText(true);
    testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
#if defined(VORN_TESTS_CHECK_LEAKS_IN_MAIN)
    // The leak check runs here, while the OpenGL driver's helper threads still wait idle, rather than at exit,
    // where the driver's own exit handler stops them: a thread on its way out as the checker suspends the
    // process crashed the checker now and then. It runs once; the check at exit then does nothing.
    __lsan_do_leak_check();
#endif
    return result;
}
