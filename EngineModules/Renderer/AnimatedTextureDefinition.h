#pragma once
// The description of an animated texture: its frame images (listed one by one, or every image file of a
// folder with an extension), the frame rate and the filters of the frames. Definitions come from
// "*.AnimTextureDefinition" resource-stream files of the folder "Animations" (loaded when the renderer
// starts), from XML data files whose root element is "AnimatedTexture", or on demand when a texture path
// names a definition file (Renderer/TextureLoading.h).
//
// Definitions live in the ContextManagedResource<AnimatedTextureDefinition> registry under their names; the
// loaders below own them for the rest of the run. The frames are ordinary shared textures of the texture
// registry.
#include "Core/ContextManagedResource.h"
#include "Core/Files/VornPath.h"

#include <string>
#include <vector>

class ResourceStream;
class Texture;
class XMLNode;

class AnimatedTextureDefinition : public ContextManagedResource<AnimatedTextureDefinition>
{
public:
    static constexpr const char* RESOURCE_TYPE_NAME = "AnimatedTextureDefinition";
    static constexpr const char* ROOT_ELEMENT_NAME = "AnimatedTexture";
    static constexpr const char* DEFAULT_FOLDER = "Animations";
    static constexpr const char* FILE_PATTERN = "*.AnimTextureDefinition";

    // Reads the stream form.
    explicit AnimatedTextureDefinition(ResourceStream& stream);
    // Reads the XML form of the file.
    AnimatedTextureDefinition(const XMLNode& root, const VornPath& file);
    AnimatedTextureDefinition(const AnimatedTextureDefinition&) = delete;
    AnimatedTextureDefinition& operator=(const AnimatedTextureDefinition&) = delete;

    // Reads the definition's XML file again and fires "<name>Reloaded"; a definition that did not come from
    // an XML file is a failed check.
    bool Reload() override;
    // Lets go of the frames.
    virtual ~AnimatedTextureDefinition();

    // The registered definition; null after a red line when there is none.
    static AnimatedTextureDefinition* FindAnimatedTextureDefinitionByName(const std::string& name);

    const std::string& GetName() const { return m_name; }
    const std::vector<Texture*>& GetFrames() const { return m_frames; }
    float GetFramesPerSecond() const { return m_framesPerSecond; }
    bool IsLoaded() const { return m_isLoaded; }
    int GetMagnificationFilterType() const { return m_magnificationFilterType; }
    int GetMinificationFilterType() const { return m_minificationFilterType; }
    const VornPath& GetAnimatedTextureFile() const { return m_animatedTextureFile; }

private:
    void ReadFromStream(ResourceStream& stream);
    void ReadFrameNamesFromStream(ResourceStream& stream);
    void ReadFromXML(const XMLNode& root);
    void ReadFrameNamesFromXML(const XMLNode& root);
    // The frame "path/name.extension".
    void LoadFrameByName(const std::string& frameName);
    void LoadFrame(const std::string& framePath);
    void LoadMatchingFiles();
    void ReleaseFrames();

    std::string m_name;
    std::string m_path;
    std::string m_extension;
    int m_numDigits = 0; // kept, not used
    bool m_findAllMatchingFiles = false;
    bool m_isLoaded = false;
    float m_framesPerSecond = 0.0f;
    int m_clampOrWrap = 0; // kept, not used: frames are made by texture loading, which clamps
    int m_magnificationFilterType = 1;
    int m_minificationFilterType = 1;
    VornPath m_animatedTextureFile; // empty unless read from an XML file
    std::vector<Texture*> m_frames; // in the texture registry
};

// Every "*.AnimTextureDefinition" file of the data folder (the folder "Animations" for an empty text).
void LoadAnimatedTextureDefinitionFiles(const std::string& folder);
// Reads the stream form and registers the definition under its name; false when the file has no data. A
// definition whose name is taken is reported by the registry and dropped.
bool LoadAnimatedTextureDefinitionFile(const VornPath& file);
// Reads an XML file of root "AnimatedTexture" the same way; false when it cannot be read.
bool LoadAnimatedTextureDefinitionXMLFile(const VornPath& file);
