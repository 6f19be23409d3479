#pragma once
// The console's stored lines. A line is a list of runs of text, each with its colour; the console makes
// every line with exactly one run, in the colour it was printed in.
#include "Core/Math/Rgba.h"

#include <string>
#include <vector>

struct ConsoleTextRun
{
    std::string m_text;
    Rgba m_color;
};

struct ConsoleLine
{
    ConsoleLine() = default;
    explicit ConsoleLine(const Rgba& color) : m_color(color) {}

    // Appends to the last run, or starts the first run in the line's colour.
    void AddText(const std::string& text);
    // The text of every run, joined.
    std::string GetText() const;

    std::vector<ConsoleTextRun> m_runs;
    Rgba m_color;
};

// A stored line with the time (seconds on the console's clock) at which it was printed.
struct ConsoleLineEntry
{
    double m_timestamp = 0.0;
    ConsoleLine m_line;
};
