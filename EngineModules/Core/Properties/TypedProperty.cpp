/*
 * Turns stored values into text for TypedProperty<T>, which reaches these functions through
 * GetTypeNameAndValueString. GetReadableTypeName gives a readable name for any type through the
 * C++ ABI demangler. Each specialization for bool, int, unsigned int, float, double and string
 * writes the type name only when asked, through SetTypeName, and always writes the value text.
 */
#include "Core/Properties/TypedProperty.h"

#include "Core/Text/StringUtilities.h"

#include <cstdlib>
#include <cxxabi.h>

std::string GetReadableTypeName(const std::type_info& type)
{
    int status = 0;
    // The demangler returns a malloc'd buffer and sets status to 0 on success; on any failure the
    // mangled name from type_info is kept.
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = (status == 0 && demangled) ? demangled : type.name();
    // free ignores a null pointer, so this is also correct when demangling failed.
    std::free(demangled);
    return name;
}

void GetUnknownTypeNameAndValueString(size_t size, const std::type_info& type, std::string* typeName,
                                      std::string& valueText)
{
    if (typeName) {
        *typeName = Stringf("Unknown %d-byte type \"%s\"", static_cast<int>(size), GetReadableTypeName(type).c_str());
    }
    // Not valueText = "?": GCC 12 reports a false -Wrestrict overlap for that in optimised builds.
    valueText.assign(1, '?');
}

void SetTypeName(std::string* typeName, const char* name)
{
    if (typeName) {
        *typeName = name;
    }
}

template <> void GetTypeNameAndValueString<bool>(const bool& value, std::string* typeName, std::string& valueText)
{
    SetTypeName(typeName, "bool");
    valueText = value ? "true" : "false";
}

template <> void GetTypeNameAndValueString<int>(const int& value, std::string* typeName, std::string& valueText)
{
    SetTypeName(typeName, "int");
    valueText = Stringf("%d", value);
}

template <>
void GetTypeNameAndValueString<unsigned int>(const unsigned int& value, std::string* typeName, std::string& valueText)
{
    SetTypeName(typeName, "unsigned int");
    valueText = Stringf("%u", value);
}

template <> void GetTypeNameAndValueString<float>(const float& value, std::string* typeName, std::string& valueText)
{
    SetTypeName(typeName, "float");
    // %g gives at most six significant digits: 0.1f prints as 0.1 and 1234567.0f as 1.23457e+06.
    valueText = Stringf("%g", static_cast<double>(value));
}

template <> void GetTypeNameAndValueString<double>(const double& value, std::string* typeName, std::string& valueText)
{
    SetTypeName(typeName, "double");
    valueText = Stringf("%g", value);
}

template <>
void GetTypeNameAndValueString<std::string>(const std::string& value, std::string* typeName, std::string& valueText)
{
    SetTypeName(typeName, "string");
    valueText = value;
}
