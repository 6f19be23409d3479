// The command line on arbitrary text: options found, each name and value within its length, and the
// options every module asks for answered.
#include "fuzz/support/FuzzSupport.h"

#include "Core/CommandLineOptions.h"

namespace {
constexpr const char* KNOWN_OPTIONS[] = {"fullscreen", "windowed", "userBaseDir", "developer", "simulatePlatform"};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return RunReader([&] {
        CommandLineOptions options;
        options.Parse(InputText(data, size));
        for (const CommandLineOption& option : options.GetOptions()) {
            if (option.name.size() > CommandLineOptions::MAX_TEXT_LENGTH ||
                option.value.size() > CommandLineOptions::MAX_TEXT_LENGTH) {
                ReportFinding("an option's name or value is longer than its limit");
            }
        }
        for (const char* name : KNOWN_OPTIONS) {
            options.HasOption(name);
            options.GetOptionValue(name);
        }
    });
}
