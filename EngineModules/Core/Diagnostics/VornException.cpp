/*
 * Builds the exception a failed check throws. It keeps the caption, the line and the file (a null
 * file becomes ""), and appends a sentence quoting the condition when one is given.
 */
#include "Core/Diagnostics/VornException.h"

#include "Core/Text/StringUtilities.h"

VornException::VornException(const std::string& message, const std::string& caption, const char* file, int line,
                             const char* condition)
    : m_message(message), m_caption(caption), m_file(file ? file : ""), m_line(line)
{
    if (condition) {
        m_message += Stringf("\nVORN_ASSERT or VORN_VALIDATE failed; condition \"%s\" was not true.", condition);
    }
}
