#include "Core/CommandLineOptions.h"

#include "Core/Text/ComponentText.h"
#include "Core/Text/StringUtilities.h"

#include <cctype>

namespace {

bool IsSpace(char c)
{
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

std::string CutToMaximum(std::string text)
{
    if (text.size() > CommandLineOptions::MAX_TEXT_LENGTH) {
        text.resize(CommandLineOptions::MAX_TEXT_LENGTH);
    }
    return text;
}

// The first character is skipped whatever it is: it is taken to be the dash, so "fullscreen" without one
// is read as "ullscreen". The name ends at a blank or a double quote.
std::string ReadOptionName(const std::string& text, size_t& position)
{
    position = SkipWhitespace(text, position) + 1;
    size_t start = position;
    while (position < text.size() && text[position] != '"' && !IsSpace(text[position])) {
        ++position;
    }
    std::string name = text.substr(start, position - start);
    position = SkipWhitespace(text, position);
    return CutToMaximum(name);
}

// The value runs to the next dash outside double quotes, so a value holding a dash (a negative number, a
// hyphenated folder) must be quoted. The quotes themselves are dropped.
std::string ReadOptionValue(const std::string& text, size_t& position)
{
    position = SkipWhitespace(text, position);
    std::string value;
    bool insideQuotes = false;
    for (; position < text.size(); ++position) {
        char c = text[position];
        if (c == '"') {
            insideQuotes = !insideQuotes;
        } else if (c == '-' && !insideQuotes) {
            break;
        } else {
            value += c;
        }
    }
    while (!value.empty() && IsSpace(value.back())) {
        value.pop_back();
    }
    position = SkipWhitespace(text, position);
    return CutToMaximum(value);
}

CommandLineOptions g_commandLineOptions;

} // namespace

void CommandLineOptions::Parse(const std::string& commandLine)
{
    m_commandLine = commandLine;
    size_t position = SkipWhitespace(commandLine, 0);
    while (position < commandLine.size()) {
        CommandLineOption option;
        option.name = ReadOptionName(commandLine, position);
        option.value = ReadOptionValue(commandLine, position);
        m_options.push_back(option);
        position = SkipWhitespace(commandLine, position);
    }
}

bool CommandLineOptions::HasOption(const std::string& name) const
{
    return FindOption(name) != nullptr;
}

std::string CommandLineOptions::GetOptionValue(const std::string& name) const
{
    const CommandLineOption* option = FindOption(name);
    return option ? option->value : std::string();
}

const CommandLineOption* CommandLineOptions::FindOption(const std::string& name) const
{
    for (const CommandLineOption& option : m_options) {
        if (CompareStringsCaseInsensitive(option.name, name) == 0) {
            return &option;
        }
    }
    return nullptr;
}

CommandLineOptions& GetCommandLineOptions()
{
    return g_commandLineOptions;
}

void ParseCommandLineOptions(const std::string& commandLine)
{
    g_commandLineOptions.Parse(commandLine);
}

bool HasCommandLineOption(const std::string& name)
{
    return GetCommandLineOptions().HasOption(name);
}

std::string GetCommandLineOptionValue(const std::string& name)
{
    return GetCommandLineOptions().GetOptionValue(name);
}
