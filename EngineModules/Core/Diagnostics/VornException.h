#pragma once
// The exception of every failed check. Only the program's entry catches it: it shows the caption and
// the message, and the program ends.
#include <exception>
#include <string>

class VornException : public std::exception
{
public:
    // With a condition text, a line quoting the condition is appended to the message.
    VornException(const std::string& message, const std::string& caption, const char* file, int line,
                  const char* condition = nullptr);

    const char* what() const noexcept override { return m_message.c_str(); }

    std::string m_message;
    std::string m_caption;
    const char* m_file = "";
    int m_line = 0;
};
