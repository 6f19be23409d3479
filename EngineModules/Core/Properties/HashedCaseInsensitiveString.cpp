#include "Core/Properties/HashedCaseInsensitiveString.h"

#include "Core/Diagnostics/ErrorReporting.h"
#include "Core/Text/StringUtilities.h"

#include <map>

namespace {

using HashToTextRegistry = std::map<unsigned, std::string>;

// Created by the first hash and kept to the end of the process: never destroyed, so that names hashed
// while static objects are torn down still find it. A plain pointer is zero before any constructor runs.
HashToTextRegistry* g_hashToText = nullptr;

constexpr unsigned HASH_KEEP_MASK = 134217727u; // low 27 bits, taken before each multiplication

void RecordHash(unsigned hash, const std::string& text)
{
    if (!g_hashToText) {
        g_hashToText = new HashToTextRegistry();
    }
    HashToTextRegistry& registry = *g_hashToText;
    auto found = registry.find(hash);
    if (found == registry.end()) {
        registry.emplace(hash, text);
        return;
    }
    if (CompareStringsCaseInsensitive(found->second, text) == 0) {
        return;
    }
    ReportSystemMessage(Stringf("ERROR: Strings %s and %s share the same hash: %d", found->second.c_str(), text.c_str(),
                                static_cast<int>(hash)),
                        "", "HashedCaseInsensitiveString", __LINE__);
    found->second = text;
}

} // namespace

unsigned HashedCaseInsensitiveString::CalculateHash(const std::string& text)
{
    unsigned hash = 0;
    for (char byte : text) {
        signed char c = static_cast<signed char>(byte);
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<signed char>(c - 'A' + 'a');
        }
        hash = (hash & HASH_KEEP_MASK) * 31u + static_cast<unsigned>(static_cast<int>(c));
    }
    RecordHash(hash, text);
    return hash;
}

bool HashedCaseInsensitiveString::GetStringForHash(unsigned hash, std::string& out)
{
    if (!g_hashToText) {
        return false;
    }
    auto found = g_hashToText->find(hash);
    if (found == g_hashToText->end()) {
        return false;
    }
    out = found->second;
    return true;
}

bool HashedCaseInsensitiveString::operator<(const HashedCaseInsensitiveString& other) const
{
    if (m_hash != other.m_hash) {
        return m_hash < other.m_hash;
    }
    return CompareStringsCaseInsensitive(m_text, other.m_text) < 0;
}

bool HashedCaseInsensitiveString::operator==(const HashedCaseInsensitiveString& other) const
{
    return m_hash == other.m_hash && CompareStringsCaseInsensitive(m_text, other.m_text) == 0;
}
