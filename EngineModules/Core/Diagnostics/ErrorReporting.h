#pragma once
// Failed checks and system reports.
//
// VORN_ASSERT / VORN_VALIDATE (condition, caption, message) and VORN_ERROR (caption, message) offer a break
// into an attached debugger and then throw VornException. The message may be a C text or a std::string.
// ReportSystemMessage warns and lets the caller go on; ReportSystemError is the entry's report of a
// VornException.
#include "Core/Diagnostics/VornException.h"

#include <string>

void ReportValidationFailure(const std::string& caption, const std::string& message, const char* file, int line,
                             const char* condition);
void ReportSystemError(const std::string& caption, const std::string& message);
void ReportSystemMessage(const std::string& message, const std::string& caption, const char* file, int line);

// Runs the debugger offer and throws; the body of every failed check.
[[noreturn]] void FailVornCheck(const std::string& caption, const std::string& message, const char* file, int line,
                                const char* condition);

#define VORN_ASSERT(condition, caption, message)                                                                       \
    do {                                                                                                               \
        if (!(condition)) {                                                                                            \
            FailVornCheck((caption), (message), __FILE_NAME__, __LINE__, #condition);                                  \
        }                                                                                                              \
    } while (0)

#define VORN_VALIDATE(condition, caption, message) VORN_ASSERT(condition, caption, message)

#define VORN_ERROR(caption, message) FailVornCheck((caption), (message), __FILE_NAME__, __LINE__, nullptr)

// A check whose reported condition is given as text: some messages keep the wording they have always had
// ("variable != NULL") while the code tests the condition in today's C++.
#define VORN_ASSERT_AS(condition, conditionText, caption, message)                                                     \
    do {                                                                                                               \
        if (!(condition)) {                                                                                            \
            FailVornCheck((caption), (message), __FILE_NAME__, __LINE__, (conditionText));                             \
        }                                                                                                              \
    } while (0)
