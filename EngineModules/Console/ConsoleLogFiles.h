#pragma once
// The console's two logs: a plain-text log and an HTML log for a web browser, both replaced at start-up and
// flushed after every text, so that they are complete however the program ends. The HTML log shows each
// text in its console colour, with greys inverted for the white page; what was printed is escaped, so the
// page shows it as it was printed. The console guards the writes with its log lock.
#include "Core/Math/Rgba.h"

#include <cstdio>
#include <memory>
#include <string>

class ConsoleLogFiles
{
public:
    // Each replaces an old log; false when the file cannot be opened for writing (the log stays closed).
    bool OpenPlainTextLog(const std::string& fileSystemPath);
    bool OpenHTMLLog(const std::string& fileSystemPath);

    // One printed text in each open log; a text without a final newline is written as a whole line.
    void Write(const std::string& text, const Rgba& color);
    // Ends the HTML page, then closes both logs.
    void Close();

    bool IsPlainTextLogOpen() const { return m_plainTextLog != nullptr; }
    bool IsHTMLLogOpen() const { return m_htmlLog != nullptr; }

    // The colour a console colour gets on the white page: its value V becomes S x V + (1 - S) x (1 - V), so
    // greys are inverted while fully saturated colours keep their brightness.
    static Rgba GetHTMLLogColor(const Rgba& consoleColor);
    // '&', '<' and '>' as HTML entities.
    static std::string EscapeHTMLText(const std::string& text);

private:
    struct FileCloser
    {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };
    using LogFile = std::unique_ptr<std::FILE, FileCloser>;

    static LogFile OpenForWriting(const std::string& fileSystemPath);
    void WritePlainText(const std::string& text);
    void WriteHTML(const std::string& text, const Rgba& color);

    LogFile m_plainTextLog;
    LogFile m_htmlLog;
};
