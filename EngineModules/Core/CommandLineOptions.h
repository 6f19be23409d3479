#pragma once
// The program's command line as a list of options, each a dash, a name and an optional value, e.g.
// -windowed 800 600 -developer. The entry parses it once before anything else starts; afterwards any
// module asks for an option by name, without regard to case.
#include <string>
#include <vector>

struct CommandLineOption
{
    std::string name;
    std::string value;
};

class CommandLineOptions
{
public:
    // A name or a value holds at most this many characters; longer ones are cut.
    static constexpr size_t MAX_TEXT_LENGTH = 2047;

    // Stores the text and appends the options found in it.
    void Parse(const std::string& commandLine);
    bool HasOption(const std::string& name) const;
    // The value of the first option of that name; "" when there is none or it has no value.
    std::string GetOptionValue(const std::string& name) const;

    const std::string& GetCommandLineText() const { return m_commandLine; }
    // Every option in command-line order; a name given twice is there twice.
    const std::vector<CommandLineOption>& GetOptions() const { return m_options; }

private:
    const CommandLineOption* FindOption(const std::string& name) const;

    std::string m_commandLine;
    std::vector<CommandLineOption> m_options;
};

// The process-wide record, empty until ParseCommandLineOptions.
CommandLineOptions& GetCommandLineOptions();

void ParseCommandLineOptions(const std::string& commandLine);
bool HasCommandLineOption(const std::string& name);
std::string GetCommandLineOptionValue(const std::string& name);
