/*
 * Keeps every loaded variable file in one list shared by all methods: LoadFromXML appends to it,
 * Clear empties it, FindValue reads it and ReplaceVariables substitutes through FindValue.
 */
#include "Core/Xml/SubstitutionVariables.h"

#include "Core/Interfaces/ConsoleOutput.h"
#include "Core/Text/StringUtilities.h"
#include "Core/Xml/XMLNode.h"
#include "Core/Xml/XMLTypedAccess.h"

namespace {

const char* const VARIABLE_ELEMENT_NAME = "Variable";
const char* const RUNAWAY_REPLACEMENT_MESSAGE =
    "ERROR: Stopped replacing substitution variables in \"%s\": their values name each other without end.\n";

} // namespace

std::vector<SubstitutionVariables::LoadedFile>& SubstitutionVariables::GetLoadedFiles()
{
    // A function-local static is built on first use, so a loader that runs during static
    // initialisation still finds the list ready.
    static std::vector<LoadedFile> loadedFiles;
    return loadedFiles;
}

// Walking the children by position marks each "Variable" found, and every one before it, as read.
bool SubstitutionVariables::LoadFromXML(const XMLNode& root, const VornPath& file)
{
    root.SetUsed(true);
    LoadedFile loaded{file, {}};
    int position = 0;
    for (XMLNode child = root.GetChildNodeByName(VARIABLE_ELEMENT_NAME, &position); !child.IsEmpty();
         child = root.GetChildNodeByName(VARIABLE_ELEMENT_NAME, &position)) {
        Variable variable;
        GetXMLAttributeAsString("name", variable.name, child, "");
        GetXMLAttributeAsString("value", variable.value, child, "");
        loaded.variables.push_back(variable);
    }
    GetLoadedFiles().push_back(std::move(loaded));
    return true;
}

std::string SubstitutionVariables::FindValue(const std::string& piece)
{
    const std::vector<LoadedFile>& files = GetLoadedFiles();
    // Walking the files in reverse lets a later file override a name; within one file the first
    // variable of that name wins.
    for (auto file = files.rbegin(); file != files.rend(); ++file) {
        for (const Variable& variable : file->variables) {
            if (CompareStringsCaseInsensitive(variable.name, piece) == 0) {
                return variable.value;
            }
        }
    }
    return std::string();
}

std::string SubstitutionVariables::ReplaceVariables(const std::string& text)
{
    std::string result = text;
    // The loop also ends once the text is empty, as when "$X$" names no variable and is removed.
    for (int replacements = 0; !result.empty(); ++replacements) {
        size_t first = result.find('$');
        // For "a $X$ b", first is 2 and second is 4; a lone '$' leaves second as npos and returns
        // the text as it stands.
        size_t second = first == std::string::npos ? std::string::npos : result.find('$', first + 1);
        if (second == std::string::npos) {
            return result;
        }
        // The limits are checked before each replacement, so a runaway text is returned as far as
        // it got.
        if (replacements == MAX_REPLACEMENTS || result.size() > MAX_RESULT_LENGTH) {
            ConsolePrintfColored(ConsoleColors::ERROR_RED, RUNAWAY_REPLACEMENT_MESSAGE, text.c_str());
            return result;
        }
        // The span includes both dollar signs: "$A$px" with $A$ set to "12" becomes "12px", and
        // the search restarts at the beginning.
        result.replace(first, second - first + 1, FindValue(result.substr(first, second - first + 1)));
    }
    return result;
}

void SubstitutionVariables::Clear()
{
    GetLoadedFiles().clear();
}
