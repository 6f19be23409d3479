#include "Renderer/TextureLoading.h"

#include "Core/Diagnostics/ErrorReporting.h"
#include "Core/Diagnostics/VornException.h"
#include "Core/Files/VornPath.h"
#include "Core/Interfaces/ConsoleOutput.h"
#include "Core/Interfaces/VornImageStudioInterface.h"
#include "Core/Media/Image.h"
#include "Core/Text/StringUtilities.h"
#include "Core/Variables/VornAlias.h"
#include "Renderer/AnimatedTexture.h"
#include "Renderer/AnimatedTextureDefinition.h"
#include "Renderer/Texture_OpenGL.h"
#include "Renderer/VornRendererBasic.h"

#include <string_view>
#include <vector>

namespace {

constexpr std::string_view ALIAS_PREFIX = "alias:";
constexpr std::string_view ANIMATION_PREFIX = "animation:";
// Lower-cased pieces of a path that names a definition file.
constexpr std::string_view DEFINITION_FILE_ENDING = ".animtexturedefinition";
constexpr std::string_view XML_DEFINITION_FILE_ENDING = ".animatedtexture.xml";

constexpr const char* UNABLE_TO_CREATE_TEXTURE = "Unable to create image, so unable to create texture.\n";

// An animated form of a texture path: the definition's name and, for the file forms, its file.
struct AnimatedTexturePath
{
    bool isAnimated = false;
    std::string definitionName;
    std::string definitionFile; // a data path; empty for "Animation:" names
};

// Every plain texture loaded here, kept for the rest of the run: built on first use and never destroyed,
// so the registry's pointers stay good until the process ends. A renderer's shut-down releases their
// OpenGL textures, and a later renderer uploads them again from their files.
std::vector<std::unique_ptr<Texture>>& GetLoadedTextures()
{
    static auto* textures = new std::vector<std::unique_ptr<Texture>>;
    return *textures;
}

bool HasPrefixIgnoringCase(const std::string& text, std::string_view prefix)
{
    return text.size() >= prefix.size() && ToLowerCase(text.substr(0, prefix.size())) == prefix;
}

// An alias that is not registered is reported there and leaves the text as it is.
std::string ResolveTextureAlias(const std::string& path)
{
    return HasPrefixIgnoringCase(path, ALIAS_PREFIX) ? VornAlias::ResolveAlias(path) : path;
}

AnimatedTexturePath FindAnimatedTexturePath(const std::string& name)
{
    AnimatedTexturePath form;
    if (HasPrefixIgnoringCase(name, ANIMATION_PREFIX)) {
        form.isAnimated = true;
        form.definitionName = name.substr(ANIMATION_PREFIX.size());
        return form;
    }
    std::string lowerCaseName = ToLowerCase(name);
    if (lowerCaseName.find(DEFINITION_FILE_ENDING) != std::string::npos ||
        lowerCaseName.find(XML_DEFINITION_FILE_ENDING) != std::string::npos) {
        form.isAnimated = true;
        form.definitionName = VornPath(PATH_KIND_DATA, name).GetFileNameWithoutExtension();
        form.definitionFile = name;
    }
    return form;
}

// XML-named definition files are read as XML; the others are resource streams.
void LoadDefinitionFile(const std::string& definitionFile)
{
    VornPath file(PATH_KIND_DATA, definitionFile);
    if (ToLowerCase(definitionFile).find(XML_DEFINITION_FILE_ENDING) != std::string::npos) {
        LoadAnimatedTextureDefinitionXMLFile(file);
    } else {
        LoadAnimatedTextureDefinitionFile(file);
    }
}

// A file whose definition bears another name than the file loads, but leaves nothing under the name looked
// for: that counts as not found, since an animated texture needs its definition.
bool FindOrLoadDefinition(const AnimatedTexturePath& form)
{
    if (AnimatedTextureDefinition::FindAnimatedTextureDefinitionByName(form.definitionName)) {
        return true;
    }
    if (form.definitionFile.empty()) {
        return false;
    }
    LoadDefinitionFile(form.definitionFile);
    return AnimatedTextureDefinition::FindResource(form.definitionName) != nullptr;
}

// A new animated texture, registered under its unique name; null, after a message, when there is no clock
// or no definition.
Texture* CreateAnimatedTexture(const std::string& name, const AnimatedTexturePath& form, Clock* clock)
{
    if (!clock) {
        ConsolePrintfColored(ConsoleColors::NOTE,
                             "GetOrLoadTextureByDataPath called for animated texture %s, but no clock specified!\n",
                             name.c_str());
        return nullptr;
    }
    if (!FindOrLoadDefinition(form)) {
        ConsolePrintfColored(ConsoleColors::ERROR_RED, "ERROR: Failed to find an animated texture named \"%s\"!\n",
                             form.definitionName.c_str());
        return nullptr;
    }
    // Owned by whoever asked for it, who lets go of it with ReleaseAnimatedTexture.
    auto* texture = new AnimatedTexture(form.definitionName, clock);
    RegisterTexture(texture->GetUniqueName(), texture);
    return texture;
}

// The image loader ends a malformed file (a broken header, an unsupported layout) with a failed check. A
// texture is asked for wherever an image is named, so one bad file costs its texture, not the program.
std::unique_ptr<Image> LoadImageReportingFailures(VornImageStudioInterface& imageLoader, const std::string& name)
{
    VornPath path(PATH_KIND_DATA, name);
    try {
        return imageLoader.LoadImage(path);
    } catch (const VornException& failure) {
        ConsolePrintfColored(ConsoleColors::ERROR_RED, "ERROR: Unable to read image %s: %s\n",
                             path.GetFilePath().c_str(), TrimWhitespace(failure.m_message).c_str());
        return nullptr;
    }
}

Texture* FindOrLoadPlainTexture(const std::string& name, int magnificationFilter, int minificationFilter)
{
    if (Texture* found = FindTextureByName(name)) {
        return found;
    }
    std::unique_ptr<Image> image = LoadTextureImage(name);
    if (!image) {
        return nullptr;
    }
    auto texture = std::make_unique<Texture_OpenGL>();
    texture->CreateFromImage(image.get(), TEXTURE_WRAP_CLAMP, magnificationFilter, minificationFilter, 0);
    texture->SetSourcePath(name);
    image.reset();
    RegisterTexture(name, texture.get());
    return GetLoadedTextures().emplace_back(std::move(texture)).get();
}

} // namespace

Texture* GetOrLoadTextureByDataPath(const std::string& path, Clock* clock, int magnificationFilter,
                                    int minificationFilter)
{
    std::string name = ResolveTextureAlias(path);
    AnimatedTexturePath animatedForm = FindAnimatedTexturePath(name);
    if (animatedForm.isAnimated) {
        if (Texture* animated = CreateAnimatedTexture(name, animatedForm, clock)) {
            return animated;
        }
    }
    return FindOrLoadPlainTexture(name, magnificationFilter, minificationFilter);
}

std::unique_ptr<Image> LoadTextureImage(const std::string& name)
{
    VornImageStudioInterface* imageLoader = VornImageStudioInterface::GetCurrentInstance();
    std::unique_ptr<Image> image;
    if (!IsTextureCreationDisabled() && imageLoader) {
        image = LoadImageReportingFailures(*imageLoader, name);
    }
    if (!image) {
        ConsolePrintfColored(ConsoleColors::ERROR_RED, "%s", UNABLE_TO_CREATE_TEXTURE);
    }
    return image;
}

std::unique_ptr<Texture> CreateTextureFromImage(Image* image, int magnificationFilter, int minificationFilter)
{
    auto texture = std::make_unique<Texture_OpenGL>();
    texture->CreateFromImage(image, TEXTURE_WRAP_CLAMP, magnificationFilter, minificationFilter, 0);
    return texture;
}

Texture* FindTextureByName(const std::string& name)
{
    return Texture::FindResource(name);
}

void RegisterTexture(const std::string& name, Texture* texture)
{
    Texture::RegisterResource(name, texture);
}

bool UnregisterTexture(const std::string& name, Texture* texture)
{
    if (Texture::UnregisterResource(name, texture)) {
        return true;
    }
    std::string text = Stringf("Error: Unable to unregister resource %s of type %s: it is not registered under that "
                               "name\n",
                               name.c_str(), Texture::RESOURCE_TYPE_NAME);
    ConsolePrintfColored(ConsoleColors::ERROR_RED, "%s", text.c_str());
    ReportSystemMessage(text, "Error unregistering Resource", __FILE_NAME__, __LINE__);
    return false;
}
