#pragma once
// What every fuzz target shares: the engine set up as a reader of untrusted input, without windows or
// message boxes, in a working folder of its own, and the one verdict a target gives on an input.
#include "Core/Diagnostics/VornException.h"
#include "Core/Files/VornPath.h"
#include "Core/Xml/XMLNode.h"

#include <cstddef>
#include <cstdint>
#include <string>

// Message boxes become text on standard error; the console, when none exists, prints nothing. The process
// works in a temporary folder of its own (removed at exit) whose data/ is the target's data folder,
// fuzz/data/<Name>/, when it has one (the files its inputs may include or execute), and an empty folder
// otherwise. Inputs are written beside data/, never into it.
void PrepareEngineForFuzzing();

// Runs the reader over the input; a VornException (a clear refusal with a message) is a good result, as is
// a clean load. Anything else escaping is a finding: the target aborts.
template <typename Reader> int RunReader(Reader&& reader)
{
    PrepareEngineForFuzzing();
    try {
        reader();
    } catch (const VornException&) {
    }
    return 0;
}

inline std::string InputText(const uint8_t* data, size_t size)
{
    return std::string(reinterpret_cast<const char*>(data), size);
}

// Writes the input to a file of the working folder (outside data/) and returns its path, of kind
// PATH_KIND_AS_IS. The file name gives the extension a reader may look at.
VornPath WriteInputFile(const uint8_t* data, size_t size, const std::string& fileName);

// An oracle found an input whose result breaks a rule: the message on standard error, then the abort that
// libFuzzer and the replay report as a finding.
[[noreturn]] void ReportFinding(const std::string& message);

// The input parsed as an XML document, freed however the reading ends; the root is empty when the input does
// not parse.
struct ParsedXMLInput
{
    ParsedXMLInput(const uint8_t* data, size_t size)
    {
        XMLResults results;
        root = XMLNode::ParseString(reinterpret_cast<const char*>(data), size, &results);
    }
    ~ParsedXMLInput() { XMLNode::DeleteNodeContent(root); }
    ParsedXMLInput(const ParsedXMLInput&) = delete;
    ParsedXMLInput& operator=(const ParsedXMLInput&) = delete;

    XMLNode root;
};
