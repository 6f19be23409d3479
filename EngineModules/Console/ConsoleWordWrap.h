#pragma once
// Breaks long console texts into lines that fit the window, at blanks.
#include <functional>
#include <string>

// The width of a text as the console's font draws it.
using ConsoleTextWidthMeasure = std::function<float(const std::string& text)>;

// Walks the text measuring each line from its start up to every non-blank character; when that width
// reaches the limit, the line's last blank becomes a newline and the next line starts after it. A line
// without a blank is never broken; a newline already in the text starts a new line.
void WrapConsoleText(std::string& text, float widthLimit, const ConsoleTextWidthMeasure& measureWidth);
