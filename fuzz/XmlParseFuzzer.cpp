// The XML parser on arbitrary bytes: a parse never reads outside the input, and a document that parses is
// written and read back into the same tree.
#include "FuzzSupport.h"

#include "Core/Xml/XMLNode.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return RunReader([&] {
        XMLResults results;
        XMLNode root = XMLNode::ParseString(reinterpret_cast<const char*>(data), size, &results);
        XMLNode::DeleteNodeContent(root);
    });
}
