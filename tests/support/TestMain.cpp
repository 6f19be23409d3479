// Entry of every test program: message boxes become text, so no test can block on one.
#include "Platform/PlatformMessageBox.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    PlatformSetMessageBoxesAsText(true);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
