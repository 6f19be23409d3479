#include "Core/Properties/NamedProperties.h"

#include "Core/Diagnostics/ErrorReporting.h"
#include "Core/Interfaces/ConsoleOutput.h"
#include "Core/Text/StringUtilities.h"

NamedProperties EmptyNamedProperties;

NamedProperties::NamedProperties(const NamedProperties& other)
{
    for (const auto& [hash, property] : other.m_properties) {
        m_properties.emplace(hash, property->Clone());
    }
}

NamedProperties& NamedProperties::operator=(const NamedProperties& other)
{
    if (this != &other) {
        NamedProperties copy(other);
        m_properties.swap(copy.m_properties);
    }
    return *this;
}

bool NamedProperties::Set(const NamedProperties& source, const std::string& name)
{
    return SetByHash(source, HashedCaseInsensitiveString::CalculateHash(name));
}

bool NamedProperties::SetByHash(const NamedProperties& source, unsigned hash)
{
    // The condition keeps the wording its message has always quoted.
    VORN_ASSERT_AS(&source != this, "&srcProperties != this", "NamedProperties internal error",
                   "NamedProperties::Set called trying to copy from Me to Me");
    auto found = source.m_properties.find(hash);
    if (found == source.m_properties.end()) {
        return false;
    }
    m_properties[hash] = found->second->Clone();
    return true;
}

void NamedProperties::AddPropertiesFrom(const NamedProperties& source)
{
    if (&source == this) {
        return;
    }
    for (const auto& [hash, property] : source.m_properties) {
        m_properties[hash] = property->Clone();
    }
}

bool NamedProperties::RemoveProperty(const std::string& name)
{
    if (m_properties.empty()) {
        return false;
    }
    return m_properties.erase(HashedCaseInsensitiveString::CalculateHash(name)) > 0;
}

bool NamedProperties::RemovePropertyByHash(unsigned hash)
{
    return m_properties.erase(hash) > 0;
}

const TypedPropertyBase* NamedProperties::FindByHash(unsigned hash) const
{
    auto found = m_properties.find(hash);
    return found == m_properties.end() ? nullptr : found->second.get();
}

void NamedProperties::SetCloneByHash(unsigned hash, const TypedPropertyBase& value)
{
    m_properties[hash] = value.Clone();
}

void NamedProperties::GetHashes(std::vector<unsigned>& out) const
{
    for (const auto& entry : m_properties) {
        out.push_back(entry.first);
    }
}

void NamedProperties::GetPropertyNames(std::vector<std::string>& out) const
{
    for (const auto& entry : m_properties) {
        std::string name;
        HashedCaseInsensitiveString::GetStringForHash(entry.first, name);
        out.push_back(name);
    }
}

void NamedProperties::GetPropertyValuesAsStrings(std::vector<std::string>& out) const
{
    for (const auto& entry : m_properties) {
        out.push_back(entry.second->GetValueAsString());
    }
}

void NamedProperties::GetPropertyTypeNames(std::vector<std::string>& out) const
{
    for (const auto& entry : m_properties) {
        out.push_back(entry.second->GetTypeName());
    }
}

bool ExtractNamedPropertiesFromString(std::string& text, NamedProperties& properties)
{
    size_t open = text.find('{');
    if (open == std::string::npos) {
        return false;
    }
    size_t close = text.rfind('}');
    if (close == std::string::npos || close <= open + 1) {
        ConsolePrintfColored(ConsoleColors::ERROR_RED, "Error in %s\n", text.c_str());
        return false;
    }
    bool storedAny = false;
    for (const std::string& piece : SplitString(text.substr(open + 1, close - open - 1), ';', true)) {
        std::vector<std::string> keyAndValue = SplitString(piece, '=', true);
        if (keyAndValue.size() != 2) {
            ConsolePrintfColored(ConsoleColors::ERROR_RED, "Error in %s\n", text.c_str());
            continue;
        }
        properties.Set<std::string>(keyAndValue[0], keyAndValue[1]);
        storedAny = true;
    }
    text.erase(open);
    return storedAny;
}
