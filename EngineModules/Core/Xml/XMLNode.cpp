/*
 * Implements XMLNode as a reference-counted handle over XMLNodeData records: each handle
 * constructor, assignment and destructor adjusts the record's count, and a parent's child array
 * holds one more reference per child. Parsing is handed to XMLParser and writing to XMLWriter,
 * while the navigation and building methods read and change record fields directly. Built and
 * copied trees get a new arena through NewDocumentArena, and added records go into their parent's
 * arena. The character encoding is one process-wide value shared by every document.
 */
#include "Core/Xml/XMLNode.h"

#include "Core/Diagnostics/ErrorReporting.h"
#include "Core/Files/VornPath.h"
#include "Core/Text/StringUtilities.h"
#include "Core/Xml/XMLCharacters.h"
#include "Core/Xml/XMLNodeData.h"
#include "Core/Xml/XMLParser.h"
#include "Core/Xml/XMLWriter.h"
#include "Platform/PlatformFileSystem.h"

#include <memory>
#include <strings.h>
#include <vector>

namespace {
// Indexed by code; null where a code has no name.
constexpr const char* XML_ERROR_NAMES[] = {
    nullptr,
    "MissingEndTag",
    "NoXMLTagFound",
    "Empty",
    "MissingTagName",
    "MissingEndTagName",
    "UnmatchedEndTag",
    "UnmatchedEndClearTag",
    "UnexpectedToken",
    "NoElements",
    "FileNotFound",
    "FirstTagNotFound",
    "UnknownCharacterEntity",
    nullptr,
    "CharConversionError",
    "CannotOpenWriteFile",
    "CannotWriteFile",
    "Base64DataSizeIsNotMultipleOf4",
    "Base64DecodeIllegalCharacter",
    "Base64DecodeTruncatedData",
    "Base64DecodeBufferTooSmall",
    "NestingTooDeep",
    "DocumentTooLarge",
};

constexpr const char* SPLINE_DEFINITION_ROOT_NAME = "SplineDefinition";
// Put in front of the text by WriteToFile only when the tree carries no declaration of its own.
constexpr const char* XML_DECLARATION_LINE = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";

// Expected bytes of a small document built in code; the arena grows from there.
constexpr size_t BUILT_DOCUMENT_SIZE_HINT = 1024;

// Written only by SetCharacterEncoding; one value for all documents in the process.
XMLCharEncoding s_characterEncoding = XML_CHAR_ENCODING_UTF8;

// A null on either side never matches, so looking up a null name finds nothing, not even a
// nameless child.
bool NamesEqual(const char* a, const char* b)
{
    return a && b && strcasecmp(a, b) == 0;
}

// Builds a tree's records in a new arena that the records alone keep alive.
class NewDocumentArena
{
public:
    // The arena starts at BUILT_DOCUMENT_SIZE_HINT bytes. The guard's Release runs when the
    // builder returns, after the returned handle has already taken its reference to the record.
    NewDocumentArena() : m_arena(XMLArena::Create(BUILT_DOCUMENT_SIZE_HINT)) {}
    ~NewDocumentArena() { m_arena->Release(); }
    NewDocumentArena(const NewDocumentArena&) = delete;
    NewDocumentArena& operator=(const NewDocumentArena&) = delete;
    XMLArena& Get() { return *m_arena; }

private:
    XMLArena* m_arena;
};

// Texts and clear values are copied into the new arena. Order entries hold only indices and kinds,
// so they are copied unchanged and still match the copied arrays.
void CopyMixedContent(const XMLMixedContent& source, XMLMixedContent& copy, XMLArena& arena)
{
    copy.texts.Reserve(arena, source.texts.count);
    for (int i = 0; i < source.texts.count; ++i) {
        copy.texts.Append(arena, arena.CopyText(source.texts[i]));
    }
    copy.clears.Reserve(arena, source.clears.count);
    for (int i = 0; i < source.clears.count; ++i) {
        const XMLClear& clear = source.clears[i];
        copy.clears.Append(arena, XMLClear{arena.CopyText(clear.value), clear.openTag, clear.closeTag});
    }
    copy.order.Assign(arena, source.order.items, source.order.count);
}

// Each child gets parent set and a count of 1, which stands for the child array's reference, as in
// AddChild. The root's count is left for the handle that receives it.
XMLNodeData* CopyRecord(const XMLNodeData& source, XMLArena& arena)
{
    XMLNodeData* copy =
        XMLNodeData::Create(arena, source.name, source.name ? std::strlen(source.name) : 0, source.declaration);
    copy->attributes.Reserve(arena, source.attributes.count);
    for (int i = 0; i < source.attributes.count; ++i) {
        copy->attributes.Append(
            arena, XMLAttribute{arena.CopyText(source.attributes[i].name), arena.CopyText(source.attributes[i].value)});
    }
    if (source.mixed) {
        copy->mixed = XMLMixedContent::Create(arena);
        CopyMixedContent(*source.mixed, *copy->mixed, arena);
    }
    copy->children.Reserve(arena, source.children.count);
    for (int i = 0; i < source.children.count; ++i) {
        XMLNodeData* child = CopyRecord(*source.children[i], arena);
        child->parent = copy;
        child->referenceCount = 1;
        copy->children.Append(arena, child);
    }
    return copy;
}

// Collects node and everything below it, each held by a handle.
void CollectTree(const XMLNode& node, std::vector<XMLNode>& nodes)
{
    // Walks breadth first with the vector as the queue, with no recursion. For example, top with
    // children A and B, where A has child C, gives [top, A, B, C].
    size_t next = nodes.size();
    nodes.push_back(node);
    for (; next < nodes.size(); ++next) {
        // Taken by value: push_back below may reallocate nodes and leave a reference into it
        // dangling.
        XMLNode current = nodes[next];
        for (int i = 0; i < current.GetChildCount(); ++i) {
            nodes.push_back(current.GetChildNode(i));
        }
    }
}
} // namespace

std::string GetXMLErrorName(int code)
{
    constexpr int nameCount = static_cast<int>(sizeof(XML_ERROR_NAMES) / sizeof(XML_ERROR_NAMES[0]));
    // Codes 0 and 13 have a null name, so they fall through to the "Unknown XML error code" text.
    if (code >= 0 && code < nameCount && XML_ERROR_NAMES[code]) {
        return XML_ERROR_NAMES[code];
    }
    return Stringf("Unknown XML error code #%d", code);
}

// --- Handle

XMLNode::XMLNode(XMLNodeData* data) : m_data(data)
{
    XMLNodeData::AddHandleReference(m_data);
}

XMLNode::XMLNode(const XMLNode& other) : m_data(other.m_data)
{
    XMLNodeData::AddHandleReference(m_data);
}

// The moved-from handle becomes empty, so the count is unchanged.
XMLNode::XMLNode(XMLNode&& other) noexcept : m_data(other.m_data)
{
    other.m_data = nullptr;
}

XMLNode& XMLNode::operator=(const XMLNode& other)
{
    // Without this check, releasing first could drop the last reference to the very record about
    // to be taken again.
    if (m_data != other.m_data) {
        XMLNodeData::ReleaseHandleReference(m_data);
        m_data = other.m_data;
        XMLNodeData::AddHandleReference(m_data);
    }
    return *this;
}

XMLNode& XMLNode::operator=(XMLNode&& other) noexcept
{
    // If two handles hold the same record, this releases one reference, which matches other giving
    // up its own.
    if (this != &other) {
        XMLNodeData::ReleaseHandleReference(m_data);
        m_data = other.m_data;
        other.m_data = nullptr;
    }
    return *this;
}

XMLNode::~XMLNode()
{
    XMLNodeData::ReleaseHandleReference(m_data);
}

// --- Parsing

XMLNode XMLNode::ParseString(const char* text, XMLResults* results)
{
    return ParseString(text, text ? std::strlen(text) : 0, results);
}

XMLNode XMLNode::ParseString(const char* text, size_t length, XMLResults* results)
{
    // Lets the parser always have a results object to write into, even when the caller passed
    // none.
    XMLResults ignored;
    XMLResults& out = results ? *results : ignored;
    if (!text) {
        // Resets line and column so that no stale position stays beside the error.
        out = XMLResults();
        out.error = XML_ERROR_NO_ELEMENTS;
        return XMLNode();
    }
    XMLParser parser(text, length);
    return parser.ParseDocument(out);
}

void XMLNode::SetCharacterEncoding(XMLCharEncoding encoding)
{
    s_characterEncoding = encoding;
}

// --- Navigation

const char* XMLNode::GetName() const
{
    return m_data ? m_data->name : nullptr;
}

bool XMLNode::IsDeclaration() const
{
    return m_data && m_data->declaration;
}

bool XMLNode::IsUsed() const
{
    return m_data && m_data->used;
}

void XMLNode::SetUsed(bool used) const
{
    if (m_data) {
        m_data->used = used;
    }
}

int XMLNode::GetChildCount() const
{
    return m_data ? m_data->children.count : 0;
}

int XMLNode::GetAttributeCount() const
{
    return m_data ? m_data->attributes.count : 0;
}

int XMLNode::GetTextCount() const
{
    return m_data ? m_data->GetTextCount() : 0;
}

int XMLNode::GetClearCount() const
{
    return m_data ? m_data->GetClearCount() : 0;
}

int XMLNode::GetElementCount() const
{
    return GetChildCount() + GetTextCount() + GetClearCount() + GetAttributeCount();
}

XMLNode XMLNode::GetChildNode(int i) const
{
    return i >= 0 && i < GetChildCount() ? XMLNode(m_data->children[i]) : XMLNode();
}

XMLNode XMLNode::GetChildNodeByName(const char* name, int* position) const
{
    // A null or non-positive position starts the search at the first child.
    int start = position && *position > 0 ? *position : 0;
    for (int i = start; i < GetChildCount(); ++i) {
        XMLNodeData* child = m_data->children[i];
        if (NamesEqual(child->name, name)) {
            // The mark lives in the record, so the method can stay const and the mark is still
            // seen by every handle.
            child->used = true;
            if (position) {
                *position = i + 1;
            }
            return XMLNode(child);
        }
    }
    return XMLNode();
}

XMLNode XMLNode::GetNthChildNodeByName(int n, const char* name) const
{
    if (n < 0) {
        // Searches from the end and, unlike the forward search, sets no used mark.
        for (int i = GetChildCount() - 1; i >= 0; --i) {
            if (NamesEqual(m_data->children[i]->name, name)) {
                return XMLNode(m_data->children[i]);
            }
        }
        return XMLNode();
    }
    int position = 0;
    XMLNode found;
    // Calls the forward search n + 1 times. For n = 2, three matches are marked used and the third
    // is returned; if only two exist, the third call gives the empty node and that is returned.
    for (int i = 0; i <= n; ++i) {
        found = GetChildNodeByName(name, &position);
        if (found.IsEmpty()) {
            break;
        }
    }
    return found;
}

XMLNode XMLNode::GetParentNode() const
{
    // A root's null parent yields the empty node.
    return m_data ? XMLNode(m_data->parent) : XMLNode();
}

const char* XMLNode::GetAttribute(const char* name) const
{
    for (int i = 0; i < GetAttributeCount(); ++i) {
        // With duplicate names, the first attribute wins.
        if (NamesEqual(m_data->attributes[i].name, name)) {
            return m_data->attributes[i].value;
        }
    }
    return nullptr;
}

XMLAttribute XMLNode::GetAttributeByIndex(int i) const
{
    return i >= 0 && i < GetAttributeCount() ? m_data->attributes[i] : XMLAttribute();
}

const char* XMLNode::GetText() const
{
    return GetTextByIndex(0);
}

const char* XMLNode::GetTextByIndex(int i) const
{
    return i >= 0 && i < GetTextCount() ? m_data->GetText(i) : nullptr;
}

XMLClear XMLNode::GetClear(int i) const
{
    return i >= 0 && i < GetClearCount() ? m_data->GetClear(i) : XMLClear();
}

int XMLNode::PositionOfChildNode(const XMLNode& child) const
{
    // First finds the index in the child array, then looks up the order entry built from that
    // index and the child kind.
    int index = m_data && child.m_data ? m_data->FindChild(child.m_data) : -1;
    return index < 0 ? -1 : m_data->FindOrderEntry(MakeXMLOrderEntry(index, XML_ORDER_CHILD));
}

// --- Building

XMLNode XMLNode::CreateSplineDefinitionRoot()
{
    NewDocumentArena arena;
    return XMLNode(
        XMLNodeData::Create(arena.Get(), SPLINE_DEFINITION_ROOT_NAME, std::strlen(SPLINE_DEFINITION_ROOT_NAME), false));
}

XMLNode XMLNode::AddChild(const char* name) const
{
    if (!m_data) {
        return XMLNode();
    }
    // The child lives in the parent's arena; a null name is passed with length 0.
    XMLNodeData* child = XMLNodeData::Create(*m_data->arena, name, name ? std::strlen(name) : 0, false);
    child->referenceCount = 1; // the child array's
    // Goes to the end of both the child array and the document order.
    m_data->InsertChild(child, m_data->children.count, m_data->GetOrderCount());
    return XMLNode(child);
}

XMLAttribute XMLNode::AddAttribute(const char* name, const char* value) const
{
    if (!m_data || !name) {
        return XMLAttribute();
    }
    XMLArena& arena = *m_data->arena;
    // Both strings are copied into the arena, so the caller's buffers need not outlive the call;
    // the returned attribute points at the copies.
    XMLAttribute attribute{arena.CopyText(name), arena.CopyText(value)};
    m_data->attributes.Append(arena, attribute);
    return attribute;
}

XMLNode XMLNode::AddChildNode(const XMLNode& node, int position) const
{
    if (!m_data || !node.m_data) {
        return XMLNode();
    }
    XMLNodeData* child = node.m_data;
    // Climbs from this node to its root; finding child on the way means the move would make a
    // cycle.
    for (const XMLNodeData* ancestor = m_data; ancestor; ancestor = ancestor->parent) {
        VORN_ASSERT(ancestor != child, "XML node error",
                    "An XML node cannot become a child of itself or of a node below it.");
    }
    if (XMLNodeData* oldParent = child->parent) {
        int oldIndex = oldParent->FindChild(child);
        // Moving a child to a later place: the entry that was at position moved up when it left.
        if (oldParent == m_data && position > oldParent->FindOrderEntry(MakeXMLOrderEntry(oldIndex, XML_ORDER_CHILD))) {
            --position;
        }
        oldParent->RemoveChild(oldIndex); // its reference passes to this node's array
    } else {
        // A parentless node gets a new reference to stand for its place in the child array.
        XMLNodeData::AddReference(child);
    }
    // Checked after any removal, since the order count may have shrunk.
    if (position < 0 || position > m_data->GetOrderCount()) {
        position = m_data->GetOrderCount();
    }
    // The child goes before the first child that follows it in document order.
    int childIndex = m_data->children.count;
    // Keeps the child array in the same relative order as the document order.
    for (int i = position; i < m_data->GetOrderCount(); ++i) {
        if (GetXMLOrderKind(m_data->GetOrderEntry(i)) == XML_ORDER_CHILD) {
            childIndex = GetXMLOrderIndex(m_data->GetOrderEntry(i));
            break;
        }
    }
    m_data->InsertChild(child, childIndex, position);
    // Returns the caller's handle, which now refers to a child of this node.
    return node;
}

XMLNode XMLNode::DeepCopy() const
{
    if (!m_data) {
        return XMLNode();
    }
    NewDocumentArena arena;
    return XMLNode(CopyRecord(*m_data, arena.Get()));
}

void XMLNode::DetachFromParent() const
{
    if (m_data && m_data->parent) {
        XMLNodeData* parent = m_data->parent;
        // The array's reference that RemoveChild hands back is released; handles still keep the
        // record alive.
        XMLNodeData::Release(parent->RemoveChild(parent->FindChild(m_data)));
    }
}

void XMLNode::ClearContent(bool force) const
{
    // Without force, a count above 1 or a parent means someone else still holds the node, so
    // nothing is done.
    if (!m_data || (!force && (m_data->referenceCount > 1 || m_data->parent))) {
        return;
    }
    // Detached first, so that the parent does not keep a child whose content is being freed.
    DetachFromParent();
    m_data->ReleaseContent();
}

void XMLNode::DeleteClear(int i) const
{
    if (i >= 0 && i < GetClearCount()) {
        m_data->RemoveClear(i);
    }
}

void XMLNode::DeleteNodeContent(const XMLNode& node)
{
    if (node.IsEmpty()) {
        return;
    }
    XMLNode top = node;
    while (!top.GetParentNode().IsEmpty()) {
        top = top.GetParentNode();
    }
    std::vector<XMLNode> nodes;
    // Every node is collected before any content is released: releasing frees child arrays, and
    // the handles in nodes keep each record alive meanwhile.
    CollectTree(top, nodes);
    for (const XMLNode& each : nodes) {
        each.m_data->ReleaseContent();
    }
}

// --- Writing

std::string XMLNode::CreateXMLString() const
{
    // The first pass, with a null buffer, only counts; the second writes exactly that many bytes
    // into the string. The string's own terminator lies outside that length.
    std::string text(CreateXMLStringRecursive(*this, nullptr, 0), '\0');
    CreateXMLStringRecursive(*this, text.data(), 0);
    return text;
}

std::string XMLNode::CreateXMLStringPrefix(size_t maxLength) const
{
    return m_data ? XMLWriter::WritePrefix(*m_data, maxLength) : std::string();
}

size_t XMLNode::CreateXMLStringRecursive(const XMLNode& node, char* buffer, int depth)
{
    return node.IsEmpty() ? 0 : XMLWriter::WriteNode(*node.m_data, buffer, depth);
}

XMLError XMLNode::WriteToFile(const std::string& filePath) const
{
    if (!m_data) {
        return XML_ERROR_NONE;
    }
    // The tree has its own declaration when this node is one, or when this node is nameless (a
    // parsed document's holder) and its first child is one.
    bool hasOwnDeclaration = IsDeclaration() || (!GetName() && GetChildNode(0).IsDeclaration());
    std::string text(XMLCharacters::UTF8_BYTE_ORDER_MARK);
    if (!hasOwnDeclaration) {
        text += XML_DECLARATION_LINE;
    }
    text += CreateXMLString();
    // Any result other than success or cannot-open is reported as a failed write.
    switch (PlatformWriteFileReplacing(filePath, text.data(), text.size())) {
    case PLATFORM_WRITE_OK:
        return XML_ERROR_NONE;
    case PLATFORM_WRITE_CANNOT_OPEN:
        return XML_ERROR_CANNOT_OPEN_WRITE_FILE;
    default:
        return XML_ERROR_CANNOT_WRITE_FILE;
    }
}

XMLError XMLNode::WriteToFile(const VornPath& path) const
{
    return WriteToFile(path.GetFileSystemPath());
}
