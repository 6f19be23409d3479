/*
 * Writes each printed text to whichever of the two log files is open. The plain-text log gets it
 * as one newline-ended line, and the HTML log gets it as one paragraph in a page-adjusted colour
 * with entities escaped. Files are held by unique_ptr with fclose as deleter, so reopening a log
 * or calling Close releases the previous file.
 */
#include "Console/ConsoleLogFiles.h"

namespace {

constexpr const char* HTML_LOG_HEADER = "<html>\n<body style=\"background-color:white\">\n";
constexpr const char* HTML_LOG_FOOTER = "</body>\n</html>\n";

struct HTMLEntity
{
    char character;
    const char* entity;
};
// EscapeHTMLText copies characters not listed here unchanged.
constexpr HTMLEntity HTML_ENTITIES[] = {
    {'&', "&amp;"},
    {'<', "&lt;"},
    {'>', "&gt;"},
};

const char* FindHTMLEntity(char character)
{
    for (const HTMLEntity& entry : HTML_ENTITIES) {
        if (entry.character == character) {
            return entry.entity;
        }
    }
    return nullptr;
}

bool EndsWithNewline(const std::string& text)
{
    return !text.empty() && text.back() == '\n';
}

} // namespace

bool ConsoleLogFiles::OpenPlainTextLog(const std::string& fileSystemPath)
{
    // Assigning releases any earlier plain-text log; a failed fopen leaves the pointer empty, so
    // the result is false.
    m_plainTextLog = OpenForWriting(fileSystemPath);
    return IsPlainTextLogOpen();
}

bool ConsoleLogFiles::OpenHTMLLog(const std::string& fileSystemPath)
{
    m_htmlLog = OpenForWriting(fileSystemPath);
    // The page header is written only to a file that actually opened.
    if (m_htmlLog) {
        std::fputs(HTML_LOG_HEADER, m_htmlLog.get());
    }
    return IsHTMLLogOpen();
}

ConsoleLogFiles::LogFile ConsoleLogFiles::OpenForWriting(const std::string& fileSystemPath)
{
    // "w+" creates the file or truncates an existing one.
    return LogFile(std::fopen(fileSystemPath.c_str(), "w+"));
}

void ConsoleLogFiles::Write(const std::string& text, const Rgba& color)
{
    if (m_plainTextLog) {
        WritePlainText(text);
    }
    if (m_htmlLog) {
        WriteHTML(text, color);
    }
}

void ConsoleLogFiles::WritePlainText(const std::string& text)
{
    std::fputs(text.c_str(), m_plainTextLog.get());
    // Each Write becomes exactly one line, so "hi" gets "hi\n" while "hi\n" is written as is.
    if (!EndsWithNewline(text)) {
        std::fputc('\n', m_plainTextLog.get());
    }
    // Flushing after every text keeps the file complete even if the program ends abruptly.
    std::fflush(m_plainTextLog.get());
}

void ConsoleLogFiles::WriteHTML(const std::string& text, const Rgba& color)
{
    Rgba pageColor = GetHTMLLogColor(color);
    // Each text is its own paragraph, so one trailing newline is dropped: "a<b\n" is shown as
    // "a&lt;b".
    std::string shown = EscapeHTMLText(EndsWithNewline(text) ? text.substr(0, text.size() - 1) : text);
    std::fprintf(m_htmlLog.get(), "<p style=\"color:rgb(%d,%d,%d);margin:0px;font:12px arial,sans-serif;\">%s</p>\n",
                 pageColor.r, pageColor.g, pageColor.b, shown.c_str());
    std::fflush(m_htmlLog.get());
}

void ConsoleLogFiles::Close()
{
    // The footer must go in before reset closes the file; a second Close finds no file and writes
    // nothing.
    if (m_htmlLog) {
        std::fputs(HTML_LOG_FOOTER, m_htmlLog.get());
    }
    m_plainTextLog.reset();
    m_htmlLog.reset();
}

Rgba ConsoleLogFiles::GetHTMLLogColor(const Rgba& consoleColor)
{
    float hue = 0.0f;
    float saturation = 0.0f;
    float value = 0.0f;
    consoleColor.GetHSV(hue, saturation, value);
    Rgba pageColor = consoleColor;
    // A grey (S 0) with V 0.8 gets V 0.2, a fully saturated colour keeps its V, and S 0.5 with V 1
    // gets 0.5.
    pageColor.SetFromHSV(hue, saturation, saturation * value + (1.0f - saturation) * (1.0f - value));
    return pageColor;
}

std::string ConsoleLogFiles::EscapeHTMLText(const std::string& text)
{
    std::string escaped;
    // The escaped text is never shorter than the input.
    escaped.reserve(text.size());
    for (char character : text) {
        const char* entity = FindHTMLEntity(character);
        if (entity) {
            escaped += entity;
        } else {
            escaped += character;
        }
    }
    return escaped;
}
