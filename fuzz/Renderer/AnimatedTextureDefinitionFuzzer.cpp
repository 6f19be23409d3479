// Animated texture definitions on arbitrary bytes, in both forms: the "*.AnimTextureDefinition" resource
// stream and the XML file of root "AnimatedTexture". Frames are looked for in the data folder
// (data/AnimatedTextureDefinition/); without an image loader none loads, which the definition reports.
#include "fuzz/support/FuzzSupport.h"

#include "Core/Files/ResourceStream.h"
#include "Core/Xml/ParsingSupport.h"
#include "Renderer/AnimatedTextureDefinition.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    RunReader([&] {
        ResourceStream stream(WriteInputFile(data, size, "Input.AnimTextureDefinition"));
        if (stream.IsValid()) {
            AnimatedTextureDefinition definition(stream);
        }
    });
    return RunReader([&] {
        VornPath file = WriteInputFile(data, size, "Input.AnimatedTexture.xml");
        XMLNode root;
        LoadXMLDataFile(root, file, AnimatedTextureDefinition::ROOT_ELEMENT_NAME, XML_INCLUDE_TAG, true);
        if (!root.IsEmpty()) {
            AnimatedTextureDefinition definition(root, file);
        }
        XMLNode::DeleteNodeContent(root);
    });
}
