// The XML parser on arbitrary bytes: a parse never reads outside the input, and a document that parses is
// written and read back into the same tree, with the same text, as a user's saved file must be.
#include "fuzz/support/FuzzSupport.h"

#include "Core/Xml/XMLNode.h"
#include "support/XMLTreeDescription.h"

namespace {

// Errors 0 to 2 keep the tree the parser built; the written tree reads back without an error, or as text
// alone (no element) when there was none.
void CheckRoundTrip(const XMLNode& parsed)
{
    std::string written = parsed.CreateXMLString();
    XMLResults results;
    XMLNode reread = XMLNode::ParseString(written.data(), written.size(), &results);
    if (results.error != XML_ERROR_NONE && results.error != XML_ERROR_NO_XML_TAG_FOUND) {
        ReportFinding("the written document does not parse (" + GetXMLErrorName(results.error) + "):\n" + written);
    }
    std::string before = DescribeXMLTree(parsed);
    std::string after = DescribeXMLTree(reread);
    if (before != after) {
        ReportFinding("the written document reads back as another tree:\n" + before + "--- written:\n" + written +
                      "--- read back:\n" + after);
    }
    if (reread.CreateXMLString() != written) {
        ReportFinding("the document read back is written differently:\n" + written);
    }
    XMLNode::DeleteNodeContent(reread);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return RunReader([&] {
        XMLResults results;
        XMLNode root = XMLNode::ParseString(reinterpret_cast<const char*>(data), size, &results);
        if (!root.IsEmpty()) {
            CheckRoundTrip(root);
        }
        XMLNode::DeleteNodeContent(root);
    });
}
