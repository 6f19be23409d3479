/*
 * Builds and reads a stored line: added text joins the last run, and reading concatenates every
 * run's text.
 */
#include "Console/ConsoleLine.h"

void ConsoleLine::AddText(const std::string& text)
{
    if (m_runs.empty()) {
        m_runs.push_back({text, m_color});
        return;
    }
    m_runs.back().m_text += text;
}

std::string ConsoleLine::GetText() const
{
    std::string text;
    for (const ConsoleTextRun& run : m_runs) {
        text += run.m_text;
    }
    return text;
}
