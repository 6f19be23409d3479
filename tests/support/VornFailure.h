#pragma once
// Runs an action that must fail a check and returns the VornException it threw, so a test can read the
// caption and message.
#include "Core/Diagnostics/VornException.h"
#include "Core/Text/StringUtilities.h"

#include <gtest/gtest.h>

#include <string>

template <typename Action> VornException CatchVornFailure(Action&& action)
{
    try {
        action();
    } catch (const VornException& exception) {
        return exception;
    }
    ADD_FAILURE() << "no VornException was thrown";
    return VornException("", "", "", 0);
}

// The line a failed condition adds to its message.
inline std::string ConditionLine(const char* condition)
{
    return Stringf("\nVORN_ASSERT or VORN_VALIDATE failed; condition \"%s\" was not true.", condition);
}

// The caption of the failures that a data file which breaks the format raises.
inline const std::string DATA_ERROR_CAPTION = "XML Data File Error";
