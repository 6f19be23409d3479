#pragma once
// A name with its case-insensitive hash: the key of every registry that looks things up by name.
// Every hash the program calculates is remembered with its text, so hashes can be shown as names and two
// names that share a hash are reported.
#include <string>

class HashedCaseInsensitiveString
{
public:
    HashedCaseInsensitiveString() = default;
    HashedCaseInsensitiveString(const std::string& text) : m_text(text), m_hash(CalculateHash(text)) {}
    HashedCaseInsensitiveString(const char* text) : HashedCaseInsensitiveString(std::string(text)) {}

    // Starting from 0, for each byte c (signed, ASCII letters lowered): h = (h & 0x7FFFFFF) * 31 + c.
    // Also records (hash, text) in the hash-to-text registry.
    static unsigned CalculateHash(const std::string& text);

    // The text recorded last for the hash. False, and out unchanged, when the hash was never recorded.
    static bool GetStringForHash(unsigned hash, std::string& out);

    const std::string& GetText() const { return m_text; }
    unsigned GetHash() const { return m_hash; }

    // Ordered by hash, then by the texts compared without regard to case.
    bool operator<(const HashedCaseInsensitiveString& other) const;
    bool operator==(const HashedCaseInsensitiveString& other) const;

private:
    std::string m_text;
    unsigned m_hash = 0;
};
