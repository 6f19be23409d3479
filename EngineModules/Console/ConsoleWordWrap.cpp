/*
 * Rewraps text in place: when a line, measured from its start through a non-blank character,
 * reaches the width limit, the last blank before it becomes a newline.
 */
#include "Console/ConsoleWordWrap.h"

#include <cctype>

void WrapConsoleText(std::string& text, float widthLimit, const ConsoleTextWidthMeasure& measureWidth)
{
    size_t lineStart = 0;
    size_t lastBlank = std::string::npos;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n') {
            lineStart = i + 1;
            lastBlank = std::string::npos;
        } else if (std::isspace(static_cast<unsigned char>(text[i]))) {
            lastBlank = i;
        } else if (lastBlank != std::string::npos &&
                   measureWidth(text.substr(lineStart, i - lineStart + 1)) >= widthLimit) {
            // With no blank since the line began, an overlong word stays unbroken.
            text[lastBlank] = '\n';
            lineStart = lastBlank + 1;
            lastBlank = std::string::npos;
        }
    }
}
