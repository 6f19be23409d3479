#pragma once
// Named pieces of text that other texts paste in by writing the name between dollar signs: one skin file
// can fix names, colours and sizes that many layouts refer to. Files of them (root "SubstitutionVariables",
// children "Variable" with name and value) are loaded through the core's loader registry and kept, in load
// order, for the whole process until Clear.
//
// A name is stored with its dollar signs ("$Accent$"), since lookups compare the whole dollar-delimited
// piece; a variable named without them is never found.
#include "Core/Files/VornPath.h"

#include <string>
#include <vector>

class XMLNode;

class SubstitutionVariables
{
public:
    static constexpr const char* ROOT_ELEMENT_NAME = "SubstitutionVariables";

    // The loader for ROOT_ELEMENT_NAME: appends the file's variables as a newly loaded file. Elements
    // other than "Variable" are left unread, so the report of unread elements names them. Always true.
    static bool LoadFromXML(const XMLNode& root, const VornPath& file);

    // The value of the variable named piece (without regard to case), the most recently loaded file
    // first; "" when none is.
    static std::string FindValue(const std::string& piece);

    // Replaces the first dollar-delimited piece by its value and starts again from the beginning, until no
    // pair of dollar signs is left; a piece that names no variable is removed. Values may name further
    // variables. Names that lead back to themselves would repeat for ever, so the replacing stops after
    // MAX_REPLACEMENTS pieces, or once the text has grown past MAX_RESULT_LENGTH, with a red line.
    static std::string ReplaceVariables(const std::string& text);

    // Forgets every loaded file (the UI does this before it loads a skin's files again).
    static void Clear();

    static constexpr int MAX_REPLACEMENTS = 1000;
    static constexpr size_t MAX_RESULT_LENGTH = 1 << 20;

private:
    struct Variable
    {
        std::string name;
        std::string value;
    };
    struct LoadedFile
    {
        VornPath path;
        std::vector<Variable> variables;
    };

    static std::vector<LoadedFile>& GetLoadedFiles();
};
