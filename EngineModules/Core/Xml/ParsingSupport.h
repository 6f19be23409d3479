#pragma once
// Hand-written data files become checked XML trees here, and every loader finds here the checks and
// reports it needs: a broken file stops the program with a message that names the file, the element and
// what is wrong.
//
// Loading reads the file whole, parses it (a syntax error is reported with its line, column and the text
// around it), checks the root element's name and replaces each include element by the children of the
// root of the file it names (a path under the data folder). Loaded trees belong to the caller, who frees
// them with XMLNode::DeleteNodeContent or by dropping the handle.
//
// Name lists are comma-separated names without blanks ("Name,Type"): they are split without trimming, so a
// blank becomes part of a name. "" is the empty list; the allowed list "*" allows every name.
//
// Raised errors carry the caption XML_DATA_FILE_ERROR_CAPTION and end the load with a VornException.
#include "Core/Files/VornPath.h"
#include "Core/Math/Alignment.h"
#include "Core/Math/Rgba.h"
#include "Core/Math/Vector2.h"
#include "Core/Xml/XMLNode.h"

#include <string>

class ResourceStream;

inline constexpr const char* XML_DATA_FILE_ERROR_CAPTION = "XML Data File Error";
// The include tag every included file is expanded with, and the one the core and the UI load with.
inline constexpr const char* XML_INCLUDE_TAG = "Include";
// Files including files this deep are refused, so that no chain of includes runs away.
constexpr int XML_MAX_INCLUDE_DEPTH = 32;
// A load of a data file includes at most this many files, counting every include that is expanded: a chain
// of files that each include the next twice would otherwise double its work at every level.
constexpr int XML_MAX_INCLUDED_FILES = 4096;

// Loads the file (see above) into root and returns it. An empty expected root name accepts any root; an
// empty include tag expands no includes. With optional, a missing file or a root of another name gives the
// empty node instead of an error.
XMLNode LoadXMLDataFile(XMLNode& root, const VornPath& file, const std::string& expectedRootName,
                        const std::string& includeTag, bool optional = false);
// The same for a file already read into a stream (the core module, the console's script runner, the UI).
XMLNode ParseXMLBuffer(const std::string& includeTag, const ResourceStream& stream, XMLNode& root,
                       const std::string& expectedRootName, bool optional = false);
// Replaces, below element, every child named like the tag (without regard to case) that has a path by
// the children of the included file's root, in place; include elements without a path are a red line and
// are removed too when a sibling include had a path. A file that includes itself, directly or through
// others, includes nested deeper than XML_MAX_INCLUDE_DEPTH and a load including more than
// XML_MAX_INCLUDED_FILES files are raised errors.
void ExpandXMLIncludes(const XMLNode& element, const std::string& includeTag);

// Each attribute must match an allowed or required name exactly; a name differing only in case, an
// attribute matching no name and a required attribute missing are raised errors. Marks nothing used.
void ValidateXMLAttributes(const XMLNode& element, const std::string& allowedNames, const VornPath& file,
                           const std::string& requiredNames = "");
// The same for child elements, except that a child matching no name is only a system message: the
// loader still sees it. A required name is consumed by its first child; later ones pass as allowed.
// Marks the element and every child used.
void ValidateXMLChildElements(const XMLNode& element, const std::string& allowedNames, const VornPath& file,
                              const std::string& requiredNames = "");

// After a file has been handled: lists in light magenta every element of the tree that nobody read (a
// parent and then each of its children separately) and fires "SystemWarningEvent" with the string
// property "Warning". Nothing when every element was read.
void ReportUnusedXMLElements(const ResourceStream& stream, const XMLNode& root);

// A loader's complaint about an element: raised with the file, the element, its parent and the element's
// text.
[[noreturn]] void ReportXMLElementError(const VornPath& file, const XMLNode& element, const std::string& message);
// The element's text as far as a report's message shows it (messages keep STRINGF_MAX_LENGTH characters):
// the walk stops there, so a report about the root of a large tree does not write the whole tree to cut it.
std::string DescribeXMLElement(const XMLNode& element);
// A loader's complaint about a map: raised with the caption naming map and game; line -1 leaves the line
// out.
[[noreturn]] void ReportMapError(const VornPath& mapFile, const std::string& elementText, const std::string& gameName,
                                 const std::string& mapName, const std::string& message, int line = -1);

// --- Typed values of UI data files (lookup-table rows, property lines)
// The text of GetXMLValueWithSubstitution converted by the type's reader, once, when the file is read: the
// text as it stands; atoi; atof; "1" or "true" in any case; ParseVector2; the Rgba description forms (an
// unknown colour space is a raised error). Keywords are read without regard to case and an unrecognised
// one gives the enumeration's fallback; an empty text of an alignment is a raised error naming the value,
// while an empty text drawing mode is simply Shrink. A type without a member here does not compile.
template <typename T> T GetXMLPropertyWithVariableLookup(const char* name, const XMLNode& element) = delete;
// The value's text for a reader whose values must be written: an empty one is a raised error with the
// message (its %s filled with the value's name), reported from the reader's own file and line.
std::string GetRequiredXMLValueWithSubstitution(const char* name, const XMLNode& element, const char* emptyMessage,
                                                const char* file, int line);
template <> std::string GetXMLPropertyWithVariableLookup<std::string>(const char* name, const XMLNode& element);
template <> int GetXMLPropertyWithVariableLookup<int>(const char* name, const XMLNode& element);
template <> float GetXMLPropertyWithVariableLookup<float>(const char* name, const XMLNode& element);
template <> bool GetXMLPropertyWithVariableLookup<bool>(const char* name, const XMLNode& element);
template <> Vector2 GetXMLPropertyWithVariableLookup<Vector2>(const char* name, const XMLNode& element);
template <> Rgba GetXMLPropertyWithVariableLookup<Rgba>(const char* name, const XMLNode& element);
template <>
HorizontalAlignment GetXMLPropertyWithVariableLookup<HorizontalAlignment>(const char* name, const XMLNode& element);
template <>
VerticalAlignment GetXMLPropertyWithVariableLookup<VerticalAlignment>(const char* name, const XMLNode& element);
template <> Alignment2D GetXMLPropertyWithVariableLookup<Alignment2D>(const char* name, const XMLNode& element);
template <> TextDrawMode GetXMLPropertyWithVariableLookup<TextDrawMode>(const char* name, const XMLNode& element);
