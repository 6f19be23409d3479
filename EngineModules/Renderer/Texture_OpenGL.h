#pragma once
// A texture in OpenGL texture memory: the image's pixels uploaded as level 0 of a 2D texture, rows in the
// order the image stores them (so texture coordinate v = 0 is the image's first row). The renderer draws
// with its OpenGL name; a texture whose upload failed has none and draws nothing.
//
// Made and used on the main thread while the renderer's OpenGL context is current.
#include "Renderer/Texture.h"

#include <string>
#include <unordered_set>

class Texture_OpenGL : public Texture
{
public:
    // The OpenGL name of a texture that has none.
    static constexpr unsigned int NO_OPENGL_NAME = 0xFFFFFFFFu;

    Texture_OpenGL();
    // Deletes the OpenGL texture when there is one.
    ~Texture_OpenGL() override;
    // The base part, then the upload. An image the upload cannot take (no pixels, fewer bytes than its size
    // and format need) and an upload OpenGL refuses leave the texture without OpenGL name, after a red line.
    void CreateFromImage(Image* image, int wrapMode, int magnificationFilter, int minificationFilter,
                         int unused) override;
    void DumpInfo() override;
    // Loads the image of the data path the texture came from and uploads it again; true when it did. A
    // texture made from an image in memory has nothing to re-read.
    bool Reload() override;

    unsigned int GetOpenGLName() const { return m_openGLName; }

    // The data path the texture's image was loaded from (set by texture loading), so that it can be uploaded
    // into a later renderer's context.
    void SetSourcePath(const std::string& dataPath) { m_sourcePath = dataPath; }
    // Deletes the OpenGL texture while its context is still current; a texture loaded from a data path is
    // uploaded again when it is next drawn.
    void ReleaseOpenGLTexture();
    bool NeedsUpload() const { return m_needsUpload; }

    // The renderer's shut-down: the OpenGL textures of every Texture_OpenGL go with its context.
    static void ReleaseAllOpenGLTextures();

private:
    // Why the image cannot be uploaded; empty when it can.
    static std::string DescribeUploadProblem(const Image& image);
    void Upload(const Image& image, int wrapMode, int magnificationFilter, int minificationFilter);
    void ReportUploadFailure(const std::string& reason) const;
    static std::unordered_set<Texture_OpenGL*>& GetOpenGLTextures();

    unsigned int m_openGLName = NO_OPENGL_NAME;
    std::string m_sourcePath;
    int m_wrapMode = 0;
    int m_magnificationFilter = 0;
    int m_minificationFilter = 0;
    bool m_needsUpload = false;
};
