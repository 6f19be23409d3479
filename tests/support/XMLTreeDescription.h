#pragma once
// A tree as one text naming everything a saved and reloaded file must keep: each element's name and whether
// it is a declaration, its attributes in order (a value, or none at all), its texts and clear sections, and
// where among them each child stands. Two trees are the same when their descriptions are. The fuzz targets
// use it too, as the oracle of a write and read round trip.
#include "Core/Xml/XMLNode.h"

#include <string>

inline void AppendXMLTreeDescription(const XMLNode& node, int depth, std::string& out)
{
    const std::string indent(static_cast<size_t>(depth) * 2, ' ');
    out += indent + (node.IsDeclaration() ? "<?" : "<") + (node.GetName() ? node.GetName() : "(top)");
    for (int i = 0; i < node.GetAttributeCount(); ++i) {
        XMLAttribute attribute = node.GetAttributeByIndex(i);
        out += std::string(" [") + (attribute.name ? attribute.name : "(null)") + "]";
        out += attribute.value ? "=[" + std::string(attribute.value) + "]" : std::string(" (no value)");
    }
    out += "\n";
    for (int i = 0; i < node.GetTextCount(); ++i) {
        out += indent + "  text [" + node.GetTextByIndex(i) + "]\n";
    }
    for (int i = 0; i < node.GetClearCount(); ++i) {
        XMLClear clear = node.GetClear(i);
        out +=
            indent + "  clear " + clear.openTag + "[" + (clear.value ? clear.value : "") + "]" + clear.closeTag + "\n";
    }
    for (int i = 0; i < node.GetChildCount(); ++i) {
        XMLNode child = node.GetChildNode(i);
        out += indent + "  child at " + std::to_string(node.PositionOfChildNode(child)) + "\n";
        AppendXMLTreeDescription(child, depth + 1, out);
    }
}

inline std::string DescribeXMLTree(const XMLNode& node)
{
    std::string description;
    if (!node.IsEmpty()) {
        AppendXMLTreeDescription(node, 0, description);
    }
    return description;
}
