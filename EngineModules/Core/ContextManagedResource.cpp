/*
 * Out-of-line helpers for the ContextManagedResource template. They strip a "global:" prefix in
 * any letter case from a name to form its registry key, and they report a name registered twice as
 * a red console line and as a system message.
 */
#include "Core/ContextManagedResource.h"

#include "Core/Diagnostics/ErrorReporting.h"
#include "Core/Interfaces/ConsoleOutput.h"
#include "Core/Text/StringUtilities.h"

#include <string_view>

namespace {
// A constant, not a std::string, so names registered while static objects are built can use it.
constexpr std::string_view GLOBAL_RESOURCE_PREFIX = "global:";
} // namespace

bool SplitGlobalResourcePrefix(const std::string& name, std::string& rest)
{
    size_t prefixLength = GLOBAL_RESOURCE_PREFIX.size();
    // A name shorter than the prefix cannot carry it. Otherwise only its first seven characters
    // are lowered and compared, so "GLOBAL:Fire" gives rest "Fire".
    if (name.size() < prefixLength || ToLowerCase(name.substr(0, prefixLength)) != GLOBAL_RESOURCE_PREFIX) {
        return false;
    }
    rest = name.substr(prefixLength);
    return true;
}

HashedCaseInsensitiveString GetResourceRegistryKey(const std::string& name)
{
    std::string withoutPrefix;
    return HashedCaseInsensitiveString(SplitGlobalResourcePrefix(name, withoutPrefix) ? withoutPrefix : name);
}

void ReportDuplicateResourceName(const std::string& name, const char* typeName)
{
    std::string text = Stringf("Error: Duplicate resource name %s of type %s in context\n", name.c_str(), typeName);
    ConsolePrintfColored(ConsoleColors::ERROR_RED, "%s", text.c_str());
    ReportSystemMessage(text, "Error registering Resource", "ContextManagedResource", __LINE__);
}
