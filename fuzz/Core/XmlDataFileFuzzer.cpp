// A data file as the core loads one: read whole, parsed (a broken file is a data-file error), its includes
// expanded from the data folder (data/XmlDataFile/: a chain of files that include each other, and the other
// files a mutated include may name), dispatched to the loader of its root element and searched for what
// nobody read. The loader of the root "Record" validates and reads typed values as the engine's loaders do;
// "SubstitutionVariables" files reach the core's own loader.
#include "fuzz/support/FuzzSupport.h"

#include "Core/Files/ResourceStream.h"
#include "Core/Math/FloatInterval.h"
#include "Core/Math/IntVector2.h"
#include "Core/Math/Rgba.h"
#include "Core/Math/RgbaInterval.h"
#include "Core/Math/Vector2.h"
#include "Core/Math/Vector2Interval.h"
#include "Core/VornCore.h"
#include "Core/Xml/ParsingSupport.h"
#include "Core/Xml/SubstitutionVariables.h"
#include "Core/Xml/XMLTypedAccess.h"

#include <memory>

namespace {

constexpr const char* RECORD_ATTRIBUTES = "name,count,scale,visible,color,size,position,range,tint,drift";
constexpr const char* RECORD_CHILDREN = "Item,Group,Note";

void ReadTypedAttributes(const XMLNode& element)
{
    std::string name;
    GetXMLAttributeAsString("name", name, element, "");
    GetXMLAttributeAsFloat("scale", element, 1.0f);
    GetXMLAttributeAsBool("visible", element, true);
    GetXMLAttributeAsRgba("color", element, Rgba::WHITE);
    GetXMLAttributeAsIntVector2("size", element, IntVector2(1, 1));
    GetXMLAttributeAsVector2("position", element, Vector2(0.0f, 0.0f));
    GetXMLAttributeAsFloatInterval("range", element, FloatInterval(0.0f, 1.0f));
    GetXMLAttributeAsRgbaInterval("tint", element, RgbaInterval(Rgba::WHITE, Rgba::WHITE));
    GetXMLAttributeAsVector2Interval("drift", element, Vector2Interval(Vector2(0.0f, 0.0f), Vector2(0.0f, 0.0f)));
    GetXMLValueWithSubstitution(element, "count");
}

// Every Item is validated and read, a Group's children likewise; Notes are left unread, for the report.
void ReadRecordChildren(const XMLNode& element, const VornPath& file)
{
    ValidateXMLChildElements(element, RECORD_CHILDREN, file);
    int index = 0;
    XMLNode child;
    while (GetNextXMLChildElement(index, "Item", child, element)) {
        ValidateXMLAttributes(child, RECORD_ATTRIBUTES, file, "name");
        ReadTypedAttributes(child);
    }
    index = 0;
    while (GetNextXMLChildElement(index, "Group", child, element)) {
        ReadRecordChildren(child, file);
    }
}

bool LoadRecord(const XMLNode& root, const VornPath& file)
{
    ValidateXMLAttributes(root, RECORD_ATTRIBUTES, file);
    ReadTypedAttributes(root);
    ReadRecordChildren(root, file);
    return true;
}

VornCore& GetCore()
{
    static VornCore* core = [] {
        auto* made = new VornCore;
        made->Startup();
        made->RegisterXMLFileLoader("Record", &LoadRecord);
        return made;
    }();
    return *core;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return RunReader([&] {
        VornPath file = WriteInputFile(data, size, "Top.xml");
        GetCore().LoadXMLFile(file);
        SubstitutionVariables::Clear();
    });
}
