/*
 * Loads XML data files into trees and checks them against what the engine expects. A load reads
 * the file through ResourceStream and parses it; a parse error is fatal and shows the line and the
 * part before the error column. It then picks the root element past a declaration or nameless top
 * node and checks its name. When an include tag is given, each included file's root children are
 * spliced in place of the include element, with the included files loaded the same way. One static
 * expansion record shared by nested loads holds the stack of files being expanded (for cycle and
 * depth checks) and a count of included files per outermost expansion. Validation helpers check
 * attribute and child names against comma-separated lists, and the unread report walks the tree
 * for nodes never marked used.
 */
#include "Core/Xml/ParsingSupport.h"

#include "Core/Diagnostics/ErrorReporting.h"
#include "Core/Events/VornEventSystem.h"
#include "Core/Files/ResourceStream.h"
#include "Core/Interfaces/ConsoleOutput.h"
#include "Core/Math/StringToValue.h"
#include "Core/Properties/NamedProperties.h"
#include "Core/Text/StringUtilities.h"
#include "Core/Xml/XMLCharacters.h"
#include "Core/Xml/XMLTypedAccess.h"
#include "Platform/PlatformFileSystem.h"

#include <algorithm>
#include <filesystem>
#include <vector>

namespace {

// Each of these is formatted with the attribute name by GetRequiredXMLValueWithSubstitution when
// the text after substitution is empty.
const char* const EMPTY_HORIZONTAL_ALIGNMENT_MESSAGE =
    "XML HorizontalAlignment property had empty string for attribute \"%s\"!";
const char* const EMPTY_VERTICAL_ALIGNMENT_MESSAGE =
    "XML VerticalAlignment property had empty string for attribute \"%s\"!";
const char* const EMPTY_ALIGNMENT_2D_MESSAGE = "XML Alignment2D property had empty string for attribute \"%s\"!";

const char* const FILE_NOT_FOUND_CAPTION = "XML File Not Found";
const char* const FILE_NOT_FOUND_MESSAGE = "XML data file %s does not exist.";

// RaiseParseError joins these in this order; the section piece is added only when the error column
// leaves part of the line after it.
const char* const PARSE_ERROR_HEADING = "Error in XML data file \"%s\":\n";
const char* const PARSE_ERROR_NAME = "\n  ***  %s  ***\n";
const char* const PARSE_ERROR_LOCATION = "\nError location: line %d (column %d) of %s\n";
const char* const PARSE_ERROR_LINE = "\nLine %d is probably:\n%s\n";
const char* const PARSE_ERROR_SECTION = "\n...and the error occurred somewhere in this initial section:\n%s <== ERROR "
                                        "HERE\n";
const char* const WRONG_ROOT_MESSAGE =
    "In XML data file %s, was expecting a root node\n type of <%s>, but found <%s> instead!";

const char* const INCLUDE_FOUND_MESSAGE = "Found %s element: path=%s root=%s\n";
const char* const INCLUDE_WITHOUT_PATH_MESSAGE = "Error: %s element found without a valid path attribute.\n";
const char* const INCLUDE_CYCLE_MESSAGE = "Including \"%s\" here would include it within itself:\n%s";
const char* const INCLUDE_TOO_DEEP_MESSAGE = "Including \"%s\" here would nest includes more than %d files deep:\n%s";
// Goes between file paths in DescribeIncludeChain, so each step of the chain shows on its own
// line.
const char* const INCLUDE_CHAIN_SEPARATOR = "\n  includes ";
const char* const INCLUDE_BUDGET_MESSAGE =
    "Including \"%s\" here would make %s load more than %d included files: files that include the same file "
    "more than once multiply it at every level.";

// WriteDebuggerErrorLine always fills the line number with 1, because it is given only the file
// and not a line.
const char* const DEBUGGER_ERROR_LINE = "\n%s(%d): error: %s\n\n";
const char* const ILLEGAL_CHILD_MESSAGE =
    "XML data error in file \"%s\":\n\nEncountered illegal XML element <%s> inside element <%s>;\nchild elements "
    "of <%s> can only be: %s.\n\nIllegal element description follows:\n%s";
const char* const ILLEGAL_CHILD_UNLISTED_MESSAGE = "XML data error in file \"%s\":\n\nEncountered illegal XML element "
                                                   "<%s> inside element <%s>.\n\nElement description follows:\n%s";
const char* const ILLEGAL_CHILD_SHORT = "'%s' : Illegal XML element within element <%s>";
const char* const MISSING_ATTRIBUTES_MESSAGE =
    "XML data error in file \"%s\":\n\nXML element <%s> lacks the "
    "following required attribute(s): %s\n\nElement description follows:\n%s";
const char* const MISSING_ATTRIBUTES_SHORT = "Required XML attribute '%s' missing on element <%s>";
const char* const MISSING_CHILDREN_MESSAGE =
    "XML data error in file \"%s\":\n\nXML element <%s> lacks the following required child elements(s): "
    "%s\n\nElement description follows:\n%s";
const char* const MISSING_CHILDREN_SHORT = "Required XML child element '%s' missing under element <%s>";
const char* const ILLEGAL_ATTRIBUTE_MESSAGE =
    "XML data error in file \"%s\":\n\nXML element <%s> had illegal attribute \"%s\";\nallowed attribute(s) are: "
    "%s\n\nElement description follows:\n%s";
const char* const ILLEGAL_ATTRIBUTE_SHORT = "'%s' : Illegal XML attribute on element <%s>";
const char* const CHILD_CASE_MESSAGE =
    "XML data error in file \"%s\":\n\nXML element <%s> had child element <%s>; please change it to <%s> since "
    "attribute names are (unfortunately) case-sensitive.\n\n Parent element description follows:\n%s";
const char* const CHILD_CASE_SHORT = "'%s' : XML element had mismatched case; should be <%s>";
const char* const ATTRIBUTE_CASE_MESSAGE =
    "XML data error in file \"%s\":\n\nXML element <%s> had attribute \"%s\"; please change it to \"%s\" since "
    "attribute names are (unfortunately) case-sensitive.\n\nElement description follows:\n%s";
const char* const ATTRIBUTE_CASE_SHORT = "XML attribute '%s' on element <%s> had mismatched case; should be '%s'";
const char* const ELEMENT_ERROR_MESSAGE = "XML data error in file \"%s\":\n\nThere was an error with XML element <%s> "
                                          "(within element <%s>):\n\n%s\n\nElement description follows:\n%s";
const char* const ELEMENT_ERROR_SHORT = "XML Syntax error near element <%s>";

const char* const MAP_ERROR_CAPTION = "Error in map \"%s\" (in game \"%s\")";
const char* const MAP_ERROR_RULE = "--------------------\n";

const char* const UNUSED_ELEMENTS_RULE = "------------------------------------------------------------------------\n";
const char* const UNUSED_ELEMENTS_MESSAGE = "Unused elements in file: %s\n";
const char* const SYSTEM_WARNING_EVENT = "SystemWarningEvent";
// A longer description is cut to its first 2040 bytes plus "...", which gives 2043 bytes and stays
// under the limit.
const size_t UNUSED_DESCRIPTION_LIMIT = 2048;
const size_t UNUSED_DESCRIPTION_KEPT = 2040;

// Nameless nodes give "" instead of null, so the result can go straight into %s formats and string
// comparisons.
const char* NameOf(const XMLNode& node)
{
    const char* name = node.GetName();
    return name ? name : "";
}

// Example: {"a","b"} gives "a,b"; an empty list gives "".
std::string JoinNames(const std::vector<std::string>& names)
{
    std::string joined;
    for (const std::string& name : names) {
        joined += (joined.empty() ? "" : ",") + name;
    }
    return joined;
}

// --- Parse errors

// The line as the file holds it, without the byte-order mark the parser skipped before counting columns.
std::string GetErrorLineText(const ResourceStream& stream, int line)
{
    std::string text = stream.GetLineText(line);
    if (line == 1 && text.starts_with(XMLCharacters::UTF8_BYTE_ORDER_MARK)) {
        text.erase(0, XMLCharacters::UTF8_BYTE_ORDER_MARK.size());
    }
    return text;
}

// The bytes of the line before the error's column; columns count characters, so a line with multi-byte
// characters ends its section at the same place as the column.
std::string GetBytesBeforeColumn(const std::string& lineText, int column)
{
    // The loop steps over column - 1 characters. Column 1 gives an empty section; column 4 steps
    // over three characters, however many bytes each takes.
    size_t bytes = 0;
    for (int character = 1; character < column && bytes < lineText.size(); ++character) {
        bytes += XMLCharacters::GetCharacterLength(lineText.data() + bytes, lineText.size() - bytes);
    }
    // min guards against a last character whose stated length runs past the end of the string.
    return lineText.substr(0, std::min(bytes, lineText.size()));
}

[[noreturn]] void RaiseParseError(const ResourceStream& stream, const XMLResults& results)
{
    const VornPath& file = stream.GetPath();
    std::string lineText = GetErrorLineText(stream, results.line);
    std::string message = Stringf(PARSE_ERROR_HEADING, file.GetFilePath().c_str()) +
                          Stringf(PARSE_ERROR_NAME, GetXMLErrorName(results.error).c_str()) +
                          Stringf(PARSE_ERROR_LOCATION, results.line, results.column, file.path.c_str()) +
                          Stringf(PARSE_ERROR_LINE, results.line, lineText.c_str());
    std::string section = GetBytesBeforeColumn(lineText, results.column);
    // An error column at or past the end of the line would repeat the whole line, so the section
    // is left out then.
    if (section.size() < lineText.size()) {
        message += Stringf(PARSE_ERROR_SECTION, section.c_str());
    }
    VORN_ERROR(XML_DATA_FILE_ERROR_CAPTION, message);
}

XMLNode ParseStreamText(const ResourceStream& stream)
{
    XMLResults results;
    // The length is passed explicitly, so the parser reads no further than the stream's data.
    XMLNode document =
        XMLNode::ParseString(stream.GetDataAsText(), static_cast<size_t>(stream.GetDataLength()), &results);
    // Any error is fatal here, even when the parser built part of a tree.
    if (results.error != XML_ERROR_NONE) {
        RaiseParseError(stream, results);
    }
    return document;
}

// Declarations and the nameless top node give way to their first child, so comments and a declaration
// around the root element do not hide it.
XMLNode ChooseRootElement(XMLNode node)
{
    // The walk stops at a node with no children. A document holding only a declaration therefore
    // returns that declaration, which then goes through the name check as it is.
    while ((node.IsDeclaration() || !node.GetName()) && node.GetChildCount() > 0) {
        node = node.GetChildNode(0);
    }
    return node;
}

bool HasExpectedName(const XMLNode& root, const std::string& expectedName)
{
    // An empty expected name accepts any root, nameless ones included; otherwise the names are
    // compared without regard to case.
    return expectedName.empty() || CompareStringsCaseInsensitive(expectedName, NameOf(root)) == 0;
}

[[noreturn]] void RaiseWrongRoot(const ResourceStream& stream, const std::string& expectedName, const XMLNode& root)
{
    VORN_ERROR(XML_DATA_FILE_ERROR_CAPTION,
               Stringf(WRONG_ROOT_MESSAGE, stream.GetPath().GetFilePath().c_str(), expectedName.c_str(), NameOf(root)));
}

// --- The files being expanded, outermost first: an include of one of them would never end

struct IncludingFile
{
    VornPath path;
    // Built by GetIncludeKey: an absolute, lexically normalised path, so "data/../x.xml" and
    // "x.xml" under the same directory give the same key.
    std::string key; // the same file gives the same key however its path is written
};

// The expansion going on: the files being expanded and how many files it has included so far.
struct IncludeExpansion
{
    std::vector<IncludingFile> files;
    // Counts files included during the whole outermost expansion, nested loads included; it is
    // reset only when depth rises from zero.
    int includedFileCount = 0;
    int depth = 0; // expansions under way, the outermost one included
};

IncludeExpansion& GetIncludeExpansion()
{
    // One instance for all loads. The nested LoadXMLDataFile calls made by InsertIncludedChildren
    // see and extend the same file list and count.
    static IncludeExpansion expansion;
    return expansion;
}

std::vector<IncludingFile>& GetIncludingFiles()
{
    return GetIncludeExpansion().files;
}

// Counts an expansion as under way; the outermost one starts a budget of included files of its own.
class IncludeExpansionScope
{
public:
    IncludeExpansionScope()
    {
        IncludeExpansion& expansion = GetIncludeExpansion();
        // Only the outermost scope resets the count, so nested expansions add to the outermost
        // budget instead of starting their own.
        if (expansion.depth++ == 0) {
            expansion.includedFileCount = 0;
        }
    }
    ~IncludeExpansionScope() { --GetIncludeExpansion().depth; }
    IncludeExpansionScope(const IncludeExpansionScope&) = delete;
    IncludeExpansionScope& operator=(const IncludeExpansionScope&) = delete;
};

std::string GetIncludeKey(const VornPath& path)
{
    // Relative paths are resolved against the current directory first. lexically_normal only
    // tidies the text: links and letter case are not resolved, so these can still give different
    // keys for one file.
    std::filesystem::path resolved(path.GetFileSystemPath());
    if (resolved.is_relative()) {
        resolved = std::filesystem::path(PlatformGetCurrentDirectory()) / resolved;
    }
    return resolved.lexically_normal().string();
}

// Holds a file on the list of files being expanded for as long as its includes are.
class IncludingFileScope
{
public:
    // Push and pop pair up only when scopes nest strictly, which the recursion in ParseXMLBuffer
    // keeps.
    explicit IncludingFileScope(const VornPath& path) { GetIncludingFiles().push_back({path, GetIncludeKey(path)}); }
    ~IncludingFileScope() { GetIncludingFiles().pop_back(); }
    IncludingFileScope(const IncludingFileScope&) = delete;
    IncludingFileScope& operator=(const IncludingFileScope&) = delete;
};

// Example: with A and B on the list and C included, this gives "  A", then "includes B" and
// "includes C", each on its own line.
std::string DescribeIncludeChain(const VornPath& included)
{
    std::string chain;
    for (const IncludingFile& file : GetIncludingFiles()) {
        chain += (chain.empty() ? "  " : INCLUDE_CHAIN_SEPARATOR) + file.path.GetFilePath();
    }
    return chain + INCLUDE_CHAIN_SEPARATOR + included.GetFilePath();
}

// The checks run in this order: cycle, then depth, then budget. ReportXMLElementError ends in
// RaiseDataError, which never returns, so the first failing check is the only one reported.
void CheckIncludeCanBeExpanded(const XMLNode& include, const VornPath& included)
{
    const std::vector<IncludingFile>& files = GetIncludingFiles();
    // The list is empty when ExpandXMLIncludes is called directly rather than from ParseXMLBuffer;
    // the error then names an empty path.
    VornPath includingFile = files.empty() ? VornPath() : files.back().path;
    std::string key = GetIncludeKey(included);
    bool isCycle = std::any_of(files.begin(), files.end(), [&](const IncludingFile& file) { return file.key == key; });
    if (isCycle) {
        ReportXMLElementError(
            includingFile, include,
            Stringf(INCLUDE_CYCLE_MESSAGE, included.GetFilePath().c_str(), DescribeIncludeChain(included).c_str()));
    }
    // The list holds the files currently being expanded. Once it has XML_MAX_INCLUDE_DEPTH
    // entries, any further include is refused.
    if (static_cast<int>(files.size()) >= XML_MAX_INCLUDE_DEPTH) {
        ReportXMLElementError(includingFile, include,
                              Stringf(INCLUDE_TOO_DEEP_MESSAGE, included.GetFilePath().c_str(), XML_MAX_INCLUDE_DEPTH,
                                      DescribeIncludeChain(included).c_str()));
    }
    // The count rises for every include that passes the checks above, repeats of the same file
    // included. A file included twice at each of three levels costs eight files at the bottom.
    if (++GetIncludeExpansion().includedFileCount > XML_MAX_INCLUDED_FILES) {
        std::string outermostFile = files.empty() ? included.GetFilePath() : files.front().path.GetFilePath();
        ReportXMLElementError(includingFile, include,
                              Stringf(INCLUDE_BUDGET_MESSAGE, included.GetFilePath().c_str(), outermostFile.c_str(),
                                      XML_MAX_INCLUDED_FILES));
    }
}

// --- Include expansion

bool IsIncludeElement(const XMLNode& child, const std::string& includeTag)
{
    return CompareStringsCaseInsensitive(NameOf(child), includeTag) == 0;
}

// Inserts the included root's children just before the include element, in their order; returns how
// many. The included file's own includes are expanded first.
int InsertIncludedChildren(const XMLNode& element, const XMLNode& include, const VornPath& included)
{
    CheckIncludeCanBeExpanded(include, included);
    // The position is taken before loading and stays fixed. Inserting the children from last to
    // first at that position leaves them in their own order just ahead of the include.
    int position = element.PositionOfChildNode(include);
    XMLNode includedRoot;
    // Loads with no expected root name, the tag XML_INCLUDE_TAG and optional false: a missing
    // included file is fatal. The included file's own includes are expanded with XML_INCLUDE_TAG,
    // whatever tag the caller used.
    LoadXMLDataFile(includedRoot, included, "", XML_INCLUDE_TAG, false);
    int count = includedRoot.GetChildCount();
    for (int i = count - 1; i >= 0; --i) {
        // Copied deeply because the included tree is freed right after the loop.
        element.AddChildNode(includedRoot.GetChildNode(i).DeepCopy(), position);
    }
    XMLNode::DeleteNodeContent(includedRoot);
    return count;
}

// Returns whether the include had a path; inserted counts the children put in its place.
bool ExpandIncludeElement(const XMLNode& element, const XMLNode& include, const std::string& includeTag, int& inserted)
{
    std::string path;
    std::string root;
    GetXMLAttributeAsString("path", path, include, "");
    GetXMLAttributeAsString("root", root, include, "");
    ConsolePrintfColored(ConsoleColors::NOTE, INCLUDE_FOUND_MESSAGE, includeTag.c_str(), path.c_str(), root.c_str());
    // An include without a path is only reported. It stays in place unless a sibling include had a
    // path, in which case RemoveIncludeElements drops it as well.
    if (path.empty()) {
        ConsolePrintfColored(ConsoleColors::ERROR_RED, INCLUDE_WITHOUT_PATH_MESSAGE, includeTag.c_str());
        return false;
    }
    // The path attribute is read as a data path, not relative to the including file.
    inserted = InsertIncludedChildren(element, include, VornPath(PATH_KIND_DATA, path));
    return true;
}

void RemoveIncludeElements(const XMLNode& element, const std::string& includeTag)
{
    // Walked from the end, so detaching a child never shifts the indices still to visit.
    for (int i = element.GetChildCount() - 1; i >= 0; --i) {
        XMLNode child = element.GetChildNode(i);
        if (IsIncludeElement(child, includeTag)) {
            child.DetachFromParent();
        }
    }
}

// --- Reports

void WriteDebuggerErrorLine(const VornPath& file, const std::string& shortText)
{
    // The current directory is prefixed so the debugger line names the file by a full location.
    std::string location = Stringf("%s/%s", PlatformGetCurrentDirectory().c_str(), file.GetFilePath().c_str());
    DebugPrintf(DEBUGGER_ERROR_LINE, location.c_str(), 1, shortText.c_str());
}

[[noreturn]] void RaiseDataError(const VornPath& file, const std::string& shortText, const std::string& message)
{
    WriteDebuggerErrorLine(file, shortText);
    VORN_ERROR(XML_DATA_FILE_ERROR_CAPTION, message);
}

// --- Validation

// The names a list of allowed and a list of required names give, and the text that messages show for them.
struct NameLists
{
    std::string listingText;
    bool anyNameAllowed = false;
    std::vector<std::string> remainingRequired;
    std::vector<std::string> allowed; // the required names included
};

// Example: allowed "a,b" and required "c" give listing "c,a,b", remainingRequired {c} and allowed
// {a,b,c}. With allowed "*", the wildcard flag is set and "*" itself also lands in allowed.
NameLists BuildNameLists(const std::string& allowedNames, const std::string& requiredNames)
{
    NameLists lists;
    bool both = !allowedNames.empty() && !requiredNames.empty();
    // When either list is empty, plain concatenation yields the other one with no stray comma.
    lists.listingText = both ? requiredNames + "," + allowedNames : allowedNames + requiredNames;
    lists.anyNameAllowed = allowedNames == "*";
    lists.remainingRequired = SplitString(requiredNames, ',', false);
    lists.allowed = SplitString(allowedNames, ',', false);
    lists.allowed.insert(lists.allowed.end(), lists.remainingRequired.begin(), lists.remainingRequired.end());
    return lists;
}

enum NameMatch
{
    NAME_MATCH_NONE,
    NAME_MATCH_EXACT,
    NAME_MATCH_CASE_ONLY // a listed name that differs only in case, met before any exact match
};

// The first listed name that matches in either way wins. With names {"Size","size"} and name
// "size", the result is a case-only match at index 0.
NameMatch FindListedName(const std::vector<std::string>& names, const char* name, size_t& index)
{
    for (index = 0; index < names.size(); ++index) {
        if (names[index] == name) {
            return NAME_MATCH_EXACT;
        }
        if (CompareStringsCaseInsensitive(names[index], name) == 0) {
            return NAME_MATCH_CASE_ONLY;
        }
    }
    return NAME_MATCH_NONE;
}

// What validation does with one name: accepted, or the listed name it should have been written as, or
// matching nothing.
struct NameCheck
{
    NameMatch match = NAME_MATCH_NONE;
    std::string listedName;
};

// Required names are checked first. An exact match removes the name from remainingRequired, so
// only names never matched are reported as missing. A repeat of that name falls through to
// allowed, which holds the required names too.
NameCheck CheckName(NameLists& lists, const char* name)
{
    size_t index = 0;
    NameMatch match = FindListedName(lists.remainingRequired, name, index);
    if (match == NAME_MATCH_EXACT) {
        lists.remainingRequired.erase(lists.remainingRequired.begin() + static_cast<std::ptrdiff_t>(index));
        return {NAME_MATCH_EXACT, ""};
    }
    if (match == NAME_MATCH_CASE_ONLY) {
        return {NAME_MATCH_CASE_ONLY, lists.remainingRequired[index]};
    }
    // The wildcard is tested only after the required names, so a required name written in the
    // wrong case is still caught.
    if (lists.anyNameAllowed) {
        return {NAME_MATCH_EXACT, ""};
    }
    match = FindListedName(lists.allowed, name, index);
    return {match, match == NAME_MATCH_CASE_ONLY ? lists.allowed[index] : ""};
}

void ReportIllegalChild(const VornPath& file, const XMLNode& element, const XMLNode& child,
                        const std::string& listingText)
{
    std::string path = file.GetFilePath();
    // An empty listing means no names were given, so the message names no allowed children.
    std::string message = listingText.empty()
                              ? Stringf(ILLEGAL_CHILD_UNLISTED_MESSAGE, path.c_str(), NameOf(child), NameOf(element),
                                        DescribeXMLElement(child).c_str())
                              : Stringf(ILLEGAL_CHILD_MESSAGE, path.c_str(), NameOf(child), NameOf(element),
                                        NameOf(element), listingText.c_str(), DescribeXMLElement(child).c_str());
    WriteDebuggerErrorLine(file, Stringf(ILLEGAL_CHILD_SHORT, NameOf(child), NameOf(element)));
    // Unlike the case mismatch in CheckChildElement, an illegal child goes to ReportSystemMessage
    // rather than RaiseDataError.
    ReportSystemMessage(message, XML_DATA_FILE_ERROR_CAPTION, __FILE_NAME__, __LINE__);
}

void CheckChildElement(const VornPath& file, const XMLNode& element, const XMLNode& child, NameLists& lists)
{
    NameCheck check = CheckName(lists, NameOf(child));
    if (check.match == NAME_MATCH_CASE_ONLY) {
        RaiseDataError(file, Stringf(CHILD_CASE_SHORT, NameOf(child), check.listedName.c_str()),
                       Stringf(CHILD_CASE_MESSAGE, file.GetFilePath().c_str(), NameOf(element), NameOf(child),
                               check.listedName.c_str(), DescribeXMLElement(element).c_str()));
    }
    if (check.match == NAME_MATCH_NONE) {
        ReportIllegalChild(file, element, child, lists.listingText);
    }
}

void CheckAttribute(const VornPath& file, const XMLNode& element, const char* attributeName, NameLists& lists)
{
    NameCheck check = CheckName(lists, attributeName);
    std::string path = file.GetFilePath();
    if (check.match == NAME_MATCH_CASE_ONLY) {
        RaiseDataError(file, Stringf(ATTRIBUTE_CASE_SHORT, attributeName, NameOf(element), check.listedName.c_str()),
                       Stringf(ATTRIBUTE_CASE_MESSAGE, path.c_str(), NameOf(element), attributeName,
                               check.listedName.c_str(), DescribeXMLElement(element).c_str()));
    }
    if (check.match == NAME_MATCH_NONE) {
        RaiseDataError(file, Stringf(ILLEGAL_ATTRIBUTE_SHORT, attributeName, NameOf(element)),
                       Stringf(ILLEGAL_ATTRIBUTE_MESSAGE, path.c_str(), NameOf(element), attributeName,
                               lists.listingText.c_str(), DescribeXMLElement(element).c_str()));
    }
}

// --- Unread elements

// Every unread node, each before its children; walked with a list of its own, so no depth of included
// content can exhaust the stack.
std::vector<XMLNode> CollectUnusedNodes(const XMLNode& root)
{
    std::vector<XMLNode> unused;
    // Children are pushed last to first, so they pop in document order and the list comes out in
    // pre-order, each node before its children.
    std::vector<XMLNode> pending{root};
    while (!pending.empty()) {
        XMLNode node = pending.back();
        pending.pop_back();
        if (!node.IsUsed()) {
            unused.push_back(node);
        }
        for (int i = node.GetChildCount() - 1; i >= 0; --i) {
            pending.push_back(node.GetChildNode(i));
        }
    }
    return unused;
}

// Only what the report keeps is written: an unread element near the root of a large file would otherwise
// write the whole file, once for every unread element below it.
std::string DescribeUnusedNode(const XMLNode& node)
{
    // Asks for one byte more than the limit, so a description longer than the limit can be told
    // apart from one that fits exactly.
    std::string description = node.CreateXMLStringPrefix(UNUSED_DESCRIPTION_LIMIT + 1);
    if (description.size() > UNUSED_DESCRIPTION_LIMIT) {
        description = description.substr(0, UNUSED_DESCRIPTION_KEPT) + "...";
    }
    return description;
}

} // namespace

std::string DescribeXMLElement(const XMLNode& element)
{
    return element.CreateXMLStringPrefix(STRINGF_MAX_LENGTH);
}

XMLNode LoadXMLDataFile(XMLNode& root, const VornPath& file, const std::string& expectedRootName,
                        const std::string& includeTag, bool optional)
{
    ResourceStream resourceStream(file, optional);
    // Only a missing optional file gives an empty node. A missing required file fails
    // VORN_VALIDATE just below.
    if (!resourceStream.IsValid() && optional) {
        root = XMLNode::EmptyNode();
        return root;
    }
    VORN_VALIDATE(resourceStream.IsValid(), FILE_NOT_FOUND_CAPTION,
                  Stringf(FILE_NOT_FOUND_MESSAGE, file.GetFilePath().c_str()));
    return ParseXMLBuffer(includeTag, resourceStream, root, expectedRootName, optional);
}

// Only a complete tree reaches the caller's root: a load that fails frees its tree with its handles.
XMLNode ParseXMLBuffer(const std::string& includeTag, const ResourceStream& stream, XMLNode& root,
                       const std::string& expectedRootName, bool optional)
{
    // Parse errors are fatal even for optional files; optional only covers a missing file and a
    // wrong root.
    XMLNode document = ParseStreamText(stream);
    XMLNode chosen = ChooseRootElement(document);
    if (!HasExpectedName(chosen, expectedRootName)) {
        // A wrong root in an optional file gives an empty node instead of an error, and its
        // includes are not expanded.
        if (!optional) {
            RaiseWrongRoot(stream, expectedRootName, chosen);
        }
        chosen = XMLNode::EmptyNode();
    } else if (!includeTag.empty()) {
        // Puts this file on the list before its includes expand, so an include leading back to it
        // is caught as a cycle. It comes off the list when the branch ends.
        IncludingFileScope expanding(stream.GetPath());
        ExpandXMLIncludes(chosen, includeTag);
    }
    // The caller's root is assigned only here, after every check and expansion has passed.
    root = chosen;
    return root;
}

void ExpandXMLIncludes(const XMLNode& element, const std::string& includeTag)
{
    if (includeTag.empty()) {
        return;
    }
    // The outermost expansion resets the included-file count; nested ones, through
    // LoadXMLDataFile, share it.
    IncludeExpansionScope expansion;
    bool anyIncludeHadPath = false;
    // The child count is read again on each pass because inserting children grows the list.
    for (int i = 0; i < element.GetChildCount(); ++i) {
        XMLNode child = element.GetChildNode(i);
        if (!IsIncludeElement(child, includeTag)) {
            ExpandXMLIncludes(child, includeTag);
            continue;
        }
        int inserted = 0;
        anyIncludeHadPath |= ExpandIncludeElement(element, child, includeTag, inserted);
        // Example: an include at index 2 that inserts 3 children moves to index 5; i becomes 5 and
        // the loop step takes it to 6. The inserted children are not walked again, since their own
        // file already expanded them.
        i += inserted; // on to the element after the include
    }
    if (anyIncludeHadPath) {
        // Removal waits until after the loop so that the indices used during the walk stay valid.
        RemoveIncludeElements(element, includeTag);
    }
}

void ValidateXMLAttributes(const XMLNode& element, const std::string& allowedNames, const VornPath& file,
                           const std::string& requiredNames)
{
    NameLists lists = BuildNameLists(allowedNames, requiredNames);
    // CheckAttribute raises at the first unknown or miscased name, so later attributes are not
    // checked.
    for (int i = 0; i < element.GetAttributeCount(); ++i) {
        CheckAttribute(file, element, element.GetAttributeByIndex(i).name, lists);
    }
    // Checked only after every attribute, so all missing required names are reported together.
    if (!lists.remainingRequired.empty()) {
        std::string missing = JoinNames(lists.remainingRequired);
        RaiseDataError(file, Stringf(MISSING_ATTRIBUTES_SHORT, missing.c_str(), NameOf(element)),
                       Stringf(MISSING_ATTRIBUTES_MESSAGE, file.GetFilePath().c_str(), NameOf(element), missing.c_str(),
                               DescribeXMLElement(element).c_str()));
    }
}

void ValidateXMLChildElements(const XMLNode& element, const std::string& allowedNames, const VornPath& file,
                              const std::string& requiredNames)
{
    NameLists lists = BuildNameLists(allowedNames, requiredNames);
    for (int i = 0; i < element.GetChildCount(); ++i) {
        XMLNode child = element.GetChildNode(i);
        // The element is marked used only when it has at least one child. Each child is marked
        // before its check, so a raised error leaves the children before it already marked.
        element.SetUsed(true);
        child.SetUsed(true);
        CheckChildElement(file, element, child, lists);
    }
    if (!lists.remainingRequired.empty()) {
        std::string missing = JoinNames(lists.remainingRequired);
        RaiseDataError(file, Stringf(MISSING_CHILDREN_SHORT, missing.c_str(), NameOf(element)),
                       Stringf(MISSING_CHILDREN_MESSAGE, file.GetFilePath().c_str(), NameOf(element), missing.c_str(),
                               DescribeXMLElement(element).c_str()));
    }
}

void ReportUnusedXMLElements(const ResourceStream& stream, const XMLNode& root)
{
    std::vector<XMLNode> unused = CollectUnusedNodes(root);
    if (unused.empty()) {
        return;
    }
    std::string message = Stringf(UNUSED_ELEMENTS_MESSAGE, stream.GetPath().GetFilePath().c_str());
    ConsolePrintfColored(ConsoleColors::UNREAD_ELEMENT, "%s", UNUSED_ELEMENTS_RULE);
    ConsolePrintfColored(ConsoleColors::UNREAD_ELEMENT, "%s\n", message.c_str());
    for (const XMLNode& node : unused) {
        ConsolePrintfColored(ConsoleColors::UNREAD_ELEMENT, "%s", DescribeUnusedNode(node).c_str());
    }
    ConsolePrintfColored(ConsoleColors::UNREAD_ELEMENT, "%s", UNUSED_ELEMENTS_RULE);

    // The event carries only the heading with the file path, not the node descriptions written to
    // the console.
    NamedProperties warning;
    warning.Set("Warning", message);
    VornEventSystem::GetInstance().FireEvent(SYSTEM_WARNING_EVENT, warning);
}

void ReportXMLElementError(const VornPath& file, const XMLNode& element, const std::string& message)
{
    // NameOf gives "" when the parent node has no name.
    RaiseDataError(file, Stringf(ELEMENT_ERROR_SHORT, NameOf(element)),
                   Stringf(ELEMENT_ERROR_MESSAGE, file.GetFilePath().c_str(), NameOf(element),
                           NameOf(element.GetParentNode()), message.c_str(), DescribeXMLElement(element).c_str()));
}

// Each piece is formatted on its own, so a long element text cannot push the file and line out of the
// message.
void ReportMapError(const VornPath& mapFile, const std::string& elementText, const std::string& gameName,
                    const std::string& mapName, const std::string& message, int line)
{
    std::string caption = Stringf(MAP_ERROR_CAPTION, mapName.c_str(), gameName.c_str());
    // Each piece goes through its own Stringf call, so a cut element text cannot drop the game,
    // map, file or line lines.
    std::string text = Stringf("MAP ERROR: %s\n", message.c_str()) + MAP_ERROR_RULE +
                       Stringf("%s\n", elementText.c_str()) + MAP_ERROR_RULE +
                       Stringf("GAME:  %s\n", gameName.c_str()) + Stringf("MAP:   %s\n", mapName.c_str()) +
                       Stringf("FILE:  %s\n", mapFile.GetFilePath().c_str());
    // -1 means no line is known, and the LINE entry is left out.
    if (line != -1) {
        text += Stringf("LINE:  %i\n", line);
    }
    VORN_ERROR(caption, text);
}

namespace {

template <typename T> T ConvertXMLValueWithSubstitution(const char* name, const XMLNode& element)
{
    // T{} is the value handed to StringToValue and is returned with whatever the conversion leaves
    // in it.
    T value{};
    StringToValue<T>(GetXMLValueWithSubstitution(element, name), value);
    return value;
}

// An alignment must be written: an empty value is a data error.
template <typename T>
T ConvertRequiredXMLKeyword(const char* name, const XMLNode& element, const char* emptyMessage, int line)
{
    T value{};
    // The file passed on is this one, and line is the __LINE__ of the calling specialisation, so a
    // failure points at the alignment type that asked.
    StringToValue<T>(GetRequiredXMLValueWithSubstitution(name, element, emptyMessage, __FILE_NAME__, line), value);
    return value;
}

} // namespace

std::string GetRequiredXMLValueWithSubstitution(const char* name, const XMLNode& element, const char* emptyMessage,
                                                const char* file, int line)
{
    std::string text = GetXMLValueWithSubstitution(element, name);
    // The check is made on the text after substitution, so a variable that expands to nothing
    // fails as well.
    if (text.empty()) {
        FailVornCheck("", Stringf(emptyMessage, name), file, line, nullptr);
    }
    return text;
}

template <> std::string GetXMLPropertyWithVariableLookup<std::string>(const char* name, const XMLNode& element)
{
    // Text is returned as substituted, with no conversion and no empty check.
    return GetXMLValueWithSubstitution(element, name);
}

template <> int GetXMLPropertyWithVariableLookup<int>(const char* name, const XMLNode& element)
{
    return ConvertXMLValueWithSubstitution<int>(name, element);
}

template <> float GetXMLPropertyWithVariableLookup<float>(const char* name, const XMLNode& element)
{
    return ConvertXMLValueWithSubstitution<float>(name, element);
}

template <> bool GetXMLPropertyWithVariableLookup<bool>(const char* name, const XMLNode& element)
{
    return ConvertXMLValueWithSubstitution<bool>(name, element);
}

template <> Vector2 GetXMLPropertyWithVariableLookup<Vector2>(const char* name, const XMLNode& element)
{
    return ConvertXMLValueWithSubstitution<Vector2>(name, element);
}

template <> Rgba GetXMLPropertyWithVariableLookup<Rgba>(const char* name, const XMLNode& element)
{
    return ConvertXMLValueWithSubstitution<Rgba>(name, element);
}

template <>
HorizontalAlignment GetXMLPropertyWithVariableLookup<HorizontalAlignment>(const char* name, const XMLNode& element)
{
    // Only the three alignment types take the required path; every other type here converts even
    // an empty text.
    return ConvertRequiredXMLKeyword<HorizontalAlignment>(name, element, EMPTY_HORIZONTAL_ALIGNMENT_MESSAGE, __LINE__);
}

template <>
VerticalAlignment GetXMLPropertyWithVariableLookup<VerticalAlignment>(const char* name, const XMLNode& element)
{
    return ConvertRequiredXMLKeyword<VerticalAlignment>(name, element, EMPTY_VERTICAL_ALIGNMENT_MESSAGE, __LINE__);
}

template <> Alignment2D GetXMLPropertyWithVariableLookup<Alignment2D>(const char* name, const XMLNode& element)
{
    return ConvertRequiredXMLKeyword<Alignment2D>(name, element, EMPTY_ALIGNMENT_2D_MESSAGE, __LINE__);
}

template <> TextDrawMode GetXMLPropertyWithVariableLookup<TextDrawMode>(const char* name, const XMLNode& element)
{
    return ConvertXMLValueWithSubstitution<TextDrawMode>(name, element);
}
