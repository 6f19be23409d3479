#include "Renderer/AnimatedTextureDefinition.h"

#include "Core/Diagnostics/ErrorReporting.h"
#include "Core/Events/VornEventSystem.h"
#include "Core/Files/ResourceStream.h"
#include "Core/Interfaces/ConsoleOutput.h"
#include "Core/Math/StringToValue.h"
#include "Core/Properties/NamedProperties.h"
#include "Core/Text/StringUtilities.h"
#include "Core/VornCore.h"
#include "Core/Xml/ParsingSupport.h"
#include "Core/Xml/XMLTypedAccess.h"
#include "Renderer/AnimatedTexture.h"
#include "Renderer/TextureLoading.h"

#include <memory>

namespace {

constexpr const char* IMAGE_ELEMENT = "Image";

// Every definition the loaders made and the registry took, kept for the rest of the run: built on first
// use and never destroyed, so the registry's pointers stay good until the process ends.
std::vector<std::unique_ptr<AnimatedTextureDefinition>>& GetLoadedDefinitions()
{
    static auto* definitions = new std::vector<std::unique_ptr<AnimatedTextureDefinition>>;
    return *definitions;
}

// Keeps the definition when the registry took it; one refused for a taken name (reported there) is dropped.
void RegisterLoadedDefinition(std::unique_ptr<AnimatedTextureDefinition> definition)
{
    if (!definition->IsLoaded()) {
        return;
    }
    AnimatedTextureDefinition::RegisterResource(definition->GetName(), definition.get());
    if (AnimatedTextureDefinition::FindResource(definition->GetName()) == definition.get()) {
        GetLoadedDefinitions().push_back(std::move(definition));
    }
}

// The loader of the root element "AnimatedTexture", whichever way the file arrives.
bool LoadAnimatedTextureDefinitionFromXML(const XMLNode& root, const VornPath& file)
{
    auto definition = std::make_unique<AnimatedTextureDefinition>(root, file);
    bool isLoaded = definition->IsLoaded();
    RegisterLoadedDefinition(std::move(definition));
    return isLoaded;
}

const XMLFileLoaderRegistration s_xmlLoaderRegistration(AnimatedTextureDefinition::ROOT_ELEMENT_NAME,
                                                        &LoadAnimatedTextureDefinitionFromXML);

// An int value of the element: the default for an empty text, else the text's number (0 when it has none).
int GetXMLValueAsInt(const XMLNode& element, const char* name, int defaultValue)
{
    std::string text = GetXMLValue(element, name);
    if (text.empty()) {
        return defaultValue;
    }
    int value = 0;
    StringToValue(text, value);
    return value;
}

} // namespace

AnimatedTextureDefinition::AnimatedTextureDefinition(ResourceStream& stream)
{
    ReadFromStream(stream);
}

AnimatedTextureDefinition::AnimatedTextureDefinition(const XMLNode& root, const VornPath& file)
    : m_animatedTextureFile(file)
{
    ReadFromXML(root);
}

AnimatedTextureDefinition::~AnimatedTextureDefinition()
{
    ReleaseFrames();
}

bool AnimatedTextureDefinition::Reload()
{
    VORN_ASSERT_AS(
        !m_animatedTextureFile.path.empty(), "!m_animatedTextureFile.IsEmpty()", "AnimatedTextureDefinition::Reload",
        Stringf("ERROR: Cannot reload an AnimatedTexture that wasn't loaded from an XML file: %s\n", m_name.c_str()));
    ReleaseFrames();
    XMLNode document;
    LoadXMLDataFile(document, m_animatedTextureFile, ROOT_ELEMENT_NAME, XML_INCLUDE_TAG);
    ReadFromXML(document);
    XMLNode::DeleteNodeContent(document);
    VornEventSystem::GetInstance().FireEventWithCopy(m_name + "Reloaded", EmptyNamedProperties);
    return true;
}

AnimatedTextureDefinition* AnimatedTextureDefinition::FindAnimatedTextureDefinitionByName(const std::string& name)
{
    AnimatedTextureDefinition* definition = FindResource(name);
    if (!definition) {
        ConsolePrintfColored(ConsoleColors::ERROR_RED,
                             "ERROR: AnimatedTextureDefinition::FindAnimatedTextureDefinitionByName() failed for name "
                             "\"%s\" (%d global, %d contextual registered splines total)\n",
                             name.c_str(), GetResourceCount(), 0);
    }
    return definition;
}

// The braces exist in the text form only. Every value is read before any frame loads, so a malformed file
// fails before it has loaded anything.
void AnimatedTextureDefinition::ReadFromStream(ResourceStream& stream)
{
    bool isText = stream.GetFormat() == RESOURCE_STREAM_FORMAT_TEXT;
    if (isText) {
        stream.ReadExpectedToken('{');
    }
    m_name = stream.ReadString();
    m_path = stream.ReadString();
    m_extension = stream.ReadString();
    stream.ReadInt(m_numDigits);
    m_findAllMatchingFiles = stream.ReadBool();
    stream.ReadFloat(m_framesPerSecond);
    stream.ReadInt(m_magnificationFilterType);
    stream.ReadInt(m_minificationFilterType);
    stream.ReadInt(m_clampOrWrap);
    ReadFrameNamesFromStream(stream);
    if (isText) {
        stream.ReadExpectedToken('}');
    }
    if (m_findAllMatchingFiles) {
        LoadMatchingFiles();
    }
    m_isLoaded = true;
}

// A binary file may claim more names than it holds: reading stops where its data ends, rather than trying
// to load billions of empty names.
void AnimatedTextureDefinition::ReadFrameNamesFromStream(ResourceStream& stream)
{
    int count = 0;
    stream.ReadInt(count);
    std::vector<std::string> frameNames;
    for (int i = 0; i < count; ++i) {
        std::string frameName = stream.ReadString();
        if (stream.GetReadState() != RESOURCE_STREAM_READ_OK) {
            ConsolePrintfColored(ConsoleColors::ERROR_RED,
                                 "ERROR: Animated texture definition file %s ends after %d of its %d frame names.\n",
                                 stream.GetPath().GetFilePath().c_str(), i, count);
            break;
        }
        frameNames.push_back(frameName);
    }
    for (const std::string& frameName : frameNames) {
        LoadFrameByName(frameName);
    }
}

void AnimatedTextureDefinition::ReadFromXML(const XMLNode& root)
{
    GetXMLValueAsInt(root, "version", 0); // read, not used
    GetXMLAttributeAsString("name", m_name, root, m_name);
    GetXMLAttributeAsString("path", m_path, root, "");
    GetXMLAttributeAsString("extension", m_extension, root, "");
    m_numDigits = GetXMLValueAsInt(root, "numDigits", 0);
    m_findAllMatchingFiles = GetXMLAttributeAsBool("findAllMatchingFiles", root, false);
    m_framesPerSecond = GetXMLAttributeAsFloat("framesPerSecond", root, 0.0f);
    m_magnificationFilterType = GetXMLValueAsInt(root, "magnificationFilterType", 1);
    m_minificationFilterType = GetXMLValueAsInt(root, "minificationFilterType", 1);
    m_clampOrWrap = GetXMLValueAsInt(root, "clampOrWrap", 0);
    GetXMLValueAsInt(root, "numberOfFrames", 0); // read, not used
    if (m_findAllMatchingFiles) {
        LoadMatchingFiles();
    } else {
        ReadFrameNamesFromXML(root);
    }
    m_isLoaded = true;
}

void AnimatedTextureDefinition::ReadFrameNamesFromXML(const XMLNode& root)
{
    int index = 0;
    XMLNode image;
    while (GetNextXMLChildElement(index, IMAGE_ELEMENT, image, root)) {
        std::string frameName;
        GetXMLAttributeAsString("name", frameName, image, "");
        if (!frameName.empty()) {
            LoadFrameByName(frameName);
        }
    }
}

void AnimatedTextureDefinition::LoadFrameByName(const std::string& frameName)
{
    LoadFrame(Stringf("%s/%s.%s", m_path.c_str(), frameName.c_str(), m_extension.c_str()));
}

// A frame that cannot be loaded is missing; the others keep their order.
void AnimatedTextureDefinition::LoadFrame(const std::string& framePath)
{
    Texture* frame =
        GetOrLoadTextureByDataPath(framePath, nullptr, m_magnificationFilterType, m_minificationFilterType);
    if (!frame) {
        ConsolePrintfColored(ConsoleColors::ERROR_RED, "Error loading animated texture frame image from file \"%s\"\n",
                             framePath.c_str());
        return;
    }
    m_frames.push_back(frame);
}

// In the order of the folder listing, which is by name.
void AnimatedTextureDefinition::LoadMatchingFiles()
{
    VornPath folder(PATH_KIND_DATA, m_path);
    for (const VornPath& file : VornPath::FindFilesMatchingPattern(folder, "*." + m_extension, "")) {
        LoadFrame(file.path);
    }
}

// Frames are plain shared textures; only an animated one would be destroyed.
void AnimatedTextureDefinition::ReleaseFrames()
{
    for (Texture* frame : m_frames) {
        ReleaseAnimatedTexture(frame);
    }
    m_frames.clear();
}

void LoadAnimatedTextureDefinitionFiles(const std::string& folder)
{
    VornPath folderPath(PATH_KIND_DATA, folder.empty() ? AnimatedTextureDefinition::DEFAULT_FOLDER : folder);
    for (const VornPath& file :
         VornPath::FindFilesMatchingPattern(folderPath, AnimatedTextureDefinition::FILE_PATTERN, "")) {
        LoadAnimatedTextureDefinitionFile(file);
    }
}

bool LoadAnimatedTextureDefinitionFile(const VornPath& file)
{
    ResourceStream stream(file);
    if (!stream.IsValid()) {
        return false;
    }
    RegisterLoadedDefinition(std::make_unique<AnimatedTextureDefinition>(stream));
    return true;
}

bool LoadAnimatedTextureDefinitionXMLFile(const VornPath& file)
{
    XMLNode document;
    LoadXMLDataFile(document, file, AnimatedTextureDefinition::ROOT_ELEMENT_NAME, XML_INCLUDE_TAG, true);
    if (document.IsEmpty()) {
        return false;
    }
    bool isLoaded = LoadAnimatedTextureDefinitionFromXML(document, file);
    XMLNode::DeleteNodeContent(document);
    return isLoaded;
}
