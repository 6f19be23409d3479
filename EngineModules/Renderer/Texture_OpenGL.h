#pragma once
// A texture in OpenGL texture memory: the image's pixels uploaded as level 0 of a 2D texture, rows in the
// order the image stores them (so texture coordinate v = 0 is the image's first row). The renderer draws
// with its OpenGL name; a texture whose upload failed has none and draws nothing.
//
// Made and used on the main thread while the renderer's OpenGL context is current.
#include "Renderer/Texture.h"

class Texture_OpenGL : public Texture
{
public:
    // The OpenGL name of a texture that has none.
    static constexpr unsigned int NO_OPENGL_NAME = 0xFFFFFFFFu;

    Texture_OpenGL() = default;
    // Deletes the OpenGL texture when there is one.
    ~Texture_OpenGL() override;
    // The base part, then the upload. An image the upload cannot take (no pixels, fewer bytes than its size
    // and format need) and an upload OpenGL refuses leave the texture without OpenGL name, after a red line.
    void CreateFromImage(Image* image, int wrapMode, int magnificationFilter, int minificationFilter,
                         int unused) override;
    void DumpInfo() override;

    unsigned int GetOpenGLName() const { return m_openGLName; }

private:
    // Why the image cannot be uploaded; empty when it can.
    static std::string DescribeUploadProblem(const Image& image);
    void Upload(const Image& image, int wrapMode, int magnificationFilter, int minificationFilter);
    void ReportUploadFailure(const std::string& reason) const;

    unsigned int m_openGLName = NO_OPENGL_NAME;
};
