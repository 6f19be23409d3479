#pragma once
// A failed-check macro whose reported condition is given as text. Some checks keep the wording their
// messages have always had ("variable != NULL") while the code tests the condition in today's C++.
#include "Core/ErrorReporting.h"

#define VORN_ASSERT_AS(condition, conditionText, caption, message)                                                     \
    do {                                                                                                               \
        if (!(condition)) {                                                                                            \
            FailVornCheck((caption), (message), __FILE_NAME__, __LINE__, (conditionText));                             \
        }                                                                                                              \
    } while (0)
