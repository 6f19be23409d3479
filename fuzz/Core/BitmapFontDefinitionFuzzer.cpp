// Bitmap font definitions on arbitrary bytes, in both forms a font comes in: the "*.FontDef" resource
// stream (text or binary) and the XML file of root "BitmapFont". A definition is read whole or refused
// with a message; no font without a renderer loads its sheets.
#include "fuzz/support/FuzzSupport.h"

#include "Core/Files/ResourceStream.h"
#include "Core/Media/BitmapFont.h"
#include "Core/Xml/ParsingSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    RunReader([&] {
        ResourceStream stream(WriteInputFile(data, size, "Font_EN.FontDef"));
        if (stream.IsValid()) {
            BitmapFont::CreateFromResourceStream(stream);
        }
    });
    return RunReader([&] {
        VornPath file = WriteInputFile(data, size, "Font.xml");
        XMLNode root;
        LoadXMLDataFile(root, file, "BitmapFont", XML_INCLUDE_TAG, true);
        if (!root.IsEmpty()) {
            BitmapFont::CreateFromXML(root, file);
        }
        XMLNode::DeleteNodeContent(root);
    });
}
